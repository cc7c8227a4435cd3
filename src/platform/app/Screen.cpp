#include "platform/app/Screen.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>

namespace platform {
namespace {
std::atomic<int32_t> g_width{Screen::kDefaultWidth};
std::atomic<int32_t> g_height{Screen::kDefaultHeight};
std::atomic<int32_t> g_sleepTimeout{SleepTimeout::SystemSetting};
}  // namespace

int32_t Screen::width() {
    return g_width;
}
int32_t Screen::height() {
    return g_height;
}

void Screen::SetSize(int32_t width, int32_t height) {
    g_width = std::max(width, 1);
    g_height = std::max(height, 1);
}

int32_t Screen::sleepTimeout() {
    return g_sleepTimeout;
}

void Screen::sleepTimeout(int32_t value) {
    g_sleepTimeout = value;
    // A desktop has no per-app timeout; "never" is the screen saver switch.
    // SDL ignores these calls until its video subsystem runs.
    if (value == SleepTimeout::NeverSleep)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
}

}  // namespace platform
