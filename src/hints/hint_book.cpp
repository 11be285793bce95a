#include "hints/hint_book.h"

#include <regex>

#include "hints/hint_pages.h"
#include "platform/log.h"
#include "play/touch_reach.h"
#include "play/play.h"

namespace qv {

namespace {

const char* const kMoreLabels[] = {"Show a hint", "Show the answer"};
const char* const kStepNames[] = {"step1", "step2", "step3"};

// What makes the view a page stands over: the screen, the examine panel's page, and the back
// buttons shown (the room holder's while a close-up is open, an inner view's or a zoomed
// part's in its place). Any change of room, close-up or screen changes one of them.
struct ViewMark {
    int screen = 0;
    int panel = 0;
    std::vector<ClipRef> backButtons;
};

void shownBackButtons(Clip& c, std::vector<ClipRef>& out) {
    if (!c.visible()) return;
    const std::string& n = c.name();
    if (n == "Down_btn" || n == "dd_btn" || n == "dd") out.push_back(c.weak_from_this());
    for (auto& ch : c.children()) shownBackButtons(*ch, out);
}

ViewMark viewOf(const Play& play) {
    ViewMark m;
    m.screen = play.root() ? play.root()->currentFrame() : 0;
    if (Clip* panel = play.rootChild("panel")) m.panel = panel->currentFrame();
    if (Clip* holder = play.rootChild("holder"); holder && shownOnStage(*holder)) shownBackButtons(*holder, m.backButtons);
    return m;
}

bool sameView(const ViewMark& a, const ViewMark& b) {
    if (a.screen != b.screen || a.panel != b.panel || a.backButtons.size() != b.backButtons.size()) return false;
    for (size_t i = 0; i < a.backButtons.size(); ++i) {
        ClipPtr x = a.backButtons[i].lock(), y = b.backButtons[i].lock();
        if (!x || x != y) return false;
    }
    return true;
}

// The open page's state, the book's own and never stored: how many steps are shown (1 … 3),
// and the view it was opened over, watched so that a page never stands over another place.
struct PageReveal : Behaviour {
    int shown = 1;
    ViewMark view;
    TimerId watch = 0;
};

constexpr int64_t kViewWatchMs = 40;  // one frame of the game's pace

void stopWatching(Clip& book) {
    if (PageReveal* old = book.behaviour<PageReveal>(); old && old->watch) {
        if (Stage* stage = book.stage()) stage->clearTimer(old->watch);
        old->watch = 0;
    }
}

void showSteps(Clip& book, int shown) {
    for (int i = 0; i < 3; ++i)
        if (Clip* s = book.child(kStepNames[i])) s->setVisible(i < shown);
    Clip* more = book.child("more");
    if (!more) return;
    more->setVisible(shown < 3);
    // The label names what the next click brings: index 0 while one step shows, index 1 while two
    // show. At three there is no label left, so the index must not be taken.
    if (shown < 3)
        if (Clip* label = more->child("label")) label->setText(kMoreLabels[shown - 1]);
}

void setText(Clip& book, const char* child, const std::string& text) {
    if (Clip* c = book.child(child)) c->setText(text);
}

// A page's words; a reference the game cannot resolve (a lock not bound) is logged and the
// words are shown as written rather than taking the game down.
std::string pageText(const std::string& raw, const item_use::BoundValues& bound) {
    try {
        return hintText(raw, bound);
    } catch (const std::exception& e) {
        platform::logLine(std::string("hint book: ") + e.what());
        return raw;
    }
}

// A page: its words, the first step only, and the two buttons armed. A change of view
// closes the book.
void openPage(Clip& book, const Play& play, int page) {
    book.stop();
    stopWatching(book);
    const HintPage* p = hintPage(page);
    setText(book, "title", p ? p->title : "");
    for (int i = 0; i < 3; ++i) setText(book, kStepNames[i], p ? pageText(p->steps[i], play.bound) : "");
    auto reveal = std::make_shared<PageReveal>();
    reveal->view = viewOf(play);
    book.setBehaviour(reveal);
    showSteps(book, 1);
    ClipRef ref = book.weak_from_this();
    if (Stage* stage = book.stage())
        reveal->watch = stage->setInterval(&book, kViewWatchMs, [ref, reveal, &play] {
            ClipPtr b = ref.lock();
            if (b && !sameView(reveal->view, viewOf(play))) b->showFrame(1);
        });
    if (Clip* more = book.child("more")) {
        more->setHandCursor(true);
        more->on(TouchEvent::Click, "moreFun", [ref, reveal](Clip&, const Touch&) {
            ClipPtr b = ref.lock();
            if (!b || reveal->shown >= 3) return;
            showSteps(*b, ++reveal->shown);
        });
    }
    if (Clip* close = book.child("CloseMc")) {
        close->setHandCursor(true);
        close->on(TouchEvent::Click, "CloseMcFun", [ref](Clip&, const Touch&) {
            if (ClipPtr b = ref.lock()) b->showFrame(1);
        });
    }
}

}  // namespace

int hintPageOf(const std::string& className) {
    if (className == "dgdgfd_173") return 2;
    if (className == "dfgdfg_180") return 3;
    if (className == "dfgdfgcopy_153") return 4;
    static const std::regex numbered("dfgdfgcopy([0-9]{1,2})_[0-9]+");
    std::smatch m;
    if (!std::regex_match(className, m, numbered)) return 0;
    const int n = std::stoi(m[1].str());
    return n >= 2 && n + 3 <= kHintBookPages ? n + 3 : 0;
}

void bindHints(Stage& stage, Play& play) {
    stage.content().check({{"fdsfsdfcopy_251", kHintBookPages, {},
                            {"CloseMc", "more", "title", "step1", "step2", "step3"}}});
    stage.bind("fdsfsdfcopy_251", [&play](Clip& c) {
        c.setFrameScript(1, [](Clip& self) {
            self.stop();
            stopWatching(self);
        });
        for (int f = 2; f <= kHintBookPages; ++f) c.setFrameScript(f, [&play, f](Clip& self) { openPage(self, play, f); });
    });
    for (const auto& [name, def] : stage.content().classes()) {
        const int page = hintPageOf(name);
        if (page == 0) continue;
        stage.content().check({{name, 0, {}, {"HintMc"}}});
        stage.bind(name, [&play, page](Clip& c) {
            c.setFrameScript(1, [&play, page](Clip& self) {
                self.stop();
                Clip* button = self.child("HintMc");
                if (!button) return;
                button->setHandCursor(true);
                // HintMcFun: the book straight to this page, whatever was open.
                button->on(TouchEvent::Click, "HintMcFun", [&play, page](Clip&, const Touch&) {
                    if (Clip* book = play.rootChild("hint")) book->showFrame(page);
                });
            });
        });
    }
}

}  // namespace qv
