// The screen sleep timeout of Screen (declared with the screen size in
// platform/input/Input.h). A desktop has no per-app timeout: "never" turns
// the screen saver off, anything else leaves it to the system. SDL ignores
// these calls until its video subsystem runs.
#include <SDL.h>

#include <atomic>

#include "platform/input/Input.h"

namespace platform {
namespace {
std::atomic<int32_t> g_sleepTimeout{SleepTimeout::SystemSetting};
}  // namespace

int32_t Screen::sleepTimeout() {
    return g_sleepTimeout;
}

void Screen::sleepTimeout(int32_t value) {
    g_sleepTimeout = value;
    if (value == SleepTimeout::NeverSleep)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
}

}  // namespace platform
