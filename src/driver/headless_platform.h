#pragma once
// One run's device on the headless backend: real pictures and text, recording audio and
// browser, the simulated device, network and advert service, and the stage on a virtual
// clock. Members are declared in build order, so that they are torn down in reverse: the
// stage after the services that schedule on it.
#include <string>

#include "engine/content.h"
#include "engine/stage.h"
#include "platform/call_log.h"
#include "platform/common/sdl_graphics.h"
#include "platform/common/simulated_adverts.h"
#include "platform/headless/headless_device.h"
#include "platform/headless/headless_system.h"
#include "platform/headless/recording_audio.h"
#include "platform/headless/recording_browser.h"
#include "platform/headless/sim_network.h"
#include "platform/platform.h"

namespace qv::driver {

struct HeadlessPlatform {
    platform::SdlGraphics graphics;
    platform::RecordingAudio audio;
    platform::RecordingBrowser browser;
    platform::HeadlessSystem system;
    Stage stage;
    platform::HeadlessDevice device;
    platform::SimNetwork network;
    platform::SimulatedAdverts adverts;
    platform::Platform platform;  // points at the members above; openStore is the caller's

    HeadlessPlatform(const ContentLibrary& content, platform::CallLog& log, const std::string& osName, bool phoneKeys = false,
                     double bannerHeight = platform::SimulatedAdverts::kDefaultBannerHeight);
    HeadlessPlatform(const HeadlessPlatform&) = delete;
    HeadlessPlatform& operator=(const HeadlessPlatform&) = delete;
};

}  // namespace qv::driver
