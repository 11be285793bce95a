/*
 * Finds a stage point where a tap lands on a clip. reachClip rejects clips that are not shown,
 * cuts the area from touchBounds to the stage, then hit-tests points from the centre outwards,
 * with armedAt as an optional further condition. The first point that passes ends the search.
 */
#include "play/touch_reach.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace qv {

Rect touchBounds(const Clip& c) {
    Rect area = c.hitArea().bounds();  // empty for none and for opaque pixels
    if (!area.empty()) return c.worldTransform().mapRect(area);
    if (c.children().empty() || c.kind() == Clip::Kind::Text) return c.stageBounds();
    // Without one of its own, the parts that take touches for it: its picture and the touch
    // areas of its shown children (a child clip switched off takes none).
    Rect u;
    if (c.kind() == Clip::Kind::Picture || c.image())
        u = c.worldTransform().mapRect({0, 0, c.pictureWidth(), c.pictureHeight()});
    for (auto& ch : c.children()) {
        // A picture child counts even with its touches off; only movie children are dropped for
        // that.
        if (!ch->visible() || ch->drawHook() || (ch->kind() == Clip::Kind::Movie && !ch->touchable())) continue;
        u = u.united(touchBounds(*ch));
    }
    return u.empty() ? c.stageBounds() : u;
}

bool shownOnStage(const Clip& c) {
    if (!c.onStage()) return false;
    for (const Clip* p = &c; p; p = p->parent())
        if (!p->visible()) return false;
    return true;
}

bool armedAt(const Clip& hit, const Clip& clip) {
    for (const Clip* c = &hit; c; c = c->parent()) {
        if (c->hasListeners() || c->handCursor()) return true;
        // The clip itself is tested before the walk stops, so listeners above it don't count.
        if (c == &clip) break;
    }
    return false;
}

TouchReach reachClip(const Stage& stage, const Clip& clip, const CoversAt& covers, bool armedOnly) {
    TouchReach r;
    if (!shownOnStage(clip)) return r;
    r.area = touchBounds(clip).intersected({0, 0, double(Stage::kWidth), double(Stage::kHeight)});
    if (r.area.empty()) return r;

    const Point centre{r.area.x + r.area.w / 2, r.area.y + r.area.h / 2};
    std::vector<Point> points{centre};
    const int n = 15;
    // Points sit at cell middles: an area 150 wide gives x offsets 5, 15 up to 145.
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i)
            points.push_back({r.area.x + (i + 0.5) * r.area.w / n, r.area.y + (j + 0.5) * r.area.h / n});
    // The centre stays first; the stable sort keeps equally distant points in row order, so
    // results repeat.
    std::stable_sort(points.begin() + 1, points.end(), [&](Point a, Point b) {
        return std::hypot(a.x - centre.x, a.y - centre.y) < std::hypot(b.x - centre.x, b.y - centre.y);
    });
    for (Point p : points) {
        // Stays set even if a later point succeeds, so covered alone doesn't mean unreachable.
        if (covers && covers(p)) { r.covered = true; continue; }
        Clip* hit = stage.hitTest(p);
        if (hit && clip.isAncestorOf(hit) && (!armedOnly || armedAt(*hit, clip))) {
            r.point = p;
            return r;
        }
    }
    // No point was found, but area and covered still tell the caller what was tried.
    return r;
}

}  // namespace qv
