#pragma once
// The frame scripts of one clip class, gathered from the rows of several item-use forms
// before the class is bound. A frame may carry several steps; they run in the order they
// were added, and a step that moves the clip to another frame, or takes it out of its
// parent, ends the run of that frame (the frame it went to runs its own steps).
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/stage.h"

namespace qv {
class Play;
}

namespace qv::item_use {

using Step = std::function<void(Clip& self)>;

// A frame given by number or label; number 0 with no label means "none".
inline bool given(const FrameRef& f) { return f.number != 0 || !f.label.empty(); }

class FramePlan {
public:
    explicit FramePlan(std::string className) : className_(std::move(className)) {}

    const std::string& className() const { return className_; }

    // Adds a step to the script of a frame, after the steps already there.
    FramePlan& at(const FrameRef& frame, Step step);
    // The frame stops (a resting frame).
    FramePlan& stopAt(const FrameRef& frame);
    // Every frame of the class stops (the hotspot clips).
    FramePlan& stopOnEveryFrame();
    // Runs when a clip of the class is built, before its frame 1 is entered.
    FramePlan& onBuilt(Step step);
    // A child that the steps address by name; binding checks that the class places it.
    FramePlan& usesChild(const std::string& name);

    // Resolves the frames and checks them and the children against the content, then binds
    // the class. Throws ContentError naming the class and what is missing.
    void bind(Stage& stage) const;

private:
    std::string className_;
    std::vector<std::pair<FrameRef, Step>> steps_;
    std::vector<Step> built_;
    std::vector<std::string> children_;
    bool stopAll_ = false;
};

// Binds a class that is one form alone: a plan of just that form's frames, from its row.
template <class Row>
void bindForm(Stage& stage, Play& play, const Row& row, void (*add)(FramePlan&, Play&, const Row&)) {
    FramePlan plan(row.className);
    add(plan, play, row);
    plan.bind(stage);
}

}  // namespace qv::item_use
