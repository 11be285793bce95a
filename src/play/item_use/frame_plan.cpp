/*
 * Collects steps per frame and turns them into frame scripts when the class is bound. References
 * stay unresolved until then, so a plan can be filled by several forms before labels, frame
 * numbers and children are checked against the content. The checks come before the binding, so a
 * plan that fails them binds nothing.
 */
#include "play/item_use/frame_plan.h"

#include <algorithm>
#include <map>
#include <memory>

namespace qv::item_use {

FramePlan& FramePlan::at(const FrameRef& frame, Step step) {
    steps_.emplace_back(frame, std::move(step));
    return *this;
}

FramePlan& FramePlan::stopAt(const FrameRef& frame) {
    return at(frame, [](Clip& self) { self.stop(); });
}

FramePlan& FramePlan::stopOnEveryFrame() {
    stopAll_ = true;
    return *this;
}

FramePlan& FramePlan::onBuilt(Step step) {
    built_.push_back(std::move(step));
    return *this;
}

FramePlan& FramePlan::usesChild(const std::string& name) {
    if (std::find(children_.begin(), children_.end(), name) == children_.end()) children_.push_back(name);
    return *this;
}

void FramePlan::bind(Stage& stage) const {
    const ClassDef& def = stage.content().get(className_);
    auto fail = [&](const std::string& what) {
        throw ContentError(def.file + ": class " + className_ + ": " + what + " (used by the item-use code)");
    };
    using Steps = std::vector<Step>;
    // Shared by the scripts of every clip of the class, and kept alive by them after the plan
    // itself is gone.
    auto frames = std::make_shared<std::map<int, Steps>>();
    // Added first, so on each frame the stop runs before the steps of the forms.
    if (stopAll_)
        for (int f = 1; f <= def.frames; ++f) (*frames)[f].push_back([](Clip& self) { self.stop(); });
    for (const auto& [ref, step] : steps_) {
        // A label takes precedence over a number, and 0 from the lookup means the label is
        // unknown.
        int n = ref.label.empty() ? ref.number : def.frameOf(ref.label);
        if (!ref.label.empty() && n == 0) fail("no label \"" + ref.label + "\"");
        if (n < 1 || n > def.frames)
            fail("no frame " + std::to_string(ref.number) + " (it has " + std::to_string(def.frames) + ")");
        (*frames)[n].push_back(step);
    }
    for (const std::string& name : children_) {
        bool placed = std::any_of(def.children.begin(), def.children.end(),
                                  [&](const ChildDef& c) { return c.name == name; });
        if (!placed) fail("no child named " + name);
    }
    auto built = std::make_shared<Steps>(built_);
    stage.bind(className_, [frames, built](Clip& clip) {
        for (const Step& s : *built) s(clip);
        for (const auto& [n, steps] : *frames) {
            clip.setFrameScript(n, [frames, n = n](Clip& self) {
                Clip* parent = self.parent();
                for (const Step& s : frames->at(n)) {
                    s(self);
                    // For steps stop, show frame 5, arm on frame 1, the second leaves the frame
                    // and the arming is skipped. The parent is compared as well, since a removed
                    // clip may still report the same frame.
                    if (self.currentFrame() != n || self.parent() != parent) return;
                }
            });
        }
    });
}

}  // namespace qv::item_use
