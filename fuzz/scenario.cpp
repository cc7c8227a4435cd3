// Scenario files are outside input: parsing and checking any text ends with a
// scenario or with at least one message, never a crash or a hang. Only the
// step list is read and checked here; nothing is played.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "RegisteredTypes.h"
#include "platform/app/Scenario.h"
#include "platform/core/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (platform::Log::enabled(false), true);
    (void)quiet;
    std::vector<std::string> errors;
    auto scenario = platform::Scenario::Parse(
        std::string_view(reinterpret_cast<const char*>(data), size), errors);
    if (scenario && !errors.empty()) __builtin_trap();
    if (!scenario && errors.empty()) __builtin_trap();
    return 0;
}
