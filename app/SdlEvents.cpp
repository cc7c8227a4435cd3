#include "SdlEvents.h"

#include <SDL.h>

#include "platform/app/Application.h"
#include "platform/app/SdlInput.h"
#include "platform/core/Log.h"

namespace app {

void SdlEvents::Poll() {
    int w = 1, h = 1;
    SDL_GetWindowSize(window_.handle(), &w, &h);
    const float pixelScale = w > 0 ? float(window_.size().x) / float(w) : 1.0f;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) {
            platform::Application::Quit();
            continue;
        }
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
        if (input_) platform::FeedSdlEvent(e, *input_, w, h, pixelScale);
    }
}

}  // namespace app
