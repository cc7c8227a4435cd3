// A game controller's buttons and stick as the game hears them: A and Start
// their own keys, B the back key, the d-pad and the stick the arrows (the
// stick presses past half way and lets go under a third, stepping like the
// d-pad).
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "platform/app/SdlDevices.h"

namespace {

using namespace platform;

struct Recorder : InputSink {
    std::vector<std::string> events;
    void KeyDown(KeyCode k) override { events.push_back("down " + std::to_string(int(k))); }
    void KeyUp(KeyCode k) override { events.push_back("up " + std::to_string(int(k))); }
    void MouseMoved(Vector2) override {}
    void MouseButtonDown(int32_t, Vector2) override {}
    void MouseButtonUp(int32_t, Vector2) override {}
    void TouchDown(int64_t, Vector2) override {}
    void TouchMoved(int64_t, Vector2) override {}
    void TouchUp(int64_t, Vector2) override {}
    void ScreenResized(int32_t, int32_t) override {}
    void ReleaseAll() override {}
};

std::string Down(KeyCode k) { return "down " + std::to_string(int(k)); }
std::string Up(KeyCode k) { return "up " + std::to_string(int(k)); }

TEST(SdlDevices, ButtonsAreTheGamesKeysAndBIsTheBackKey) {
    struct Case {
        uint8_t button;
        KeyCode key;
    };
    const Case cases[] = {{SDL_CONTROLLER_BUTTON_A, KeyCode::GamepadA},
                          {SDL_CONTROLLER_BUTTON_B, KeyCode::Escape},
                          {SDL_CONTROLLER_BUTTON_BACK, KeyCode::Escape},
                          {SDL_CONTROLLER_BUTTON_START, KeyCode::GamepadStart},
                          {SDL_CONTROLLER_BUTTON_DPAD_UP, KeyCode::UpArrow},
                          {SDL_CONTROLLER_BUTTON_DPAD_LEFT, KeyCode::LeftArrow},
                          {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, KeyCode::None}};
    Recorder sink;
    SdlDevices devices(sink);
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.button));
        sink.events.clear();
        SDL_Event e{};
        e.type = SDL_CONTROLLERBUTTONDOWN;
        e.cbutton.button = c.button;
        EXPECT_TRUE(devices.Feed(e));
        e.type = SDL_CONTROLLERBUTTONUP;
        EXPECT_TRUE(devices.Feed(e));
        if (c.key == KeyCode::None)
            EXPECT_TRUE(sink.events.empty());
        else
            EXPECT_EQ(sink.events, (std::vector<std::string>{Down(c.key), Up(c.key)}));
    }
}

TEST(SdlDevices, TheStickStepsLikeTheDPad) {
    Recorder sink;
    SdlDevices devices(sink);
    auto stick = [&](uint8_t axis, int16_t value) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERAXISMOTION;
        e.caxis.axis = axis;
        e.caxis.value = value;
        devices.Feed(e);
    };
    stick(SDL_CONTROLLER_AXIS_LEFTX, 12000);   // under half way: nothing
    stick(SDL_CONTROLLER_AXIS_LEFTX, 25000);   // right
    stick(SDL_CONTROLLER_AXIS_LEFTX, 14000);   // still held (above a third)
    stick(SDL_CONTROLLER_AXIS_LEFTX, 3000);    // let go
    stick(SDL_CONTROLLER_AXIS_LEFTY, -30000);  // up (SDL's y grows downward)
    stick(SDL_CONTROLLER_AXIS_LEFTY, 30000);   // straight over to down
    EXPECT_EQ(sink.events, (std::vector<std::string>{Down(KeyCode::RightArrow), Up(KeyCode::RightArrow),
                                                      Down(KeyCode::UpArrow), Up(KeyCode::UpArrow),
                                                      Down(KeyCode::DownArrow)}));
    SDL_Event other{};
    other.type = SDL_MOUSEMOTION;
    EXPECT_FALSE(devices.Feed(other));  // not a device's: the window's own
}

}  // namespace
