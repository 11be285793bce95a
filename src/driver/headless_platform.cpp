/*
 * Builds one run's devices around a shared call log and a stage, then fills in the platform's
 * pointers to them, so the game reaches the devices through that one struct.
 */
#include "driver/headless_platform.h"

#include "platform/log.h"

namespace qv::driver {

HeadlessPlatform::HeadlessPlatform(const ContentLibrary& content, platform::CallLog& log, const std::string& osName, bool phoneKeys,
                                   double bannerHeight)
    : audio(&log), browser(&log), system(&log, osName, phoneKeys), stage(content, &graphics), device(stage, &log),
      network(stage, &log), adverts(&stage, &graphics, &log, bannerHeight) {
    platform.graphics = &graphics;
    platform.audio = &audio;
    platform.device = &device;
    platform.network = &network;
    platform.browser = &browser;
    platform.adverts = &adverts;
    platform.system = &system;
    // One object serves as both the advert service and the overlay.
    platform.overlay = &adverts;
    stage.setErrorSink([](const std::string& msg) { platform::logLine(msg); });
}

}  // namespace qv::driver
