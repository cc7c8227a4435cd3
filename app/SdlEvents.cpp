#include "SdlEvents.h"

#include <SDL.h>

namespace app {

void SdlEvents::Poll() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                quit_ = true;
                break;
            case SDL_KEYDOWN:
                if (e.key.keysym.sym == SDLK_F3 && !e.key.repeat) renderer_.ToggleOverlay();
                break;
            default:
                break;
        }
    }
    (void)window_;
}

}  // namespace app
