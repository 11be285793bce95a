#pragma once
// Where a named store lives on this device, and opening it.
#include <memory>
#include <string>

#include "platform/store.h"

namespace qv::platform {

// overridePath if it is not empty, else <the user's data folder for the game>/<name>.db.
std::string storePathFor(const std::string& name, const std::string& overridePath);

std::unique_ptr<Store> openSqliteStore(const std::string& path);

}  // namespace qv::platform
