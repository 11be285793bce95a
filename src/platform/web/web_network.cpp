/*
 * Builds a fresh one-entry list from navigator.onLine at each call.
 */
#include "platform/web/web_network.h"

#include <emscripten.h>

namespace qv::web {

std::vector<platform::NetworkInterface> browserNetwork() {
    return {{"browser", EM_ASM_INT({ return navigator.onLine ? 1 : 0; }) != 0}};
}

}  // namespace qv::web
