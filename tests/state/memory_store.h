#pragma once
// A store kept in memory for the state tests. `device` is what a flush has made durable;
// with failFlush set, flush() fails and leaves `device` as it was.
#include <map>
#include <string>

#include "platform/store.h"

namespace qv::testing {

class MemoryStore : public platform::Store {
public:
    MemoryStore() = default;
    explicit MemoryStore(std::map<std::string, platform::StoreValue> contents)
        : memory(contents), device(std::move(contents)) {}

    std::optional<platform::StoreValue> get(const std::string& key) const override {
        const auto it = memory.find(key);
        if (it == memory.end()) return std::nullopt;
        return it->second;
    }
    void set(const std::string& key, platform::StoreValue value) override {
        memory[key] = std::move(value);
    }
    size_t size() const override { return memory.size(); }
    bool clear() override {
        memory.clear();
        device.clear();
        return true;
    }
    bool flush() override {
        ++flushes;
        if (failFlush) {
            error = "disk full";
            return false;
        }
        device = memory;
        error.clear();
        return true;
    }
    std::string lastError() const override { return error; }

    std::map<std::string, platform::StoreValue> memory;
    std::map<std::string, platform::StoreValue> device;
    bool failFlush = false;
    int flushes = 0;
    std::string error;
};

}  // namespace qv::testing
