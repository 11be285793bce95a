#pragma once
// The page's files that outlive it: the folder of the user's data (where the stores' files
// are) is kept in the browser's IndexedDB. mountBrowserStorage reads it back before the game
// starts; a store opened through keepInBrowser writes it out after every save and clear.
#include <functional>
#include <memory>

#include "platform/store.h"

namespace qv::web {

// Mounts the data folder and reads what the browser kept of it, then calls `ready` (from
// the browser's event loop, once).
void mountBrowserStorage(std::function<void()> ready);

// The store, its file written out to the browser after each flush() and clear().
std::unique_ptr<platform::Store> keepInBrowser(std::unique_ptr<platform::Store> store);

}  // namespace qv::web
