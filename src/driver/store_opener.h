#pragma once
// Opens the game's named stores in their files (storePathFor), and for --fresh-store deletes
// each file once, before its first opening, so that a run starts from an empty store.
#include <memory>
#include <set>
#include <string>

#include "platform/store.h"

namespace qv::driver {

class StoreOpener {
public:
    // With fresh and an override path, that file is deleted at once.
    StoreOpener(std::string overridePath, bool fresh);

    std::unique_ptr<platform::Store> open(const std::string& name);
    // The file of the store the game opened last (the override path if it opened none yet);
    // empty when there is none.
    std::string lastPath() const { return lastPath_; }

private:
    void freshen(const std::string& path);

    std::string overridePath_;
    bool fresh_;
    std::set<std::string> freshened_;
    std::string lastPath_;
};

}  // namespace qv::driver
