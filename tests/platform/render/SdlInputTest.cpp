// SDL events reaching the input service: key mapping, pointer positions from
// the bottom-left in pixels, touch-synthesised mouse events dropped.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/app/SdlInput.h"

namespace platform {
namespace {

// Turns each input callback into a short line of text, so a test can compare kinds, arguments and
// order of calls in one go. The key test checks the mapping function alone. The event test feeds
// hand-built SDL events through the translator into one recording sink, checking the returned flag
// after each event and the whole log at the end.
struct RecordingSink : InputSink {
    std::vector<std::string> log;
    void Add(std::string s) { log.push_back(std::move(s)); }
    // Truncates to whole pixels, so fractions do not show in the log.
    static std::string P(Vector2 p) {
        return std::to_string(int(p.x)) + "," + std::to_string(int(p.y));
    }
    void KeyDown(KeyCode k) override { Add("down " + std::to_string(int(k))); }
    void KeyUp(KeyCode k) override { Add("up " + std::to_string(int(k))); }
    void MouseMoved(Vector2 p) override { Add("move " + P(p)); }
    void MouseButtonDown(int32_t b, Vector2 p) override {
        Add("press " + std::to_string(b) + " " + P(p));
    }
    void MouseButtonUp(int32_t b, Vector2 p) override {
        Add("release " + std::to_string(b) + " " + P(p));
    }
    void TouchDown(int64_t f, Vector2 p) override {
        Add("touch " + std::to_string(f) + " " + P(p));
    }
    void TouchMoved(int64_t f, Vector2 p) override {
        Add("drag " + std::to_string(f) + " " + P(p));
    }
    void TouchUp(int64_t f, Vector2 p) override { Add("lift " + std::to_string(f) + " " + P(p)); }
    void ScreenResized(int32_t w, int32_t h) override {
        Add("size " + std::to_string(w) + "x" + std::to_string(h));
    }
    void ReleaseAll() override { Add("release all"); }
};

TEST(SdlInput, KeysMapToTheEngineCodes) {
    // Escape and the Android back key share one code, and F3 stands for keys without a mapping,
    // which yield None.
    const std::pair<SDL_Keycode, KeyCode> table[] = {
        {SDLK_a, KeyCode::A},
        {SDLK_d, KeyCode::D},
        {SDLK_w, KeyCode::W},
        {SDLK_z, KeyCode::Z},
        {SDLK_0, KeyCode::Alpha0},
        {SDLK_9, KeyCode::Alpha9},
        {SDLK_ESCAPE, KeyCode::Escape},
        {SDLK_AC_BACK, KeyCode::Escape},
        {SDLK_LEFT, KeyCode::LeftArrow},
        {SDLK_RIGHT, KeyCode::RightArrow},
        {SDLK_UP, KeyCode::UpArrow},
        {SDLK_DOWN, KeyCode::DownArrow},
        {SDLK_SPACE, KeyCode::Space},
        {SDLK_RETURN, KeyCode::Return},
        {SDLK_F3, KeyCode::None},
    };
    for (auto [sdl, code] : table) EXPECT_EQ(KeyFromSdl(sdl), code) << SDL_GetKeyName(sdl);
}

TEST(SdlInput, EventsBecomeSinkCallsInBottomLeftPixels) {
    // A 400 x 300 window drawn at twice the pixels (a high-density display).
    auto feed = [](SDL_Event e, RecordingSink& sink) { return FeedSdlEvent(e, sink, 400, 300, 2); };
    // One sink collects the whole sequence, so an event that wrongly got through would also show
    // up as an extra log entry.
    RecordingSink sink;
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_ESCAPE;
    EXPECT_TRUE(feed(e, sink));
    // The rest of the key event is unchanged, so the repeat flag alone causes the refusal.
    e.key.repeat = 1;
    EXPECT_FALSE(feed(e, sink)) << "auto-repeat is not a new press";
    e = {};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 10;
    // SDL counts y down from the top in window units: x is 10 * 2 = 20 and y is (300 - 20) * 2 =
    // 560.
    e.button.y = 20;
    EXPECT_TRUE(feed(e, sink));
    e.button.which = SDL_TOUCH_MOUSEID;
    EXPECT_FALSE(feed(e, sink)) << "synthesised from a touch";
    // SDL_Event is a union, so it is cleared before another member is filled in; otherwise bytes
    // of the mouse event would remain.
    e = {};
    e.type = SDL_FINGERDOWN;
    e.tfinger.fingerId = 7;
    // Finger positions are fractions of the window: 0.5 * 400 * 2 = 400 across, and (1 - 0.25) *
    // 300 * 2 = 450 up.
    e.tfinger.x = 0.5f;
    e.tfinger.y = 0.25f;
    EXPECT_TRUE(feed(e, sink));
    e = {};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    EXPECT_TRUE(feed(e, sink));
    e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    // The new size comes from the event, not from the 400 x 300 passed in, and is scaled as well:
    // 1000 x 500.
    e.window.data1 = 500;
    e.window.data2 = 250;
    EXPECT_TRUE(feed(e, sink));
    // Seven events went in and five came out: the key repeat and the touch-made mouse press leave
    // no entry. SDL's left button is logged as 0.
    EXPECT_EQ(sink.log, (std::vector<std::string>{"down 27", "press 0 20,560", "touch 7 400,450",
                                                  "release all", "size 1000x500"}));
}

}  // namespace
}  // namespace platform
