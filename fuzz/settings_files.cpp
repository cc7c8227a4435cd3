// The settings files are read from disk, where anything may stand in their
// place. The first byte of the input picks what stands at settings/ads.json
// and settings/application.json (a file holding the rest of the bytes, a FIFO,
// a folder, a link to /dev/zero, /dev/null or a missing file, a dangling
// link); opening them must end at once with settings within their ranges or
// a named error: no wait, no endless read, no crash.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "RegisteredTypes.h"
#include "platform/ads/AdSettings.h"
#include "platform/app/Application.h"
#include "platform/core/Log.h"

using platform::AdSettings;
namespace fs = std::filesystem;

namespace {

const fs::path& Folder() {
    static const fs::path dir = [] {
        platform::Log::enabled(false);
        std::string pattern = (fs::temp_directory_path() / "horse-fuzz-settings-XXXXXX").string();
        if (!mkdtemp(pattern.data())) __builtin_trap();
        fs::create_directories(fs::path(pattern) / "settings");
        return fs::path(pattern);
    }();
    return dir;
}

void Place(const fs::path& at, uint8_t kind, const uint8_t* data, size_t size) {
    std::error_code ec;
    fs::remove_all(at, ec);
    switch (kind % 6) {
        case 0:
            std::ofstream(at, std::ios::binary).write(reinterpret_cast<const char*>(data),
                                                     std::streamsize(size));
            break;
        case 1:
            ::mkfifo(at.c_str(), 0644);
            break;
        case 2:
            fs::create_directory(at, ec);
            break;
        case 3:
            fs::create_symlink("/dev/zero", at, ec);
            break;
        case 4:
            fs::create_symlink("/dev/null", at, ec);
            break;
        case 5:
            fs::create_symlink(Folder() / "nowhere", at, ec);
            break;
    }
}

bool InRange(const platform::SimulatedNetworkSettings& s) {
    return s.loadDelay >= 0 && s.loadDelay <= 3600 && s.fillRate >= 0 && s.fillRate <= 1 &&
           s.videoLength >= 0.1 && s.videoLength <= 600;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const uint8_t kinds = data[0];
    const fs::path ads = Folder() / AdSettings::kFile;
    const fs::path app = Folder() / platform::Application::kSettingsFile;
    Place(ads, kinds & 7, data + 1, size - 1);
    Place(app, kinds >> 4, data + 1, size - 1);

    AdSettings settings;
    std::string error;
    const bool ok = AdSettings::Load(ads.string(), settings, error);
    const bool aFile = (kinds & 7) % 6 == 0;
    if (ok && (!aFile || !InRange(settings.admob) || !InRange(settings.videoNetwork)))
        __builtin_trap();
    if (!ok && error.find(ads.string()) == std::string::npos) __builtin_trap();
    const std::string problem = platform::Application::CheckSettings(app.string());
    if ((kinds >> 4) % 6 != 0 && problem.empty()) __builtin_trap();
    return 0;
}
