#pragma once
// The show-hotspots control: while it is held, every armed clip of the room on the screen
// (its open close-up included) and of the examine panel while it is open that a touch reaches
// now is outlined, and the outlines follow the view as it changes. Letting go removes them; a
// tap shows them for a few seconds. It changes no progress and nothing of it is stored.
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
    // `views` finds the clips whose armed descendants are looked at (none: nothing now).
    HotspotOutlines(Stage& stage, std::function<Clip*()> layer, std::function<std::vector<Clip*>()> views, CoversAt covers);
    ~HotspotOutlines();

    void hold();
    void letGo();
    // The control's own button: a press holds; its release lets go, unless the press was a
    // tap, after which the outlines stay kTapShowMs.
    void press();
    void release();
    bool held() const { return held_; }
    // The outlined clips, in tree order.
    std::vector<const Clip*> outlined() const;

    static constexpr int64_t kRefreshMs = 100;  // how often the outlines follow the view
    static constexpr int64_t kTapMs = 500;      // a press let go sooner is a tap
    static constexpr int64_t kTapShowMs = 4000; // how long a tap shows the outlines

private:
    void refresh();
    void clear();

    Stage& stage_;
    std::function<Clip*()> layer_;
    std::function<std::vector<Clip*>()> views_;
    CoversAt covers_;
    bool held_ = false;
    TimerId timer_ = 0;
    bool pressed_ = false;   // the button is down
    int64_t pressedAt_ = 0;
    TimerId tapTimer_ = 0;   // ends a tap's showing
    std::vector<std::weak_ptr<Clip>> outlined_;  // the clips outlined, and where
    std::vector<Rect> areas_;
};

}  // namespace qv
