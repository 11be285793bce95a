/*
 * Outlines the clips a touch can reach now by polling: while held, an interval lists them afresh
 * and redraws only if the list differs from the last. press and release sit on top of hold and
 * letGo, and decide whether the showing ends at once or through a one-shot timer. outlined_,
 * areas_ and the layer's children run in parallel, one entry per outline, so they are emptied
 * together.
 */
#include "shell/hotspot_outlines.h"

#include <algorithm>

namespace qv {
namespace {

constexpr double kEdge = 4;  // the outline's thickness; its pictures are kEdge square

struct Outlined {
    Clip* clip;
    Rect area;
};

// Depth first, parent before children. An invisible clip hides its whole subtree, while an
// outlined one is still searched, so nested clips can both be listed.
void collect(const Stage& stage, Clip& c, const CoversAt& covers, std::vector<Outlined>& out) {
    if (!c.visible()) return;
    if (c.handCursor() || c.hasListeners()) {
        TouchReach r = reachClip(stage, c, covers, /*armedOnly=*/true);
        if (r.point) out.push_back({&c, r.area});
    }
    for (auto& ch : c.children()) collect(stage, *ch, covers, out);
}

}  // namespace

HotspotOutlines::HotspotOutlines(Stage& stage, std::function<Clip*()> layer, std::function<std::vector<Clip*>()> views, CoversAt covers)
    : stage_(stage), layer_(std::move(layer)), views_(std::move(views)), covers_(std::move(covers)) {}

HotspotOutlines::~HotspotOutlines() {
    // Both callbacks capture this, so neither may outlive the object.
    if (timer_) stage_.clearTimer(timer_);
    if (tapTimer_) stage_.clearTimer(tapTimer_);
}

void HotspotOutlines::press() {
    pressed_ = true;
    pressedAt_ = stage_.now();
    // A press during a tap's showing cancels its pending end, which would otherwise remove the
    // outlines under the new hold.
    if (tapTimer_) stage_.clearTimer(tapTimer_);
    tapTimer_ = 0;
    hold();
}

void HotspotOutlines::release() {
    if (!pressed_) return;
    pressed_ = false;
    // Pressed at 1000, a release at 1499 is a tap and one at 1500 ends the showing at once.
    if (!held_ || stage_.now() - pressedAt_ >= kTapMs) {
        letGo();
        return;
    }
    tapTimer_ = stage_.setTimeout(nullptr, kTapShowMs, [this] {
        tapTimer_ = 0;
        letGo();
    });
}

void HotspotOutlines::hold() {
    if (held_) return;
    held_ = true;
    refresh();
    timer_ = stage_.setInterval(nullptr, kRefreshMs, [this] { refresh(); });
}

void HotspotOutlines::letGo() {
    if (tapTimer_) stage_.clearTimer(tapTimer_);
    tapTimer_ = 0;
    if (!held_) return;
    held_ = false;
    if (timer_) stage_.clearTimer(timer_);
    timer_ = 0;
    clear();
}

std::vector<const Clip*> HotspotOutlines::outlined() const {
    std::vector<const Clip*> clips;
    // A clip may have died or left the stage since the last refresh.
    for (auto& w : outlined_)
        if (ClipPtr c = w.lock(); c && c->onStage()) clips.push_back(c.get());
    return clips;
}

void HotspotOutlines::clear() {
    outlined_.clear();
    areas_.clear();
    if (Clip* layer = layer_())
        while (!layer->children().empty()) layer->removeChild(layer->children().back().get());
}

void HotspotOutlines::refresh() {
    Clip* layer = layer_();
    std::vector<Outlined> found;
    if (layer)
        for (Clip* view : views_()) collect(stage_, *view, covers_, found);

    // The same clips in the same places: the outlines stand as they are.
    bool same = layer && found.size() == outlined_.size() && layer->children().size() == found.size();
    // Differing sizes make same false beforehand, so no index runs past the lists. A dead clip
    // locks to null and counts as a change.
    for (size_t i = 0; same && i < found.size(); ++i) {
        const Rect& a = found[i].area;
        const Rect& b = areas_[i];
        same = outlined_[i].lock().get() == found[i].clip && a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
    }
    if (same) return;

    clear();
    if (!layer) return;
    for (const Outlined& f : found) {
        outlined_.push_back(f.clip->weak_from_this());
        areas_.push_back(f.area);
        ClipPtr o = stage_.build("HotspotOutline");
        o->setPosition(f.area.x, f.area.y);
        // At least two edges each way, so opposite edges never overlap: a 50 by 5 area gets h = 8,
        // with the bottom edge at y = 4 and the top scaled by 12.5.
        const double w = std::max(f.area.w, 2 * kEdge), h = std::max(f.area.h, 2 * kEdge);
        if (Clip* top = o->child("top")) top->setScaleX(w / kEdge);
        if (Clip* bottom = o->child("bottom")) {
            bottom->setY(h - kEdge);
            bottom->setScaleX(w / kEdge);
        }
        if (Clip* left = o->child("left")) left->setScaleY(h / kEdge);
        if (Clip* right = o->child("right")) {
            right->setX(w - kEdge);
            right->setScaleY(h / kEdge);
        }
        layer->addChild(std::move(o));
    }
}

}  // namespace qv
