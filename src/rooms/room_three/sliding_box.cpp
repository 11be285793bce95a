// The sliding-tile box `Symbol67_676` on the desk behind m1. Frame 1: the closed box, one
// touch opens its lid. Frame 2: an empty frame-shaped recess takes the frame (item 26).
// Frame 3: sixteen cells in a cross of rows, twelve pictures and four empty cells; a picture
// slides into an empty neighbour. The cells are kept in the record after every move, so the
// box shows them as left when it is opened again, also in a continued game. The box opens
// when the four corner cells show the four symbols of the chart behind m3, and only once that
// chart has been seen; the solved animation (4..15) ends on "s1" with the ham.
#include <algorithm>

#include "play/item_use/bare_touch.h"
#include "play/item_use/several_items_target.h"
#include "play/item_use/state_display.h"
#include "play/item_use/tile_puzzle.h"
#include "rooms/room_three/room_three.h"
#include "play/play.h"

namespace qv {

using namespace item_use;

namespace {

constexpr int kGap = 13;

TileRules boxTiles(const MyVar& var) {
    TileRules r;
    r.start = slidingBoxLayout(var.boxArr);
    r.neighbours = {{3},       {4},           {1, 6, 4},     {3, 7, 2},     {6, 9},   {3, 5, 10, 7},
                    {4, 6, 11, 8}, {7, 12},   {5, 10},       {6, 9, 13, 11}, {7, 10, 14, 12}, {8, 11},
                    {10, 14, 15},  {11, 13, 16}, {13},       {14}};
    r.gap = kGap;
    return r;
}

// The corner cells 1, 2, 15 and 16 show the chart's symbols 12, 8, 11 and 6.
const std::vector<int> kSolved = {12, 8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 11, 6};

}  // namespace

const std::vector<int>& slidingBoxStart() {
    static const std::vector<int> start = {13, 13, 3, 2, 4, 5, 6, 1, 7, 8, 9, 10, 11, 12, 13, 13};
    return start;
}

std::vector<int> slidingBoxLayout(const std::vector<int>& stored) {
    const std::vector<int>& start = slidingBoxStart();
    if (stored.size() == start.size() && std::is_permutation(stored.begin(), stored.end(), start.begin()))
        return stored;
    return start;
}

void bindSlidingBox(Stage& stage, Play& play) {
    FramePlan box("Symbol67_676");
    addBareTouch(box, play, {.frame = 1, .then = GoTo::show(2), .resume = {{&MyVar::symbols_used, "s1"}}});
    addSeveralItemsTarget(box, play,
                          {.frame = 2,
                           .pieces = {{26, &MyVar::frame_hitted1, ""}},
                           .whenAllSet = GoTo::show(3),
                           .resume = {{&MyVar::frame_hitted1, 3}}});
    addPictureRules(box, play, {3, {shownWhen("hh", &MyVar::symbols_seen)}});
    addTilePuzzle(box, play,
                  {.frame = 3,
                   .rules = boxTiles,
                   .solution = kSolved,
                   .clue = &MyVar::symbols_seen,
                   .solved = &MyVar::symbols_used,
                   .solvedFrame = "s1",
                   .then = 4,
                   .moved = [&play](const TileExchange& t) {
                       std::vector<int> cells;
                       for (int k = 1; k <= t.cells(); ++k) cells.push_back(t.picture(k));
                       play.var.boxArr = cells;
                   }});
    addAnimation(box, play, {4, 15, "s1"});
    addRewardFrame(box, play, "s1", {"sk", 42, &MyVar::ham_taken});
    box.bind(stage);
}

}  // namespace qv
