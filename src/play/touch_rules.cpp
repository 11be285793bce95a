#include "play/touch_rules.h"

namespace qv {
namespace {

constexpr double kSlack = 0.5;   // areas placed at fractional points still count as whole
constexpr int kCoverGrid = 5;    // points per side tried for the picture-shows-but-covered rule

const Rect kStageRect{0, 0, double(Stage::kWidth), double(Stage::kHeight)};

// A clip with a touch listener is a target; one with only the hand is, unless targets lie
// inside it (the strip shows the hand over its items and arrows).
void collectTargets(Clip& c, bool isRoot, std::vector<Clip*>& out) {
    if (!c.visible()) return;
    const size_t before = out.size();
    const bool self = !isRoot && c.touchable() && (c.hasListeners() || c.handCursor());
    if (self) out.push_back(&c);
    if (!c.childrenTouchable()) return;  // its children take no touches of their own
    for (auto& ch : c.children()) collectTargets(*ch, false, out);
    if (self && !c.hasListeners() && out.size() > before + 1) out.erase(out.begin() + long(before));
}

bool overlaps(const Rect& a, const Rect& b) {
    Rect i = a.intersected(b);
    return !i.empty() && i.w > kSlack && i.h > kSlack;
}

// The clip whose picture or text is drawn on top at a stage point (back to front, as drawn).
const Clip* drawnAt(const Clip& c, Point p) {
    if (!c.visible() || c.alpha() <= 0.02 || c.drawHook()) return nullptr;
    if (c.clipRect() && !c.clipRect()->contains(c.parent() ? c.parent()->globalToLocal(p) : p)) return nullptr;
    const auto& kids = c.children();
    for (size_t i = kids.size(); i-- > 0;)
        if (const Clip* d = drawnAt(*kids[i], p)) return d;
    bool draws = c.kind() == Clip::Kind::Picture || c.kind() == Clip::Kind::Text || c.image();
    return draws && c.hitsShape(p) ? &c : nullptr;
}

// A clip on the move (it or an ancestor tweened) is judged where it comes to rest.
bool moving(const Stage& stage, const Clip* c) {
    for (; c; c = c->parent())
        if (stage.tweening(c)) return true;
    return false;
}

}  // namespace

std::vector<Clip*> touchTargets(Clip& root) {
    std::vector<Clip*> out;
    collectTargets(root, true, out);
    return out;
}

std::string ruleName(TouchFault::Rule r) {
    switch (r) {
        case TouchFault::Rule::TooSmall: return "smaller than " + std::to_string(int(kMinTouchSide)) + "x" + std::to_string(int(kMinTouchSide));
        case TouchFault::Rule::UnderBanner: return "under the banner";
        case TouchFault::Rule::Covered: return "covered where its picture shows";
    }
    return "?";
}

std::vector<TouchFault> touchFaults(const Stage& stage, const CoversAt& covers, std::optional<Rect> banner) {
    std::vector<TouchFault> faults;
    Clip* root = stage.root();
    if (!root) return faults;
    for (Clip* t : touchTargets(*root)) {
        // Banner aside: a target wholly under it is what the banner rule is for.
        TouchReach r = reachClip(stage, *t, {}, /*armedOnly=*/true);
        if (r.point) {
            if (r.area.w < kMinTouchSide - kSlack || r.area.h < kMinTouchSide - kSlack)
                faults.push_back({TouchFault::Rule::TooSmall, t, r.area, {}, nullptr});
            if (banner && overlaps(r.area, *banner))
                faults.push_back({TouchFault::Rule::UnderBanner, t, r.area, {}, nullptr});
        }
        // Within its touch area, where its own picture is what the player sees, no other target
        // takes the tap.
        Rect seen = touchBounds(*t).intersected(t->stageBounds()).intersected(kStageRect);
        if (seen.empty() || moving(stage, t)) continue;
        for (int j = 0; j < kCoverGrid; ++j) {
            bool found = false;
            for (int i = 0; i < kCoverGrid && !found; ++i) {
                Point p{seen.x + (i + 0.5) * seen.w / kCoverGrid, seen.y + (j + 0.5) * seen.h / kCoverGrid};
                if (covers && covers(p)) continue;
                Clip* hit = stage.hitTest(p);
                if (!hit || (t->isAncestorOf(hit) && armedAt(*hit, *t)) || !armedAt(*hit, *root) || moving(stage, hit)) continue;
                const Clip* top = drawnAt(*root, p);
                if (!top || top->kind() == Clip::Kind::Text || !t->isAncestorOf(top)) continue;
                faults.push_back({TouchFault::Rule::Covered, t, r.point ? r.area : touchBounds(*t), p, hit});
                found = true;
            }
            if (found) break;
        }
    }
    return faults;
}

}  // namespace qv
