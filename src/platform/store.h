#pragma once
// A named persistent key-value store. Values are Booleans, numbers, texts or lists of
// integers. Writes stay in memory until flush(), which makes them durable in one transaction.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace qv::platform {

using StoreValue = std::variant<bool, double, std::string, std::vector<int>>;

class Store {
public:
    virtual ~Store() = default;
    virtual std::optional<StoreValue> get(const std::string& key) const = 0;
    virtual void set(const std::string& key, StoreValue value) = 0;
    virtual size_t size() const = 0;  // number of keys; 0 when empty
    // Removes every key and the store's file from the device; false (with the reason in
    // lastError()) if what was on the device could not be removed, so that it would come back
    // at the next opening.
    virtual bool clear() = 0;
    // Whether clear() could remove what is on the device now. Where it could not, a game the
    // player replaced would come back: such a store is not offered for Continue.
    virtual bool canClear() const { return true; }
    // Writes every pending change in one durable transaction; false (and the old contents
    // kept whole) if the write failed, with the reason in lastError().
    virtual bool flush() = 0;
    virtual std::string lastError() const = 0;
};

}  // namespace qv::platform
