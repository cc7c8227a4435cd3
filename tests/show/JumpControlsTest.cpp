// The jump control the player chose: Buttons shows the JUMP controls; Swipe
// jumps for a quick swipe up and never for a tap or a short or slow drag;
// Tilt jumps for a forward tilt read from the motion sensor, once per tilt,
// and without a sensor rides as Buttons.
#include <gtest/gtest.h>

#include "foundation/BrixKeys.h"
#include "foundation/BrixPlayerPrefs.h"
#include "platform/input/InputSystem.h"
#include "platform/scene/Engine.h"
#include "show/JumpControls.h"
#include "support/Prefs.h"

namespace {

using namespace platform;
using Game::JumpControls;
using Game::JumpControlType;
using ZAROZURIV::DataManagement::BrixPlayerPrefs;

constexpr float kFrame = 1.0f / 60;

class JumpControlsTest : public ::testing::Test {
  protected:
    void Start(int32_t stored, bool sensor = false) {
        BrixPlayerPrefs::SaveInt(stored, BrixKeys::CONTROLS_TYPE_KEY);
        input().SetScreenSize(1000, 1000);
        if (sensor) input().scripted().AccelerometerPresent(true).NextFrame();
        engine.Step(kFrame);
        if (controls) engine.DestroyNow(controls->sceneObject()), engine.DestroyNow(button);
        SceneObject* o = engine.CreateObject("Controls");
        button = engine.CreateObject("JumpButton");
        controls = o->AddComponent<JumpControls>();
        controls->buttonControls.emplace_back(button);
        controls->onJump.AddListener(&jumps, [this] { ++jumps; });
        controls->Apply();
        engine.Step(kFrame);
    }
    InputSystem& input() { return InputSystem::Install(engine); }
    // A drag from `from` by `by` pixels over `frames` frames, then let go.
    void Drag(Vector2 from, Vector2 by, int frames) {
        auto& s = input().scripted();
        s.PointerDown(from).NextFrame();
        for (int i = 1; i <= frames; ++i) s.PointerMove(from + by * (float(i) / float(frames))).NextFrame();
        s.PointerUp(from + by).NextFrame();
        for (int i = 0; i < frames + 3; ++i) engine.Step(kFrame);
    }
    void Hold(Vector3 reading, int frames = 3) {
        input().scripted().Acceleration(reading).NextFrame();
        for (int i = 0; i < frames; ++i) engine.Step(kFrame);
    }
    static Vector3 Pitched(float degrees) {  // held upright in landscape, tipped back by degrees
        const float r = glm::radians(degrees);
        return Vector3(9.81f * std::cos(r), 0, 9.81f * std::sin(r));
    }

    testing_support::ScopedMemoryPrefs prefs;
    Engine engine;
    JumpControls* controls = nullptr;
    SceneObject* button = nullptr;
    int jumps = 0;
};

TEST_F(JumpControlsTest, ButtonsShowTheJumpControlsAndTheOthersHideThem) {
    for (int32_t stored : {0, 2, 7}) {  // a stored type past the last is the last
        SCOPED_TRACE(stored);
        jumps = 0;
        Start(stored);
        const bool buttons = stored == 0;
        EXPECT_EQ(controls->controlType(), buttons ? JumpControlType::Buttons : JumpControlType::Swipe);
        EXPECT_EQ(button->activeSelf(), buttons);
        Drag({500, 300}, {0, 300}, 6);  // a swipe up
        EXPECT_EQ(jumps, buttons ? 0 : 1);
    }
}

TEST_F(JumpControlsTest, OnlyAQuickSwipeUpJumps) {
    Start(2);
    struct Case {
        const char* what;
        Vector2 by;
        int frames;
        int jumps;
    };
    const Case cases[] = {
        {"a tap", {0, 0}, 1, 0},
        {"a short drag up", {0, 50}, 3, 0},          // under 8 % of the height
        {"a slow drag up", {0, 300}, 60, 0},          // 0.3 heights a second
        {"a swipe sideways", {300, 120}, 6, 0},
        {"a swipe down", {0, -300}, 6, 0},
        {"a swipe up", {0, 200}, 6, 1},
        {"a slanted swipe up", {-120, 250}, 6, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        jumps = 0;
        Drag({500, 300}, c.by, c.frames);
        EXPECT_EQ(jumps, c.jumps);
    }
}

TEST_F(JumpControlsTest, AFingerSwipesAsTheMouseDoes) {
    Start(2);
    auto& s = input().scripted();
    s.TouchDown(7, {400, 200}).NextFrame();
    for (int i = 1; i <= 5; ++i) s.TouchMove(7, {400, 200 + 50.0f * float(i)}).NextFrame();
    s.TouchUp(7, {400, 450}).NextFrame();
    for (int i = 0; i < 8; ++i) engine.Step(kFrame);
    EXPECT_EQ(jumps, 1);
    s.TouchDown(8, {400, 200}).NextFrame().TouchUp(8, {400, 200}).NextFrame();  // a tap
    for (int i = 0; i < 3; ++i) engine.Step(kFrame);
    EXPECT_EQ(jumps, 1);
}

TEST_F(JumpControlsTest, AForwardTiltJumpsOncePerTilt) {
    Start(1, true);
    ASSERT_EQ(controls->controlType(), JumpControlType::Tilt);
    EXPECT_FALSE(button->activeSelf());
    Hold(Pitched(20));  // how the player holds it
    Hold(Pitched(30));  // a little: no jump
    EXPECT_EQ(jumps, 0);
    Hold(Pitched(42));
    EXPECT_EQ(jumps, 1);
    EXPECT_NEAR(controls->tilt(), 22, 0.5f);
    Hold(Pitched(50), 30);  // still tipped: the same tilt
    EXPECT_EQ(jumps, 1);
    Hold(Pitched(22));  // back, and again
    Hold(Pitched(45));
    EXPECT_EQ(jumps, 2);
    Hold(Pitched(22));
    Hold(Pitched(-10));  // tipped the other way: no jump
    EXPECT_EQ(jumps, 2);
}

TEST_F(JumpControlsTest, TiltWithoutAMotionSensorRidesAsButtons) {
    Start(1, false);
    EXPECT_EQ(controls->controlType(), JumpControlType::Buttons);
    EXPECT_TRUE(button->activeSelf());
}

}  // namespace
