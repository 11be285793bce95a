// The inventory strip: items flying in, selection, consumption and removal, counted items,
// the scrolling strip and the examine panel. Operations of the root, called by every close-up.
#include <algorithm>
#include <array>
#include <cmath>

#include "play/examine_pages.h"
#include "play/item_catalogue.h"
#include "shell/ads.h"

namespace qv {

namespace {

constexpr double kOutOfView = -500;                   // x of item clips not in the list
constexpr Point kFlightEnd{40, 80};                   // where flights end: the strip's first slot
// The slots stand in one column, a page of kSlotsPerPage at a time in the strip's window.
constexpr double kSlotX = 6, kFirstSlotY = 43, kSlotPitch = 65;
constexpr int kSlotsPerPage = 6;
constexpr double kScrollStep = kSlotPitch * kSlotsPerPage;  // one page
const Rect kStripWindow{0, 40, 92, kScrollStep};      // the part of the strip the content shows in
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

Clip* Ads::stripContent() const {
    Clip* strip = rootChild("pannals");
    return strip ? strip->child("content") : nullptr;
}

Clip* Ads::itemClip(int id) const {
    Clip* content = stripContent();
    return content ? content->child("md" + std::to_string(id)) : nullptr;
}

bool Ads::isSelected(int id) const {
    Clip* c = itemClip(id);
    return c && c->currentFrame() == 2;
}

Point Ads::lastTouch() const { return stage_.pointer(); }

double& Ads::countOf(int id) {
    if (id == 27) return var.IconCount;
    if (id == 36) return var.IconCount1;
    return var.IconCount2;  // 37
}

void Ads::bindInventory() {
    // The strip's content: its slots, each item clip with its own picture, and every item
    // out of view.
    stage_.bind("StripContent", [this](Clip& c) {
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
    stage_.bind("PanelClose", [this](Clip& c) {
        c.setFrameScript(1, [this](Clip& self) {
            button(&self, TouchEvent::Press, "btncloserfuns", [this] { btncloserfuns(); });
        });
    });
    stage_.content().check(examinePageExpectations());
    bindExaminePages(stage_, *this);
    // The strip scrolls its content a page at a time, never past the page of the last item.
    stage_.bind("Symbol407copy3_279", [this](Clip& c) {
        c.setFrameScript(1, [this](Clip& self) {
            if (Clip* content = self.child("content")) content->setClipRect(kStripWindow);
            stripArrows();
        });
    });
}

int Ads::stripPage() const {
    Clip* content = stripContent();
    return content ? static_cast<int>(std::lround(-content->y() / kScrollStep)) : 0;
}

int Ads::stripLastPage() const { return pagesFor(array.size()) - 1; }

void Ads::addSlots(Clip& content, size_t count) {
    for (size_t k = 0; k < count; ++k) {
        const std::string name = "nn" + std::to_string(k);
        if (content.child(name)) continue;
        // Slots lie behind every item clip.
        Clip& slot = stage_.buildInto(content, static_cast<int>(k), "StripSlot", name);
        slot.setPosition(kSlotX, kFirstSlotY + kSlotPitch * static_cast<double>(k));
    }
}

void Ads::scrollStrip(int pages) {
    Clip* content = stripContent();
    if (!content) return;
    prev();
    DisabledFunc();
    stage_.tween(content, TweenTarget{.y = -kScrollStep * (stripPage() + pages)}, 500, Easing::Default, [this] {
        EnabledFunc();
        stripArrows();
    });
}

void Ads::stripArrows() {
    Clip* strip = rootChild("pannals");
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
        if (a.open) button(c, a.ev, "scroll", [this, pages = a.pages] { scrollStrip(pages); });
        else unbutton(c, a.ev, "scroll");
    }
}

void Ads::inventrys() {
    for (int i = 1; i <= total; ++i) {
        Clip* md = itemClip(i);
        if (!md) continue;
        md->var("id") = static_cast<double>(i);
        button(md, TouchEvent::Press, "select", [this, i] { pannalscontentclicks(i); });
    }
}

void Ads::pannalscontentclicks(int id) {
    Clip* md = itemClip(id);
    if (!md) return;
    ans = id;
    anothermov = md;
    md->setAlpha(1);
    if (Clip* fly = rootChild("called")) {
        fly->var("id") = static_cast<double>(id);
        fly->showFrame(id);
    }
    prev();
    md->showFrame(2);
    auto at = std::find(array.begin(), array.end(), id);
    if (at != array.end())
        if (Clip* slot = stripContent()->child("nn" + std::to_string(at - array.begin()))) slot->showFrame(2);
    same_obj_funs();
    // Examined items open their page, unless the panel shows another examined item's page.
    int page = pageOf(id);
    Clip* panel = rootChild("panel");
    if (page && panel) {
        int shown = panel->currentFrame();
        if (shown < 2 || shown == page) {
            panel->setPosition(0, 0);
            panel->showFrame(page);
        }
    }
}

void Ads::prev() {
    Clip* content = stripContent();
    if (!content) return;
    for (auto& c : content->children()) {
        const std::string& n = c->name();
        if (n.size() > 2 && (n.rfind("md", 0) == 0 || n.rfind("nn", 0) == 0)) c->showFrame(1);
    }
}

void Ads::subtakeInv(int id) {
    playSound("object");
    DisabledFunc();
    array.erase(std::remove(array.begin(), array.end(), id), array.end());  // each id at most once
    array.insert(array.begin(), id);
    prev();
    funloop();
    DisabledFunc();  // funloop switched input on; the flight keeps it off
    Clip* fly = rootChild("called");
    Clip* md = itemClip(id);
    if (md) md->setX(kOutOfView);
    if (Clip* content = stripContent()) stage_.tween(content, TweenTarget{.y = 0}, 100, Easing::Default, [this] { stripArrows(); });
    if (!fly) {
        zoomfun1();
        return;
    }
    EventremovFun();
    fly->showFrame(id);
    fly->setAlpha(1);
    Point from = lastTouch();
    fly->setPosition(from.x, from.y);
    stage_.tween(fly, TweenTarget{.x = kFlightEnd.x, .y = kFlightEnd.y}, 400, Easing::Default, [this] { zoomfun1(); });
}

void Ads::EventremovFun() {
    if (Clip* fly = rootChild("called")) root_->raiseToTop(fly);
}

void Ads::zoomfun1() {
    EnabledFunc();
    funloop();
    if (Clip* fly = rootChild("called")) fly->setPosition(1500, 0);
}

void Ads::funloop() {
    EnabledFunc();
    Clip* content = stripContent();
    if (!content) return;
    // Past the slots play can fill the strip goes on by whole pages; it never piles items up.
    addSlots(*content, static_cast<size_t>(pagesFor(array.size()) * kSlotsPerPage));
    for (size_t j = 0; j < array.size(); ++j) {
        Clip* md = itemClip(array[j]);
        Clip* slot = content->child("nn" + std::to_string(j));
        if (!md || !slot) continue;
        md->setPosition(slot->x(), slot->y());
        slot->showFrame(1);
    }
    // No page lies past the last item: a strip left there as the list shrank turns back.
    if (stripPage() > stripLastPage())
        stage_.tween(content, TweenTarget{.y = -kScrollStep * stripLastPage()}, 100, Easing::Default, [this] { stripArrows(); });
    else
        stripArrows();
}

void Ads::subtakeInv1(int id) {
    playSound("object");
    DisabledFunc();
    if (Clip* fly = rootChild("called")) {
        fly->setAlpha(1);
        fly->showFrame(id);
    }
    prev();
    funloops();
}

void Ads::funloops() {
    Clip* fly = rootChild("called");
    int id = fly ? fly->currentFrame() : 0;
    if (id == 27 || id == 36 || id == 37) {
        countOf(id) += 1;
        countLabel(id);
    }
    EnabledFunc();
}

void Ads::takeCounted(int id) {
    if (countOf(id) == 0) {
        countOf(id) = 1;
        countLabel(id);
        subtakeInv(id);
    } else {
        countLabel(id);
        subtakeInv1(id);
    }
}

void Ads::coomonremo() {
    const int id = ans;
    if (Clip* md = itemClip(id)) md->showFrame(1);
    array.erase(std::remove(array.begin(), array.end(), id), array.end());
    prev();
    if (Clip* md = itemClip(id)) md->setX(kOutOfView);
    funloop();
}

void Ads::removeItem(int id) {
    prev();
    if (Clip* md = itemClip(id)) md->setX(kOutOfView);
    array.erase(std::remove(array.begin(), array.end(), id), array.end());
    funloop();
}

void Ads::btncloserfuns() {
    prev();
    if (Clip* panel = rootChild("panel")) {
        panel->setPosition(1000, 0);
        panel->showFrame(1);
    }
}

void Ads::same_obj_funs() {
    for (int id : {27, 36, 37}) countLabel(id);
}

void Ads::countLabel(int id) {
    Clip* md = itemClip(id);
    Clip* label = md ? md->child("gtxt") : nullptr;
    if (label) label->setText(std::to_string(static_cast<long long>(countOf(id))));
}

}  // namespace qv
