#include "play/inventory.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "play/button.h"
#include "play/examine_pages.h"
#include "play/item_catalogue.h"
#include "play/play.h"

namespace qv {

namespace {

constexpr double kOutOfView = -500;                   // x of item clips not in the list
constexpr Point kFlightEnd{46, 83};                   // where flights end: the strip's first slot
// The slots stand in one column, a page of kSlotsPerPage at a time in the strip's window:
// five between the arrows and the band the banner may take (kBannerBand).
constexpr double kSlotX = 6, kFirstSlotY = 52, kSlotPitch = 65;
constexpr int kSlotsPerPage = 5;
constexpr double kScrollStep = kSlotPitch * kSlotsPerPage;  // one page
const Rect kStripWindow{0, 49, 92, kScrollStep};      // the part of the strip the content shows in
constexpr double kDimmedArrow = 0.4;                  // an arrow with no page its way

constexpr int pagesFor(size_t items) { return std::max<int>(1, static_cast<int>((items + kSlotsPerPage - 1) / kSlotsPerPage)); }
// The slots built with the strip: whole pages for the most items play can hold at once.
constexpr int kStripSlots = pagesFor(kMaxHeldItems) * kSlotsPerPage;

// The examined items and the panel frame of each one's page.
constexpr std::array<std::pair<int, int>, 6> kExamined = {{{45, 2}, {52, 3}, {48, 4}, {19, 5}, {61, 6}, {47, 7}}};

int pageOf(int id) {
    for (auto [item, frame] : kExamined)
        if (item == id) return frame;
    return 0;
}

}  // namespace

Clip* Inventory::stripContent() const {
    Clip* strip = play_.rootChild("pannals");
    return strip ? strip->child("content") : nullptr;
}

Clip* Inventory::itemClip(int id) const {
    Clip* content = stripContent();
    return content ? content->child("md" + std::to_string(id)) : nullptr;
}

bool Inventory::isSelected(int id) const {
    Clip* c = itemClip(id);
    return c && c->currentFrame() == 2;
}

Point Inventory::lastTouch() const { return play_.stage().pointer(); }

double& Inventory::countOf(int id) {
    if (id == 27) return play_.var.IconCount;
    if (id == 36) return play_.var.IconCount1;
    return play_.var.IconCount2;  // 37
}

void Inventory::bind() {
    // The strip's content: its slots, each item clip with its own picture, and every item
    // out of view.
    play_.stage().bind("StripContent", [this](Clip& c) {
        c.setFrameScript(1, [this](Clip& self) {
            addSlots(self, kStripSlots);
            for (const ItemInfo& info : allItems()) {
                Clip* md = self.child("md" + std::to_string(info.id));
                if (!md || md->child("pic")) continue;
                ClipPtr pic = self.stage()->makeEmpty("pic");
                pic->setPicture(info.picture, 64, 56);
                pic->setPosition(8, 3);
                md->insertChild(pic, 1);  // above the selection ring, below the count badge
                md->var("id") = static_cast<double>(info.id);
                md->setX(kOutOfView);
            }
        });
    });
    // The examine panel's close button is built anew with each page.
    play_.stage().bind("PanelClose", [this](Clip& c) {
        c.setFrameScript(1, [this](Clip& self) {
            armButton(&self, TouchEvent::Press, "btncloserfuns", [this] { btncloserfuns(); });
        });
    });
    const std::string last = "md" + std::to_string(kItemCount);
    play_.stage().content().check({
        {"Symbol407copy3_279", 0, {}, {"content", "Up_Arr", "Down_Arr"}},
        {"StripContent", 0, {}, {"md1", "md27", "md36", "md37", last}},
        {"StripSlot", 2, {}, {}},
        {"CountedStripItem", 0, {}, {"gtxt"}},
        {"FlyingItem", kItemCount, {}, {}},
        {"ExaminePanel", 7, {}, {"btn"}},
        {"PanelClose", 0, {}, {}},
    });
    play_.stage().content().check(examinePageExpectations());
    bindExaminePages(play_.stage(), play_);
    // The strip scrolls its content a page at a time, never past the page of the last item.
    play_.stage().bind("Symbol407copy3_279", [this](Clip& c) {
        c.setFrameScript(1, [this](Clip& self) {
            if (Clip* content = self.child("content")) content->setClipRect(kStripWindow);
            stripArrows();
        });
    });
}

int Inventory::stripPage() const {
    Clip* content = stripContent();
    return content ? static_cast<int>(std::lround(-content->y() / kScrollStep)) : 0;
}

int Inventory::stripLastPage() const { return pagesFor(list_.size()) - 1; }

void Inventory::addSlots(Clip& content, size_t count) {
    for (size_t k = 0; k < count; ++k) {
        const std::string name = "nn" + std::to_string(k);
        if (content.child(name)) continue;
        // Slots lie behind every item clip.
        Clip& slot = play_.stage().buildInto(content, static_cast<int>(k), "StripSlot", name);
        slot.setPosition(kSlotX, kFirstSlotY + kSlotPitch * static_cast<double>(k));
    }
}

void Inventory::scrollStrip(int pages) {
    Clip* content = stripContent();
    if (!content) return;
    prev();
    play_.input.DisabledFunc();
    play_.stage().tween(content, TweenTarget{.y = -kScrollStep * (stripPage() + pages)}, 500, Easing::Default, [this] {
        play_.input.EnabledFunc();
        stripArrows();
    });
}

void Inventory::stripArrows() {
    Clip* strip = play_.rootChild("pannals");
    if (!strip) return;
    // Up moves the items up and brings the later ones in; Down brings the earlier ones back.
    // An arrow with no page its way is dimmed and takes no touch.
    struct Arrow { const char* name; TouchEvent ev; int pages; bool open; };
    const Arrow arrows[] = {{"Up_Arr", TouchEvent::Press, 1, stripPage() < stripLastPage()},
                            {"Down_Arr", TouchEvent::Click, -1, stripPage() > 0}};
    for (const Arrow& a : arrows) {
        Clip* c = strip->child(a.name);
        if (!c) continue;
        c->setAlpha(a.open ? 1 : kDimmedArrow);
        if (a.open) armButton(c, a.ev, "scroll", [this, pages = a.pages] { scrollStrip(pages); });
        else disarmButton(c, a.ev, "scroll");
    }
}

void Inventory::inventrys(int count) {
    for (int i = 1; i <= count; ++i) {
        Clip* md = itemClip(i);
        if (!md) continue;
        md->var("id") = static_cast<double>(i);
        armButton(md, TouchEvent::Press, "select", [this, i] { pannalscontentclicks(i); });
    }
}

void Inventory::pannalscontentclicks(int id) {
    Clip* md = itemClip(id);
    if (!md) return;
    ans = id;
    anothermov = md;
    md->setAlpha(1);
    if (Clip* fly = play_.rootChild("called")) {
        fly->var("id") = static_cast<double>(id);
        fly->showFrame(id);
    }
    prev();
    md->showFrame(2);
    auto at = std::find(list_.begin(), list_.end(), id);
    if (at != list_.end())
        if (Clip* slot = stripContent()->child("nn" + std::to_string(at - list_.begin()))) slot->showFrame(2);
    same_obj_funs();
    // Examined items open their page, unless the panel shows another examined item's page.
    int page = pageOf(id);
    Clip* panel = play_.rootChild("panel");
    if (page && panel) {
        int shown = panel->currentFrame();
        if (shown < 2 || shown == page) {
            panel->setPosition(0, 0);
            panel->showFrame(page);
        }
    }
}

void Inventory::prev() {
    Clip* content = stripContent();
    if (!content) return;
    for (auto& c : content->children()) {
        const std::string& n = c->name();
        if (n.size() > 2 && (n.rfind("md", 0) == 0 || n.rfind("nn", 0) == 0)) c->showFrame(1);
    }
}

void Inventory::subtakeInv(int id) {
    play_.sound("object");
    play_.input.DisabledFunc();
    list_.erase(std::remove(list_.begin(), list_.end(), id), list_.end());  // each id at most once
    list_.insert(list_.begin(), id);
    prev();
    funloop();
    play_.input.DisabledFunc();  // funloop switched input on; the flight keeps it off
    Clip* fly = play_.rootChild("called");
    Clip* md = itemClip(id);
    if (md) md->setX(kOutOfView);
    if (Clip* content = stripContent()) play_.stage().tween(content, TweenTarget{.y = 0}, 100, Easing::Default, [this] { stripArrows(); });
    if (!fly) {
        zoomfun1();
        return;
    }
    EventremovFun();
    fly->showFrame(id);
    fly->setAlpha(1);
    Point from = lastTouch();
    fly->setPosition(from.x, from.y);
    play_.stage().tween(fly, TweenTarget{.x = kFlightEnd.x, .y = kFlightEnd.y}, 400, Easing::Default, [this] { zoomfun1(); });
}

void Inventory::EventremovFun() {
    if (Clip* fly = play_.rootChild("called")) play_.root()->raiseToTop(fly);
}

void Inventory::zoomfun1() {
    play_.input.EnabledFunc();
    funloop();
    if (Clip* fly = play_.rootChild("called")) fly->setPosition(1500, 0);
}

void Inventory::funloop() {
    play_.input.EnabledFunc();
    Clip* content = stripContent();
    if (!content) return;
    // Past the slots play can fill the strip goes on by whole pages; it never piles items up.
    addSlots(*content, static_cast<size_t>(pagesFor(list_.size()) * kSlotsPerPage));
    for (size_t j = 0; j < list_.size(); ++j) {
        Clip* md = itemClip(list_[j]);
        Clip* slot = content->child("nn" + std::to_string(j));
        if (!md || !slot) continue;
        md->setPosition(slot->x(), slot->y());
        slot->showFrame(1);
    }
    // No page lies past the last item: a strip left there as the list shrank turns back.
    if (stripPage() > stripLastPage())
        play_.stage().tween(content, TweenTarget{.y = -kScrollStep * stripLastPage()}, 100, Easing::Default, [this] { stripArrows(); });
    else
        stripArrows();
}

void Inventory::subtakeInv1(int id) {
    play_.sound("object");
    play_.input.DisabledFunc();
    if (Clip* fly = play_.rootChild("called")) {
        fly->setAlpha(1);
        fly->showFrame(id);
    }
    prev();
    funloops();
}

void Inventory::funloops() {
    Clip* fly = play_.rootChild("called");
    int id = fly ? fly->currentFrame() : 0;
    if (id == 27 || id == 36 || id == 37) {
        countOf(id) += 1;
        countLabel(id);
    }
    play_.input.EnabledFunc();
}

void Inventory::takeCounted(int id) {
    if (countOf(id) == 0) {
        countOf(id) = 1;
        countLabel(id);
        subtakeInv(id);
    } else {
        countLabel(id);
        subtakeInv1(id);
    }
}

void Inventory::coomonremo() {
    const int id = ans;
    if (Clip* md = itemClip(id)) md->showFrame(1);
    list_.erase(std::remove(list_.begin(), list_.end(), id), list_.end());
    prev();
    if (Clip* md = itemClip(id)) md->setX(kOutOfView);
    funloop();
}

void Inventory::removeItem(int id) {
    prev();
    if (Clip* md = itemClip(id)) md->setX(kOutOfView);
    list_.erase(std::remove(list_.begin(), list_.end(), id), list_.end());
    funloop();
}

void Inventory::btncloserfuns() {
    prev();
    if (Clip* panel = play_.rootChild("panel")) {
        panel->setPosition(1000, 0);
        panel->showFrame(1);
    }
}

void Inventory::same_obj_funs() {
    for (int id : {27, 36, 37}) countLabel(id);
}

void Inventory::countLabel(int id) {
    Clip* md = itemClip(id);
    Clip* label = md ? md->child("gtxt") : nullptr;
    if (label) label->setText(std::to_string(static_cast<long long>(countOf(id))));
}

}  // namespace qv
