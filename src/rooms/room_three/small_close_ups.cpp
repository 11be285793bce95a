// The small close-ups of room three: the desk cupboard (the handle turns, a round piece lies
// inside), the camera stand (the camera goes on, one touch takes the photo), the easel with
// the tool stick, the fern pot with the seed (takeable once the book's page has been read),
// the radio (a clue of the book lock), and the five papers lying about the room.
#include "play/item_use/bare_touch.h"
#include "play/item_use/pickup.h"
#include "play/item_use/plain_target.h"
#include "rooms/room_three/room_three.h"
#include "play/play.h"

namespace qv {

using namespace item_use;

void bindRoomThreeCloseUps(Stage& stage, Play& play) {
    bindPlainTarget(stage, play,
                    {.className = "Symbol68_565", .item = 43, .used = &MyVar::handle_hitted, .anim = {2, 20, 21},
                     .reward = {.child = "pt", .item = 37, .taken = &MyVar::round_taken2, .counted = true}});

    // The camera goes on the stand at once (frame 2); a touch on it takes the photo (3..19).
    FramePlan camera("vySymbol70_672");
    addPlainTarget(camera, play, {.item = 44, .used = &MyVar::cam_hitted, .anim = {0, 0, 2}});
    addBareTouch(camera, play,
                 {.frame = 2, .clicked = &MyVar::cam_clicked, .then = GoTo::playFrom(3),
                  .resume = {{&MyVar::cam_clicked, 20}}, .anim = {3, 19, 20},
                  .reward = {"sk", 45, &MyVar::photo_taken}});
    camera.bind(stage);

    bindPickups(stage, play, {.className = "Symbol86_634", .pickups = {{"sk", 52, &MyVar::toolstick_taken}}});

    // The seed can be seen from the start but taken only once the book's page has been read;
    // the hint is shown from then until the seed is taken.
    FramePlan seed("Symbol84_571");
    seed.usesChild("sk").usesChild("hh").stopAt(1).at(1, [&play](Clip& self) {
        if (Clip* hh = self.child("hh")) hh->setVisible(play.var.book_seen1 && !play.var.seed_taken);
        setUpPickup(play, self, {"sk", 18, &MyVar::seed_taken, &MyVar::book_seen1}, [](Clip& host) {
            if (Clip* hh = host.child("hh")) hh->setVisible(false);
        });
    });
    seed.bind(stage);

    FramePlan radio("Symbol69_632");
    radio.stopAt(1).at(1, setsFlag(play, &MyVar::radio_seen));
    radio.bind(stage);

    const std::pair<const char*, Flag> papers[] = {{"Symbol348_686", &MyVar::pap_taken1},
                                                   {"Symbol349_688", &MyVar::pap_taken2},
                                                   {"Symbol351_690", &MyVar::pap_taken3},
                                                   {"Symbol352_693", &MyVar::pap_taken4},
                                                   {"Symbol353_695", &MyVar::pap_taken5}};
    int item = 53;
    for (auto [cls, flag] : papers) bindPickups(stage, play, {.className = cls, .pickups = {{"sk", item++, flag}}});
}

}  // namespace qv
