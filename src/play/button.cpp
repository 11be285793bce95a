/*
 * Sets or drops the hand cursor together with the handler for one event and key; a null clip is
 * passed over.
 */
#include "play/button.h"

namespace qv {

void armButton(Clip* c, TouchEvent ev, const std::string& key, std::function<void()> fn) {
    if (!c) return;
    c->setHandCursor(true);
    c->on(ev, key, [fn = std::move(fn)](Clip&, const Touch&) { fn(); });
}

void disarmButton(Clip* c, TouchEvent ev, const std::string& key) {
    if (!c) return;
    c->setHandCursor(false);
    c->off(ev, key);
}

}  // namespace qv
