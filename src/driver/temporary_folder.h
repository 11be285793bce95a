#pragma once
// A folder of its own under the system's temporary folder, removed with everything in it when
// this object goes: where a headless run without --store keeps its game, so that no run of
// the driver reads or overwrites the player's saved game.
#include <string>

namespace qv::driver {

class TemporaryFolder {
public:
    // Makes a new folder "<prefix>-<random>" under the temporary folder; throws
    // std::runtime_error naming the folder if none can be made.
    explicit TemporaryFolder(const std::string& prefix);
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::string& path() const { return path_; }

private:
    std::string path_;
};

}  // namespace qv::driver
