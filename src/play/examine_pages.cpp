#include "play/examine_pages.h"

#include "play/item_use/bare_touch.h"
#include "play/item_use/plain_target.h"
#include "play/item_use/state_display.h"
#include "play/play.h"

namespace qv {

using namespace item_use;

namespace {

// The examined item leaves the strip as its result is picked up; once the result has flown
// into the strip (its flight takes 400 ms) the panel, now empty, closes. The timer belongs to
// the panel's page, so a panel closed sooner by hand is not closed again.
std::function<void()> leavesThenCloses(Play& play, int examined) {
    constexpr int64_t kAfterFlightMs = 450;
    return [&play, examined] {
        play.inventory.removeItem(examined);
        Clip* panel = play.rootChild("panel");
        Clip* page = panel ? panel->child("page") : nullptr;
        play.stage().setTimeout(page ? page : panel, kAfterFlightMs, [&play] { play.inventory.btncloserfuns(); });
    };
}

}  // namespace

void bindExaminePages(Stage& stage, Play& play) {
    // The tool stick takes the tool hook: together they make the cutter at once.
    bindPlainTarget(stage, play,
                    {.className = "Symbol195_234", .item = 58, .used = &MyVar::toolhook_hitted, .anim = {0, 0, 2},
                     .reward = {"sk", 28, &MyVar::cutter_taken, {}, false, leavesThenCloses(play, 52)}});
    // The rope is tied round the hook wood: the hook.
    bindPlainTarget(stage, play,
                    {.className = "Symbol196_239", .item = 46, .used = &MyVar::rope_hitted, .anim = {2, 13, "s1"},
                     .reward = {"sk", 5, &MyVar::hook_taken, {}, false, leavesThenCloses(play, 48)}});
    // A touch uncorks the liquid's flask and pours it into a phial.
    bindBareTouch(stage, play,
                  {.className = "Symbol197_244", .clicked = &MyVar::liquid_clicked, .then = GoTo::playFrom(2),
                   .resume = {{&MyVar::liquid_clicked, 27}}, .anim = {2, 26, 27},
                   .reward = {"sk", 59, &MyVar::liquid_taken1, {}, false, leavesThenCloses(play, 19)}});
    // The book: the cover opens on page two; page three turns only after the liquid has
    // worked on the planting bed. Each page read is recorded as its clue seen.
    FramePlan book("Symbol336_248");
    addBareTouch(book, play, {.frame = 1, .target = "w1", .clicked = &MyVar::book_clicked, .then = GoTo::show(2),
                             .resume = {{&MyVar::book_clicked, 2}}});
    book.at(2, setsFlag(play, &MyVar::book_seen1));
    // Until then the corner of page two is stuck down under a crust.
    addPictureRules(book, play, {2, {shownWhen("crust", notSet(&MyVar::liquid_hitted))}});
    addBareTouch(book, play, {.frame = 2, .target = "w2", .clicked = &MyVar::book_clicked1, .then = GoTo::show(3),
                             .resume = {{&MyVar::book_clicked1, 3}}, .armedWhen = &MyVar::liquid_hitted});
    book.stopAt(3).at(3, setsFlag(play, &MyVar::book_seen2));
    book.bind(stage);
    // The photo turned over shows the shapes of the loft's chest and of the escape wheel.
    FramePlan photo("Symbol194_232");
    addBareTouch(photo, play, {.clicked = &MyVar::photo_clicked, .then = GoTo::show(2), .resume = {{&MyVar::photo_clicked, 2}}});
    photo.stopAt(2).at(2, setsFlag(play, &MyVar::shape_seen));
    photo.bind(stage);
    // The folded paper opens out on how to read the workroom's wall marks.
    FramePlan paper("Symbol198_247");
    addBareTouch(paper, play, {.clicked = &MyVar::paper_clicked, .then = GoTo::playFrom(2),
                              .resume = {{&MyVar::paper_clicked, 16}}, .anim = {2, 15, 16}});
    paper.at(16, setsFlag(play, &MyVar::luke_seen1));
    paper.bind(stage);
}

const std::vector<Expectation>& examinePageExpectations() {
    static const std::vector<Expectation> list = {
        {"ExaminePanel", 7, {}, {"btn", "page"}},
        {"Symbol195_234", 2, {}, {"w1", "sk", "hh"}},
        {"Symbol196_239", 14, {"s1"}, {"w1", "sk", "hh"}},
        {"Symbol197_244", 27, {}, {"w1", "sk"}},
        {"Symbol336_248", 3, {}, {"w1", "w2"}},
        {"Symbol194_232", 2, {}, {"w1"}},
        {"Symbol198_247", 16, {}, {"w1"}},
    };
    return list;
}

}  // namespace qv
