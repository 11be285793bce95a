/*
 * Keeps one way back on offer while a part is zoomed in. Frame steps added to the plan swap the
 * holder's button for the part's own, and the click handler returns to backTo, whose zoomed-out
 * step must restore what was hidden. A flag on the part carries the hint's state between the two.
 */
#include "play/item_use/zoomable_part.h"

#include "play/item_use/use_steps.h"

namespace qv::item_use {

Clip* holderButton(Clip& part, const std::string& name) {
    // Starts above the part, so a child of its own with that name is never taken.
    for (Clip* p = part.parent(); p; p = p->parent())
        if (Clip* b = p->child(name)) return b;
    return nullptr;
}

namespace {
constexpr const char* kHidHostHint = "hidHostHint";
}  // namespace

void addZoomablePart(FramePlan& plan, Play&, const ZoomableRow& row) {
    plan.usesChild(row.back);
    for (const FrameRef& f : row.zoomedOut)
        plan.at(f, [name = row.holderButton, hint = row.hostHint](Clip& self) {
            if (Clip* b = holderButton(self, name)) b->setVisible(true);
            Clip* h = self.parent() ? self.parent()->child(hint) : nullptr;
            // Only a hint this form hid comes back; one already hidden stays so.
            if (h && self.boolVar(kHidHostHint)) h->setVisible(true);
            self.var(kHidHostHint) = false;
        });
    for (const FrameRef& f : row.zoomedIn)
        plan.at(f, [row](Clip& self) {
            if (Clip* b = holderButton(self, row.holderButton)) b->setVisible(false);
            // The close-up's own hint button would stand over the part's.
            Clip* h = self.parent() ? self.parent()->child(row.hostHint) : nullptr;
            // Passing from one zoomed-in frame to another finds the hint hidden and leaves the
            // flag set.
            if (h && h->visible()) {
                h->setVisible(false);
                self.var(kHidHostHint) = true;
            }
            const std::string key = row.back + "_clk";
            armClick(self, row.back, key, [row, key](Clip& host) {
                disarm(host.child(row.back), TouchEvent::Click, key);
                host.showFrame(row.backTo);
            });
        });
}

void bindZoomablePart(Stage& stage, Play& play, const ZoomableRow& row) { bindForm(stage, play, row, &addZoomablePart); }

}  // namespace qv::item_use
