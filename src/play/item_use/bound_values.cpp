/*
 * Keeps lists of numbers in one map shared by the whole program, keyed by kind and class name.
 */
#include "play/item_use/bound_values.h"

#include <map>
#include <utility>

namespace qv::item_use {

namespace {

std::map<std::pair<std::string, std::string>, std::vector<int>>& kept() {
    static std::map<std::pair<std::string, std::string>, std::vector<int>> values;
    return values;
}

}  // namespace

void keepBound(const std::string& kind, const std::string& className, std::vector<int> values) {
    kept()[{kind, className}] = std::move(values);
}

const std::vector<int>* bound(const std::string& kind, const std::string& className) {
    auto it = kept().find({kind, className});
    // Looked up with find, since indexing would add an empty entry and blur "not bound" with an
    // empty list.
    return it == kept().end() ? nullptr : &it->second;
}

}  // namespace qv::item_use
