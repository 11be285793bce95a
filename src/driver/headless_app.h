#pragma once
// The application on the headless backend: the simulated device, network, advert service,
// recording audio and browser, the real store, graphics and content, a stage on a virtual
// clock and the game. `restart` is a kill: everything is destroyed without a save and built
// anew on the same store.
#include <memory>
#include <string>

#include "driver/driver.h"
#include "driver/store_opener.h"
#include "driver/temporary_folder.h"
#include "engine/content.h"
#include "platform/call_log.h"

namespace qv::driver {

struct HeadlessOptions {
    std::string storePath;          // --store; empty: a store of the run's own in a temporary folder
    bool freshStore = false;        // delete the store's file before the first start
    std::string osName = "android";
    bool phoneKeys = false;         // --phone-keys: the device keys act as a phone's (as in the window)
    double bannerHeight = platform::SimulatedAdverts::kDefaultBannerHeight;  // --banner-height
};

class HeadlessApp {
public:
    HeadlessApp(const ContentLibrary& content, HeadlessOptions options);
    ~HeadlessApp();
    HeadlessApp(const HeadlessApp&) = delete;
    HeadlessApp& operator=(const HeadlessApp&) = delete;

    // Builds everything and starts the game; throws what the game's start throws.
    Target start();
    Target restart();
    platform::CallLog& log() { return log_; }
    // The temporary folder that holds the store when no store path was given, removed with the
    // app; empty otherwise.
    std::string temporaryStoreFolder() const { return scratch_ ? scratch_->path() : ""; }

private:
    struct Life;

    const ContentLibrary& content_;
    std::unique_ptr<TemporaryFolder> scratch_;  // made before options_, which may name a file in it
    HeadlessOptions options_;
    platform::CallLog log_;
    StoreOpener stores_;  // outlives the lives: a restart keeps the same files, not freshened again
    std::unique_ptr<Life> life_;
};

}  // namespace qv::driver
