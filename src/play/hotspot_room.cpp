#include "play/hotspot_room.h"

#include <algorithm>

#include "play/play.h"

namespace qv {

HotspotRoom* HotspotRoom::of(Clip& c) {
    for (Clip* p = &c; p; p = p->parent())
        if (HotspotRoom* room = p->behaviour<HotspotRoom>()) return room;
    return nullptr;
}

const HotspotRow* HotspotRoom::rowOf(int k) const {
    for (auto& r : row_.hotspots)
        if (r.k == k) return &r;
    return nullptr;
}

bool HotspotRoom::gateHolds(const HotspotRow& r) const { return r.gate && r.gate(play_.var); }

Clip* HotspotRoom::backButton() const {
    if (!room_.parent()) return nullptr;
    return room_.parent()->child(row_.inner ? "dd_btn" : "Down_btn");
}

Clip* HotspotRoom::roomBackButton() const {
    Clip* holder = play_.rootChild("holder");
    return holder ? holder->child("Down_btn") : nullptr;
}

void HotspotRoom::MoveFuns1() {
    for (auto& r : row_.hotspots) {
        Clip* m = hotspot(r.k);
        if (!m) continue;
        m->var("select") = false;
        m->var("num") = static_cast<double>(r.k);
        m->var("ind") = static_cast<double>(room_.childIndex(m));
    }
}

void HotspotRoom::clipFuns1() {
    MyVar& var = play_.var;
    if (var.TopCount >= 1 && !row_.inner) {
        // A close-up recorded as open (after Continue) opens again at once; nothing is armed.
        play_.navigation.hideArrows();
        if (Clip* back = backButton()) back->setVisible(true);
        var.HitClip = true;
        if (Clip* m = hotspot(var.TopCount)) {
            m->showFrame(2);
            room_.raiseToTop(m);
        }
        return;
    }
    for (auto& r : row_.hotspots) {
        Clip* m = hotspot(r.k);
        if (!m) continue;
        bool armed = !gateHolds(r) && (!r.armWhen || r.armWhen(var));
        m->setHandCursor(armed);
        if (!armed) {
            m->off(TouchEvent::Click, "open");
            continue;
        }
        const int k = r.k;
        m->on(TouchEvent::Click, "open", [this, k](Clip&, const Touch&) { open(k); });
    }
}

void HotspotRoom::open(int k) {
    const HotspotRow* r = rowOf(k);
    Clip* m = hotspot(k);
    // The gate may have closed since the hotspot was armed.
    if (!r || !m || gateHolds(*r)) return;
    m->off(TouchEvent::Click, "open");
    m->setHandCursor(false);
    room_.raiseToTop(m);
    play_.var.HitClip = true;
    m->var("select") = true;
    ClipRef ref = m->weak_from_this();
    play_.stage().setTimeout(&room_, 10, [this, ref] {
        ClipPtr h = ref.lock();
        if (!h) return;
        tween_fun();
        setFun();
        h->showFrame(2);
    });
}

void HotspotRoom::tween_fun() {
    play_.navigation.hideArrows();
    if (row_.inner)
        if (Clip* outer = roomBackButton()) outer->setVisible(false);
    if (Clip* back = backButton()) back->setVisible(true);
}

void HotspotRoom::setFun() {
    // An inner view keeps its open hotspot in the hotspots' `select` alone: the record's
    // TopCount goes on naming the room's hotspot that holds the view, so that a stored game
    // reopens the view rather than a hotspot of the room with the view's number.
    if (row_.inner) return;
    for (auto& r : row_.hotspots)
        if (Clip* m = hotspot(r.k); m && m->boolVar("select")) play_.var.TopCount = r.k;
}

void HotspotRoom::endFun() { close(true); }
void HotspotRoom::endFun1() { close(false); }

void HotspotRoom::close(bool toClosedLook) {
    // What was selected for the close-up is not carried into the room view.
    play_.inventory.prev();
    if (Clip* back = backButton()) back->setVisible(false);
    if (row_.inner) {
        // The room's own close-up, which holds this view, is still open.
        if (Clip* outer = roomBackButton()) outer->setVisible(true);
    } else {
        play_.navigation.setArrows();
    }
    // Back to the depths the room was built with, lowest first so that each lands where it was.
    std::vector<std::pair<int, Clip*>> order;
    for (auto& r : row_.hotspots)
        if (Clip* m = hotspot(r.k)) order.push_back({static_cast<int>(m->numVar("ind")), m});
    std::sort(order.begin(), order.end());
    for (auto& [ind, m] : order) {
        m->var("select") = false;
        room_.setChildIndex(m, ind);
        if (toClosedLook) m->showFrame(1);
    }
    // An inner view's room close-up, which holds the view, stays open and recorded.
    if (!row_.inner) {
        play_.var.TopCount = 0;
        play_.var.HitClip = false;
    }
    clipFuns1();
}

void bindRoom(Stage& stage, Play& play, RoomRow row) {
    auto kept = std::make_shared<const RoomRow>(std::move(row));
    stage.bind(kept->className, [&play, kept](Clip& c) {
        c.setBehaviour(std::make_shared<HotspotRoom>(c, play, kept));
        c.setFrameScript(1, [&play](Clip& self) {
            self.stop();
            HotspotRoom* room = self.behaviour<HotspotRoom>();
            room->MoveFuns1();
            room->clipFuns1();
            if (room->row().setUp) room->row().setUp(self, play);
        });
    });
}

void bindInnerHolder(Stage& stage, Play&, const std::string& holderClass, int openFrame) {
    const int frames = stage.content().get(holderClass).frames;
    stage.bind(holderClass, [openFrame, frames](Clip& c) {
        for (int f = 1; f <= frames; ++f)
            if (f != openFrame) c.setFrameScript(f, [](Clip& self) { self.stop(); });
        c.setFrameScript(openFrame, [](Clip& holder) {
            holder.stop();
            Clip* back = holder.child("dd_btn");
            if (!back) return;
            back->setVisible(false);
            back->setHandCursor(true);
            back->on(TouchEvent::Click, "close", [&holder](Clip& self, const Touch&) {
                self.setVisible(false);
                self.showFrame(1);
                for (auto& child : holder.children())
                    if (HotspotRoom* view = HotspotRoom::of(*child); view && &view->clip() == child.get()) view->endFun();
            });
        });
    });
}

}  // namespace qv
