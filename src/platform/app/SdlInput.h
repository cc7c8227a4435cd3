// SdlInput: SDL events translated for the input service. Keys map to
// KeyCode, mouse and touch positions become screen pixels from the
// bottom-left corner, mouse events SDL synthesises from touches are dropped
// (the touches arrive themselves), and losing focus releases everything.
// Depends on: SDL2, input/InputSink.
#pragma once

#include <SDL.h>

#include <string>

#include "platform/input/InputSink.h"

namespace platform {

KeyCode KeyFromSdl(SDL_Keycode key);

// Whether SDL knows a key by this name ("F11", "Escape", "Space"); needs no
// video subsystem, so scenario files are checked before any window opens.
bool IsSdlKeyName(const std::string& name);

// Feeds one event to sink; false when the event means nothing to input.
// width and height are the window's size in the units of the event's mouse
// coordinates (SDL window units); pixels are what the sink receives, scaled
// by pixelScale (drawable pixels per window unit).
bool FeedSdlEvent(const SDL_Event& event, InputSink& sink, int32_t width, int32_t height,
                  float pixelScale = 1.0f);

}  // namespace platform
