// KeyCode: the keys the engine knows. Printable keys carry their ASCII code
// (lower-case letters), so an event pump maps most keys by value; the arrows,
// modifiers and mouse buttons have codes of their own. Registered as
// "Input::KeyCode" so content and scenario scripts name keys by member name.
#pragma once

#include <cstdint>

namespace platform {

enum class KeyCode : int32_t {
    None = 0,
    Backspace = 8,
    Tab = 9,
    Return = 13,
    Escape = 27,  // also the phone's back key
    Space = 32,
    Alpha0 = 48,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    A = 97,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Delete = 127,
    UpArrow = 273,
    DownArrow = 274,
    RightArrow = 275,
    LeftArrow = 276,
    RightShift = 303,
    LeftShift = 304,
    RightControl = 305,
    LeftControl = 306,
    RightAlt = 307,
    LeftAlt = 308,
    Mouse0 = 323,  // left button
    Mouse1 = 324,  // right button
    Mouse2 = 325,  // middle button
    // A game controller's buttons. Its B is the back key (Escape) and its
    // d-pad and left stick are the arrows, so only these have codes of their own.
    GamepadA = 330,
    GamepadX = 331,
    GamepadY = 332,
    GamepadStart = 333,
};

// Every code above is below this bound.
constexpr int32_t kKeyCodeCount = 512;

}  // namespace platform
