// The driver's script parser: any text either parses or is refused with a ScriptError.
#include <cstddef>
#include <cstdint>
#include <string>

#include "driver/script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        qv::driver::ScriptParser::parse(text);
    } catch (const qv::driver::ScriptError&) {
    }
    return 0;
}
