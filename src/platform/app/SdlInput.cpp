/*
 * Turns one SDL event into at most one call on an InputSink and returns whether it made that call.
 * FeedSdlEvent picks a branch by event type: keys go through KeyFromSdl, while mouse and finger
 * positions are scaled to pixels and then flipped to a bottom-left origin. Nothing is remembered
 * between calls, so tracking what is held down is left to the sink.
 */
#include "platform/app/SdlInput.h"

namespace platform {

KeyCode KeyFromSdl(SDL_Keycode key) {
    // SDL's letter and digit codes are consecutive, so the distance from the first one carries
    // over: SDLK_c is 2 past SDLK_a and becomes A + 2. This relies on KeyCode keeping A to Z and
    // Alpha0 to Alpha9 in unbroken runs.
    if (key >= SDLK_a && key <= SDLK_z) return KeyCode(int32_t(KeyCode::A) + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9) return KeyCode(int32_t(KeyCode::Alpha0) + (key - SDLK_0));
    switch (key) {
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return KeyCode::Return;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return KeyCode::Escape;  // the phone's back key
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_DELETE:
            return KeyCode::Delete;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RSHIFT:
            return KeyCode::RightShift;
        case SDLK_LSHIFT:
            return KeyCode::LeftShift;
        case SDLK_RCTRL:
            return KeyCode::RightControl;
        case SDLK_LCTRL:
            return KeyCode::LeftControl;
        case SDLK_RALT:
            return KeyCode::RightAlt;
        case SDLK_LALT:
            return KeyCode::LeftAlt;
        default:
            return KeyCode::None;
    }
}

// A name can pass here and still have no KeyCode: SDL knows "F11", but KeyFromSdl returns None for
// it.
bool IsSdlKeyName(const std::string& name) {
    return !name.empty() && SDL_GetKeyFromName(name.c_str()) != SDLK_UNKNOWN;
}

bool FeedSdlEvent(const SDL_Event& e, InputSink& sink, int32_t width, int32_t height,
                  float pixelScale) {
    // The flip needs the height in the same scaled pixels as the points: a height of 720 at scale
    // 2 gives 1440, and a mouse y of 50 goes in as 100 from the top.
    const int32_t pixelHeight = int32_t(float(height) * pixelScale);
    auto mouse = [&](int32_t x, int32_t y) {
        return InputSink::FromTopLeft(float(x) * pixelScale, float(y) * pixelScale, pixelHeight);
    };
    auto finger = [&](float x, float y) {
        // Touch coordinates are 0..1 across the window.
        return InputSink::FromTopLeft(x * float(width) * pixelScale, y * float(height) * pixelScale,
                                      pixelHeight);
    };
    // SDL numbers the buttons left 1, middle 2, right 3, while the sink takes left 0, right 1,
    // middle 2. Other buttons give -1 and are dropped.
    auto button = [](uint8_t b) {
        return b == SDL_BUTTON_LEFT     ? 0
               : b == SDL_BUTTON_RIGHT  ? 1
               : b == SDL_BUTTON_MIDDLE ? 2
                                        : -1;
    };
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // A held key makes the system send repeated key-downs; just the first press is passed
            // on.
            if (e.key.repeat) return false;
            const KeyCode k = KeyFromSdl(e.key.keysym.sym);
            if (k == KeyCode::None) return false;
            if (e.type == SDL_KEYDOWN)
                sink.KeyDown(k);
            else
                sink.KeyUp(k);
            return true;
        }
        case SDL_MOUSEMOTION:
            // Without this check one tap would arrive both as a touch and as a mouse action.
            if (e.motion.which == SDL_TOUCH_MOUSEID) return false;
            sink.MouseMoved(mouse(e.motion.x, e.motion.y));
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) return false;
            const int32_t b = button(e.button.button);
            if (b < 0) return false;
            if (e.type == SDL_MOUSEBUTTONDOWN)
                sink.MouseButtonDown(b, mouse(e.button.x, e.button.y));
            else
                sink.MouseButtonUp(b, mouse(e.button.x, e.button.y));
            return true;
        }
        case SDL_FINGERDOWN:
            sink.TouchDown(int64_t(e.tfinger.fingerId), finger(e.tfinger.x, e.tfinger.y));
            return true;
        case SDL_FINGERMOTION:
            sink.TouchMoved(int64_t(e.tfinger.fingerId), finger(e.tfinger.x, e.tfinger.y));
            return true;
        case SDL_FINGERUP:
            sink.TouchUp(int64_t(e.tfinger.fingerId), finger(e.tfinger.x, e.tfinger.y));
            return true;
        case SDL_WINDOWEVENT:
            // Releases that happen while another window has the focus are not delivered here, so
            // held keys would otherwise stay down.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                sink.ReleaseAll();
                return true;
            }
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                // The new size comes from the event itself, in window units, not from the width
                // and height arguments.
                sink.ScreenResized(int32_t(float(e.window.data1) * pixelScale),
                                   int32_t(float(e.window.data2) * pixelScale));
                return true;
            }
            return false;
        default:
            return false;
    }
}

}  // namespace platform
