#pragma once
// A page has no list of network interfaces: the browser says whether it is online, and that
// stands as one interface, read through OsNetwork's poll like the system's.
#include <vector>

#include "platform/network.h"

namespace qv::web {

std::vector<platform::NetworkInterface> browserNetwork();

}  // namespace qv::web
