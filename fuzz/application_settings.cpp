// The application settings file is outside input: any bytes are either
// refused (the identifier stays what it was) or give a non-empty identifier.
// The settings are read from a file, so each input is written to one first.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "RegisteredTypes.h"
#include "platform/app/Application.h"
#include "platform/core/Log.h"

using platform::Application;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string path = [] {
        platform::Log::enabled(false);
        const char* dir = std::getenv("TMPDIR");
        return std::string(dir && *dir ? dir : "/tmp") + "/fuzz_application_" +
               std::to_string(getpid()) + ".json";
    }();
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return 0;
    std::fwrite(data, 1, size, f);
    std::fclose(f);
    const std::string before = Application::identifier();
    const bool ok = Application::LoadSettings(path);
    const std::string after = Application::identifier();
    std::remove(path.c_str());
    if (after.empty()) __builtin_trap();
    if (!ok && after != before) __builtin_trap();
    return 0;
}
