#pragma once
// The show-hotspots control: while it is held, every armed clip of the room on the screen
// (its open close-up included) that a touch reaches now is outlined, and the outlines follow
// the view as it changes. Letting go removes them. It changes no progress and nothing of it
// is stored.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/stage.h"
#include "play/touch_reach.h"

namespace qv {

class HotspotOutlines {
public:
    // `layer` holds the outlines (a root-level clip above the rooms that takes no touches);
    // `view` finds the clip whose armed descendants are looked at (null: none now).
    HotspotOutlines(Stage& stage, std::function<Clip*()> layer, std::function<Clip*()> view, CoversAt covers);
    ~HotspotOutlines();

    void hold();
    void letGo();
    bool held() const { return held_; }
    // The outlined clips, in tree order.
    std::vector<const Clip*> outlined() const;

    static constexpr int64_t kRefreshMs = 100;  // how often the outlines follow the view

private:
    void refresh();
    void clear();

    Stage& stage_;
    std::function<Clip*()> layer_, view_;
    CoversAt covers_;
    bool held_ = false;
    TimerId timer_ = 0;
    std::vector<std::weak_ptr<Clip>> outlined_;  // the clips outlined, and where
    std::vector<Rect> areas_;
};

}  // namespace qv
