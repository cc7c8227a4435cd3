// The ad networks' settings file is outside input: any bytes are either
// refused, leaving the settings as they were, or give settings within their
// ranges.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "RegisteredTypes.h"
#include "platform/ads/AdSettings.h"

using platform::AdSettings;
using platform::SimulatedNetworkSettings;

namespace {
bool InRange(const SimulatedNetworkSettings& s) {
    return s.loadDelay >= 0 && s.loadDelay <= 3600 && s.fillRate >= 0 && s.fillRate <= 1 &&
           s.videoLength >= 0.1 && s.videoLength <= 600 && s.retryDelay >= 0.1 &&
           s.retryDelay <= 3600 && int32_t(s.show) >= 0 && int32_t(s.show) <= 4;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    AdSettings settings;
    settings.admob.fillRate = 0.5;
    std::string error;
    const bool ok = AdSettings::Parse(std::string_view(reinterpret_cast<const char*>(data), size),
                                      settings, error);
    if (!ok && (error.empty() || settings.admob.fillRate != 0.5)) __builtin_trap();
    if (ok && (!InRange(settings.admob) || !InRange(settings.videoNetwork) ||
               settings.defaultPlacement.empty()))
        __builtin_trap();
    return 0;
}
