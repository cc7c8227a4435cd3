/*
 * Drains SDL's event queue on each Poll and hands every event to the first consumer that wants it:
 * quit, the F3 and F11 keys, the device handler, then the input sink. PushPointer and PushKey
 * queue made-up events that pass through the same chain at the next Poll. The pointer path divides
 * by the scale that Poll hands on with its events, so both must get it from PixelScale.
 */
#include "SdlEvents.h"

#include <SDL.h>

#include <cmath>

#include "platform/app/Application.h"
#include "platform/app/SdlInput.h"
#include "platform/core/Log.h"

namespace app {

namespace {

// Drawable pixels per window unit (2 on a high-density display).
float PixelScale(const platform::Window& window, int windowWidth) {
    // 1600 drawable pixels over 800 window units give 2; a width of zero gives 1 instead of a
    // division by zero.
    return windowWidth > 0 ? float(window.size().x) / float(windowWidth) : 1.0f;
}

}  // namespace

void SdlEvents::PushPointer(platform::Vector2 pixel, std::optional<bool> down) {
    int w = 1, h = 1;
    SDL_GetWindowSize(window_.handle(), &w, &h);
    const float scale = PixelScale(window_, w);
    // Back to SDL's window units, from the top-left corner.
    const int x = int(std::lround(pixel.x / scale));
    // SDL counts y downwards: in a drawable 1200 pixels high at scale 2, pixel y 200 becomes (1200
    // - 200) / 2 = 500.
    const int y = int(std::lround((float(window_.size().y) - pixel.y) / scale));
    SDL_Event e{};
    const Uint32 id = SDL_GetWindowID(window_.handle());
    if (!down) {
        e.type = SDL_MOUSEMOTION;
        e.motion.windowID = id;
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.type = *down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.windowID = id;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = *down ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = x;
        e.button.y = y;
    }
    SDL_PushEvent(&e);
}

void SdlEvents::PushKey(const std::string& name, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.windowID = SDL_GetWindowID(window_.handle());
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    // A name SDL does not know gives SDLK_UNKNOWN, and the event is still queued.
    e.key.keysym.sym = SDL_GetKeyFromName(name.c_str());
    e.key.keysym.scancode = SDL_GetScancodeFromKey(e.key.keysym.sym);
    SDL_PushEvent(&e);
}

void SdlEvents::Poll() {
    int w = 1, h = 1;
    SDL_GetWindowSize(window_.handle(), &w, &h);
    const float pixelScale = PixelScale(window_, w);
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) {
            platform::Application::Quit();
            continue;
        }
        // Without the repeat test a held key would flip the overlay over and over. Repeats and the
        // key's release go on to the input below.
        if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F3 && !e.key.repeat) {
            renderer_.ToggleOverlay();
            continue;
        }
        if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11 && !e.key.repeat) {
            if (!window_.ToggleFullscreen())
                platform::Log::Warning(platform::Log::Format(
                    "Window: full screen could not change: {0}", SDL_GetError()));
            continue;
        }
        // An event the devices take stops here, so the input sink does not get it a second time.
        if (devices_ && devices_->Feed(e)) continue;
        if (input_) platform::FeedSdlEvent(e, *input_, w, h, pixelScale);
    }
}

}  // namespace app
