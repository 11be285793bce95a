/*
 * Queues the driver's activations and key presses on the stage and looks up the listener only when
 * each event runs, so a listener set in between still gets it. Requests from the game act at once;
 * quit() and an uncancelled back key both raise the flag that quitting() reports.
 */
#include "platform/headless/headless_device.h"

namespace qv::platform {

HeadlessDevice::HeadlessDevice(Stage& stage, CallLog* log) : stage_(stage), log_(log) {}

void HeadlessDevice::note(const std::string& call) {
    if (log_) log_->add(call);
}

void HeadlessDevice::setListener(DeviceListener l) {
    note("device.setListener");
    listener_ = std::move(l);
}

void HeadlessDevice::keepAwake() {
    note("device.keepAwake");
    ++keepAwakeCalls_;
}

void HeadlessDevice::quit() {
    note("device.quit");
    quitting_ = true;
}

void HeadlessDevice::activate() {
    stage_.queueEvent([this] { if (listener_.activated) listener_.activated(); });
}

void HeadlessDevice::deactivate() {
    stage_.queueEvent([this] { if (listener_.deactivated) listener_.deactivated(); });
}

void HeadlessDevice::pressKey(DeviceKey key) {
    stage_.queueEvent([this, key] {
        KeyPress press{key};
        if (listener_.key) listener_.key(press);
        // The listener has to run first, since its cancelDefault() on this same press stops the
        // default. With no key listener, Back still quits.
        if (press.cancelled) return;
        note(std::string("device.keyDefault ") + keyName(key));
        if (key == DeviceKey::Back) quitting_ = true;
    });
}

const char* HeadlessDevice::keyName(DeviceKey key) {
    switch (key) {
        case DeviceKey::Back: return "back";
        case DeviceKey::Menu: return "menu";
        case DeviceKey::Search: return "search";
    }
    return "?";
}

}  // namespace qv::platform
