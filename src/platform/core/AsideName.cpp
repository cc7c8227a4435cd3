/*
 * Builds a name beside the given path from the local time and probes it through the caller's
 * callback; nothing is created or renamed here.
 */
#include "platform/core/AsideName.h"

#include <ctime>

namespace platform {

std::string CorruptAsideName(const std::string& path,
                             const std::function<bool(const std::string&)>& taken) {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::string base = path + ".corrupt-" + stamp;
    std::string name = base;
    // Ends only once taken returns false.
    for (int n = 2; taken(name); ++n) name = base + "-" + std::to_string(n);
    return name;
}

}  // namespace platform
