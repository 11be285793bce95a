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
    virtual void clear() = 0;         // removes every key and the store's file from the device
    // Writes every pending change in one durable transaction; false (and the old contents
    // kept whole) if the write failed, with the reason in lastError().
    virtual bool flush() = 0;
    virtual std::string lastError() const = 0;
};

}  // namespace qv::platform
