// The input service driven by the scripted source: keys, the back key, named
// axes, the primary pointer and the screen size (its own, or the engine's
// screen surface's).
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/scene/ScreenSurface.h"

namespace platform {
namespace {

// Drives the input service without a real device. The scripted source queues events, an engine
// step applies them, and the static Input and Screen queries then read the result, so a test has
// to step between scripting and checking. The fixture's members depend on their order: the engine
// comes first, the service is installed into it, and the script belongs to that service. The last
// tests use an engine with no input service, where the queries fall back to the screen surface or
// to fixed defaults.
class InputSystemTest : public ::testing::Test {
  protected:
    Engine engine;
    InputSystem& input = InputSystem::Install(engine);
    ScriptedInput& script = input.scripted();

    void Step(float dt = 0.1f) { engine.Step(dt); }
};

TEST_F(InputSystemTest, TheBackKeyWentDownOnlyInTheFrameItWasPressed) {
    EXPECT_FALSE(Input::backKeyDown());
    script.KeyDown(KeyCode::Escape);
    Step();
    EXPECT_TRUE(Input::backKeyDown());
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    Step();
    EXPECT_FALSE(Input::backKeyDown()) << "held, not pressed again";
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    script.KeyUp(KeyCode::Escape);
    Step();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
    // Pressed, released and pressed again between two frames: it went down.
    script.KeyDown(KeyCode::Escape).KeyUp(KeyCode::Escape).KeyDown(KeyCode::Escape);
    // All three events fall into one step. Comparing just the state before and after would see one
    // press; the edge must survive the release in between.
    Step();
    EXPECT_TRUE(Input::backKeyDown());
    // Key repeats from the OS are not new presses.
    script.KeyDown(KeyCode::Escape);
    // The key is still held from the step before, so a second KeyDown without a KeyUp changes
    // nothing.
    Step();
    EXPECT_FALSE(Input::backKeyDown());
}

TEST_F(InputSystemTest, EachAxisAnswersToItsKeys) {
    const struct {
        KeyCode key;
        const char* axis;
        const char* other;
        float sign;
    } cases[] = {
        {KeyCode::RightArrow, "Horizontal", "Vertical", 1},
        {KeyCode::D, "Horizontal", "Vertical", 1},
        {KeyCode::LeftArrow, "Horizontal", "Vertical", -1},
        {KeyCode::A, "Horizontal", "Vertical", -1},
        {KeyCode::UpArrow, "Vertical", "Horizontal", 1},
        {KeyCode::W, "Vertical", "Horizontal", 1},
        {KeyCode::DownArrow, "Vertical", "Horizontal", -1},
        {KeyCode::S, "Vertical", "Horizontal", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.axis + std::string(" ") + EnumName(c.key));
        script.KeyDown(c.key);
        // A whole second is long enough for the eased value to reach its end, so GetAxis equals
        // GetAxisRaw here, and after the release it is back at 0 for the next case.
        Step(1.0f);
        EXPECT_FLOAT_EQ(Input::GetAxisRaw(c.axis), c.sign);
        EXPECT_FLOAT_EQ(Input::GetAxis(c.axis), c.sign);
        EXPECT_FLOAT_EQ(Input::GetAxis(c.other), 0);
        script.KeyUp(c.key);
        Step(1.0f);
        EXPECT_FLOAT_EQ(Input::GetAxis(c.axis), 0);
    }
}

TEST_F(InputSystemTest, AxesEaseTowardTheKeysAndSnapOnReversal) {
    script.KeyDown(KeyCode::D);
    // The value climbs 3 per second, so 0.3 for each 0.1 step; the fourth step would give 1.2 and
    // is held at 1.
    const float rising[] = {0.3f, 0.6f, 0.9f, 1.0f, 1.0f};
    for (float expected : rising) {
        Step(0.1f);
        EXPECT_NEAR(Input::GetAxis("Horizontal"), expected, 1e-5f);
        EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 1);
    }
    // Both directions held cancel out; the value falls back.
    script.KeyDown(KeyCode::LeftArrow);
    // Raw input is 1 - 1 = 0, so the value eases from 1.0 to 0.7 and does not drop at once.
    Step(0.1f);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 0);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.7f, 1e-5f);
    // Only the opposite direction: jump to 0 first, then move on.
    script.KeyUp(KeyCode::D);
    // The value was 0.7 and the target is now -1: it snaps to 0 and then moves 0.3. Without the
    // snap it would read 0.4.
    Step(0.1f);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), -0.3f, 1e-5f);
    script.KeyUp(KeyCode::LeftArrow);
    // Half a step moves 0.15, so two of them take -0.3 to exactly 0.
    Step(0.05f);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), -0.15f, 1e-5f);
    Step(0.05f);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0, 1e-5f);
}

TEST_F(InputSystemTest, AxesCountRealTimeAndGoOnWhilePaused) {
    engine.time().timeScale = 0;
    script.KeyDown(KeyCode::W);
    // Scaled time stands still at timeScale 0, yet 0.2 of real time at 3 per second gives 0.6.
    Step(0.2f);
    EXPECT_NEAR(Input::GetAxis("Vertical"), 0.6f, 1e-5f);
}

TEST_F(InputSystemTest, AnUnknownAxisReadsZeroAndIsReportedOnce) {
    LogCapture log;
    EXPECT_EQ(Input::GetAxis("Jump"), 0);
    EXPECT_EQ(Input::GetAxisRaw("Jump"), 0);
    // Two failed queries, one log entry: a query made every frame must not flood the log.
    EXPECT_EQ(log.Count(LogLevel::Error, "Input axis Jump is not defined"), 1u);
    // Defining the axis after the failed queries must still take effect; the earlier report must
    // not leave the name stuck at 0.
    input.DefineAxis({"Jump", {KeyCode::Space}, {}, 0, 0, false});
    script.KeyDown(KeyCode::Space);
    Step();
    EXPECT_EQ(Input::GetAxis("Jump"), 1) << "no sensitivity: instant";
}

TEST_F(InputSystemTest, ScriptedFramesArriveOneInputStepAtATime) {
    script.HoldKey(KeyCode::Space, 3).NextFrame().KeyDown(KeyCode::Return);
    // Three frames hold Space, the fourth releases it and the fifth presses Return. Each Step
    // takes one of them.
    EXPECT_EQ(script.pendingFrames(), 5u);
    const bool held[] = {true, true, true, false, false};
    const bool returnDown[] = {false, false, false, false, true};
    for (int i = 0; i < 5; ++i) {
        Step();
        EXPECT_EQ(Input::GetKey(KeyCode::Space), held[i]) << "frame " << i;
        EXPECT_EQ(Input::GetKeyDown(KeyCode::Return), returnDown[i]) << "frame " << i;
    }
    EXPECT_TRUE(script.finished());
}

TEST_F(InputSystemTest, ThePrimaryPointerIsTheMouseOrTheFirstTouch) {
    // A reference, so each Step updates what the checks below read.
    const PointerState& p = input.primaryPointer();
    script.PointerDown({10, 20});
    Step();
    EXPECT_TRUE(p.wentDown && p.held && !p.wentUp);
    EXPECT_EQ(p.id, -1);
    EXPECT_EQ(Input::pointerPosition(), Vector2(10, 20));
    script.PointerMove({15, 25});
    Step();
    EXPECT_TRUE(p.held && !p.wentDown);
    // Movement since the previous step: (15, 25) - (10, 20).
    EXPECT_EQ(p.delta, Vector2(5, 5));
    script.PointerUp({15, 25});
    Step();
    EXPECT_TRUE(p.wentUp && !p.held);

    // A first finger takes the role; a second one does not, not even after the first lifts.
    script.TouchDown(7, {100, 100}).TouchDown(8, {300, 300});
    Step();
    EXPECT_EQ(p.id, 7);
    EXPECT_TRUE(p.wentDown && p.held);
    // Both fingers are counted, although the pointer follows just the first.
    EXPECT_EQ(Input::touchCount(), 2);
    script.TouchUp(7, {110, 100});
    Step();
    EXPECT_TRUE(p.wentUp && !p.held);
    // The lift carries a position of its own, and the pointer takes it though no move came before.
    EXPECT_EQ(p.position, Vector2(110, 100));
    script.TouchMove(8, {320, 300});
    Step();
    // Finger 8 is still down and moving, but it does not inherit the role from finger 7.
    EXPECT_FALSE(p.held || p.wentDown || p.wentUp);
    script.TouchUp(8, {320, 300});
    // The argument is a frame time of 2, not two frames.
    Step(2);
    // All fingers up: the next finger is the first touch again.
    script.TouchDown(9, {50, 60});
    Step();
    EXPECT_EQ(p.id, 9);
    EXPECT_TRUE(p.wentDown);
    EXPECT_TRUE(Input::pointerDown());
}

TEST_F(InputSystemTest, LosingFocusReleasesEverything) {
    script.KeyDown(KeyCode::D).PointerDown({5, 5}).TouchDown(1, {5, 5});
    Step();
    // Called on the service directly, not through the script; the releases show up as ordinary up
    // edges in the next step.
    input.ReleaseAll();
    Step();
    EXPECT_FALSE(Input::GetKey(KeyCode::D));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::D));
    EXPECT_FALSE(Input::pointerHeld());
    EXPECT_TRUE(Input::pointerUp());
}

TEST_F(InputSystemTest, ThePlatformPumpFeedsTheNextInputStep) {
    // An event pump outside the frame calls the sink between frames.
    InputSink& sink = input;
    sink.KeyDown(KeyCode::Escape);
    EXPECT_FALSE(Input::backKeyDown()) << "not before the input step";
    Step();
    EXPECT_TRUE(Input::backKeyDown());
    // Turns a y counted from the top into one counted from the bottom: 600 - 100 = 500, with x
    // unchanged.
    EXPECT_EQ(InputSink::FromTopLeft(10, 100, 600), Vector2(10, 500));
}

TEST_F(InputSystemTest, TheScreenSizeFollowsResizesAndDefaultsWithoutInput) {
    // No size has been set yet, so this is the default width.
    EXPECT_EQ(Screen::width(), 1920);
    script.Resize(1280, 720);
    Step();
    EXPECT_EQ(Screen::width(), 1280);
    EXPECT_EQ(Screen::height(), 720);
}

// A window as the engine's screen: real or headless, with the sizes it was asked for.
class FakeScreen : public ScreenSurface {
  public:
    FakeScreen(Vector2Int size, bool headless) : size_(size), headless_(headless) {}
    Vector2Int size() const override { return size_; }
    void Resize(int32_t w, int32_t h) override {
        // Counting here and not in PlayerResizes lets a test tell a size the engine asked for from
        // one the window took by itself.
        size_ = {w, h};
        ++resizes;
    }
    bool headless() const override { return headless_; }
    void PlayerResizes(Vector2Int size) { size_ = size; }

    int resizes = 0;

  private:
    Vector2Int size_;
    bool headless_;
};

TEST_F(InputSystemTest, TheScreenSizeIsTheScreenSurfacesAndAScriptedResizeResizesOnlyAHeadlessOne) {
    // Headless comes first, so the service already remembers 320 x 200 when the second window must
    // report its own 640 x 480.
    for (bool headless : {true, false}) {
        SCOPED_TRACE(headless ? "headless" : "a real window");
        FakeScreen window({640, 480}, headless);
        engine.SetScreen(&window);
        EXPECT_EQ(input.screenSize(), Vector2Int(640, 480)) << "the window's, not the last one set";
        window.PlayerResizes({800, 500});
        EXPECT_EQ(Screen::width(), 800) << "a resized window is read at once";

        script.Resize(320, 200);
        Step();
        // The headless screen is resized once, to 320 x 200; the real window is left at the
        // player's 800 x 500.
        EXPECT_EQ(window.resizes, headless ? 1 : 0);
        const Vector2Int expected = headless ? Vector2Int(320, 200) : Vector2Int(800, 500);
        EXPECT_EQ(window.size(), expected);
        EXPECT_EQ(Vector2Int(Screen::width(), Screen::height()), expected);

        // Once the renderer lets the window go, the size it had stays.
        engine.SetScreen(nullptr);
        EXPECT_EQ(input.screenSize(), expected);
    }
}

TEST(InputWithoutSystem, TheScreenSizeIsTheScreenSurfacesWithoutAnInputService) {
    Engine engine;
    FakeScreen window({300, 200}, true);
    engine.SetScreen(&window);
    EXPECT_EQ(Screen::width(), 300);
    EXPECT_EQ(Screen::height(), 200);
    // The window is declared after the engine and destroyed before it, so the engine must drop its
    // pointer first.
    engine.SetScreen(nullptr);
}

TEST(InputWithoutSystem, EveryQueryAnswersNothingPressed) {
    Engine engine;
    EXPECT_FALSE(Input::backKeyDown());
    EXPECT_FALSE(Input::pointerHeld());
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0);
    // With neither an input service nor a screen surface, the size falls back to 1920 x 1080.
    EXPECT_EQ(Screen::width(), 1920);
    EXPECT_EQ(Screen::height(), 1080);
}

}  // namespace
}  // namespace platform
