// The small behaviours: snapshot files and their names, the frame counter,
// self-destruct timing, the random activator, leaving the game and the
// rate-us address, and the ray caster that never hits.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/app/Application.h"
#include "platform/app/DataFolder.h"
#include "platform/core/Log.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderTexture.h"
#include "platform/scene/Engine.h"
#include "platform/ui/UISystem.h"
#include "support/Prefs.h"
#include "utils/ExitGame.h"
#include "utils/FPSCounter.h"
#include "utils/OpenURL.h"
#include "utils/PhysicsRaycasterHelper.h"
#include "utils/RandomObjectActivator.h"
#include "utils/SelfDestruct.h"
#include "utils/Snapshot.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

// ---- Snapshot

class SnapshotTest : public ::testing::Test {
  protected:
    // Declared before the engine, so it is destroyed after it: the folder still exists while the
    // engine shuts down.
    testing_support::TempDir dir;
    Engine engine;
    Camera* camera = nullptr;
    Game::Snapshot* snapshot = nullptr;

    // Points the data folder at the temporary directory before anything is captured, so files land
    // there and a test starts with no snapshots present.
    void SetUp() override {
        DataFolder::SetOverride(dir.path().string());
        camera = engine.CreateObject("Camera")->AddComponent<Camera>();
        SceneObject* o = engine.CreateObject("Snapshot");
        // The snapshot object starts inactive, which is also the state a finished capture must
        // return it to.
        o->SetActive(false);
        snapshot = o->AddComponent<Game::Snapshot>();
        snapshot->snapshotCamera = camera;
        // Width and height differ, so swapping them would show in the image header checked below.
        snapshot->resolution = {64, 32};
    }
    // The override is static and outlives the fixture, so it is reset here to keep later tests
    // from using a deleted folder.
    void TearDown() override { DataFolder::SetOverride(""); }

    // The stream is a temporary and closes at the end of the statement, so the content is on disk
    // when the test goes on.
    void Touch(const std::string& name) { std::ofstream(dir.File(name)) << "kept"; }
    // Binary mode keeps the image bytes unchanged. A file that does not exist reads as an empty
    // string.
    std::string Read(const std::string& name) {
        std::ifstream in(dir.File(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Capture only starts the work; the file is expected once the step has ended the frame.
    void CaptureOnce() {
        snapshot->Capture();
        engine.Step(1.0f / 60);
    }
    // The capture gave everything back: the main view is the camera's again.
    void ExpectCleanedUp() {
        EXPECT_EQ(camera->targetTexture(), nullptr);
        EXPECT_FALSE(snapshot->sceneObject()->activeSelf());
        // Temporary textures may stay listed for reuse, but none may still be in use, or repeated
        // captures would keep taking new ones.
        for (RenderTexture* t : RenderTexture::Temporaries()) EXPECT_FALSE(t->inUse());
    }
};

TEST_F(SnapshotTest, CapturesWriteTheLowestFreeNameAndGiveTheCameraBack) {
    CaptureOnce();
    EXPECT_TRUE(fs::exists(dir.File("snapshot.png")));
    ExpectCleanedUp();
    CaptureOnce();
    CaptureOnce();
    // The first file has no number and the numbering starts at 0, so three captures give snapshot,
    // snapshot0 and snapshot1.
    EXPECT_TRUE(fs::exists(dir.File("snapshot0.png")));
    EXPECT_TRUE(fs::exists(dir.File("snapshot1.png")));
    // A PNG of the asked size.
    const std::string png = Read("snapshot1.png");
    // A PNG starts with an 8-byte signature, then a 4-byte length and the 4-byte chunk type. The
    // width follows in bytes 16 to 19 and the height in 20 to 23, so 24 bytes are needed. Both are
    // big-endian, which puts the low byte last, at 19 and 23; sizes up to 255 fit in it.
    ASSERT_GE(png.size(), 24u);
    EXPECT_EQ(png.substr(1, 3), "PNG");
    EXPECT_EQ(uint8_t(png[19]), 64);
    EXPECT_EQ(uint8_t(png[23]), 32);
    ExpectCleanedUp();
}

TEST_F(SnapshotTest, FileNamesTakeTheLowestFreeNumber) {
    // Gaps are filled first: with snapshot and snapshot1 present the next name is snapshot0, not
    // snapshot2. If the plain name is free it wins, even when a numbered file exists.
    const struct {
        std::vector<const char*> present;
        const char* next;
    } cases[] = {
        {{}, "snapshot.png"},
        {{"snapshot.png"}, "snapshot0.png"},
        {{"snapshot.png", "snapshot1.png"}, "snapshot0.png"},
        {{"snapshot.png", "snapshot0.png", "snapshot1.png"}, "snapshot2.png"},
        // The number is appended to the name chosen so far.
        {{"snapshot.png", "snapshot0.png", "snapshot1.png", "snapshot2.png"}, "snapshot3.png"},
        {{"snapshot0.png"}, "snapshot.png"},
    };
    for (const auto& c : cases) {
        // A new folder per case keeps the files of one case from affecting the next.
        testing_support::TempDir folder;
        for (const char* name : c.present) std::ofstream(folder.File(name)) << "x";
        EXPECT_EQ(Game::Snapshot::NextFileName(folder.path().string()), folder.File(c.next))
            << c.next;
    }
}

TEST_F(SnapshotTest, AnExistingFileIsNeverReplaced) {
    // The two files leave a gap at 0, where the capture has to go without touching either of them.
    Touch("snapshot.png");
    Touch("snapshot1.png");
    CaptureOnce();
    EXPECT_EQ(Read("snapshot.png"), "kept");
    EXPECT_EQ(Read("snapshot1.png"), "kept");
    EXPECT_NE(Read("snapshot0.png"), "kept");

    // A name that is taken by the time the file is created: the next one is used.
    std::string error;
    testing_support::TempDir folder;
    const std::string first = Game::Snapshot::NextFileName(folder.path().string());
    std::ofstream(first) << "raced";
    // The function takes raw bytes and does not need a valid image. It returns the path it wrote,
    // which lets the test see which name was chosen.
    EXPECT_EQ(Game::Snapshot::WriteNewSnapshot(folder.path().string(), {1, 2, 3}, error),
              folder.File("snapshot0.png"));
    std::ifstream in(first);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "raced");
}

TEST_F(SnapshotTest, AFailedWriteIsLoggedAndStillGivesTheCameraBack) {
    // A data folder below a plain file cannot hold files, not even for root.
    Touch("plain");
    DataFolder::SetOverride(dir.File("plain/data"));
    LogCapture log;
    CaptureOnce();
    // A failure gives a single error, whose text includes the folder so that the cause can be
    // traced.
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains("could not be written"));
    EXPECT_TRUE(log.Contains("plain/data"));
    ExpectCleanedUp();
    // The next capture works again once the folder can be written.
    DataFolder::SetOverride(dir.path().string());
    CaptureOnce();
    EXPECT_TRUE(fs::exists(dir.File("snapshot.png")));
}

TEST_F(SnapshotTest, OverlappingCapturesBothFinishAndDeactivationCleansUp) {
    snapshot->Capture();
    // The second request must not cancel the first or share its file: one step has to produce two
    // files and leave the camera, the textures and the object as they were.
    snapshot->Capture();  // before the first one's frame ended
    engine.Step(1.0f / 60);
    EXPECT_TRUE(fs::exists(dir.File("snapshot.png")));
    EXPECT_TRUE(fs::exists(dir.File("snapshot0.png")));
    ExpectCleanedUp();

    snapshot->Capture();
    // Deactivation drops the pending capture, so the following step writes no file. What the
    // capture had borrowed must be returned here too, since its normal end is never reached.
    snapshot->sceneObject()->SetActive(false);  // cut short before its frame ended
    engine.Step(1.0f / 60);
    EXPECT_FALSE(fs::exists(dir.File("snapshot1.png")));
    ExpectCleanedUp();
}

TEST_F(SnapshotTest, NoCameraNoCapture) {
    snapshot->snapshotCamera = Ref<Camera>();
    CaptureOnce();
    EXPECT_FALSE(fs::exists(dir.File("snapshot.png")));
    // The early way out must also leave the object inactive, as a finished capture does.
    EXPECT_FALSE(snapshot->sceneObject()->activeSelf());
}

// ---- Frame counter

TEST(FPSCounterTest, CountsHalfSecondPeriodsFromThePreviousPeriodEnd) {
    Engine engine;
    SceneObject* o = engine.CreateObject("FPS");
    auto* counter = o->AddComponent<ZAROZURIV::Utils::FPSCounter>();
    // Until the first period has ended there is no measurement, and the text shows zero.
    EXPECT_EQ(counter->Text(), "0 FPS");
    // 31 frames in the first half second: the 31st passes the period's end.
    for (int i = 0; i < 31; ++i) engine.Step(1.0f / 59);
    // The rate is the frame count divided by the period length: 31 / 0.5 = 62.
    EXPECT_EQ(counter->m_CurrentFps, 62);
    EXPECT_EQ(counter->Text(), "62 FPS");
    EXPECT_EQ(counter->lableStyle.fontSize, 16);
    EXPECT_TRUE(counter->lableStyle.bold && counter->lableStyle.italic);
    // The next period ends 0.5 s after the previous end, not after the last frame.
    const float end = counter->m_FpsNextPeriod;
    engine.Step(0.7f);  // one long frame covers the rest of the period
    // One frame in a period of 0.5 s gives 1 / 0.5 = 2, although the frame itself took 0.7 s.
    EXPECT_EQ(counter->m_CurrentFps, 2);
    EXPECT_FLOAT_EQ(counter->m_FpsNextPeriod, end + 0.5f);
    // It survives scene loads.
    EXPECT_EQ(o->scene(), &engine.scenes().persistentScene());
}

// ---- Self-destruct and the random activator

TEST(SelfDestructTest, DestroysAfterItsDelayOrWhenAsked) {
    Engine engine;
    // Builds the object outside the engine and sets its fields before Place brings it in. On an
    // object already active in the engine, activation would come before playOnActivation and the
    // delay were set.
    auto make = [&](bool play, float delay) {
        auto o = std::make_unique<SceneObject>("Effect");
        auto* d = o->AddComponent<SelfDestruct>();
        d->playOnActivation = play;
        d->_delay = delay;
        return Ref<SceneObject>(engine.Place(std::move(o)));
    };
    Ref<SceneObject> timed = make(true, 0.5f);
    Ref<SceneObject> waiting = make(false, 0.5f);
    // The two steps of 0.3 s fall on either side of the 0.5 s delay: still alive at 0.3, gone at
    // 0.6.
    engine.Step(0.3f);
    EXPECT_TRUE(timed);
    engine.Step(0.3f);
    EXPECT_FALSE(timed);
    engine.Step(2.0f);
    ASSERT_TRUE(waiting);  // not played on activation: it waits for Descruct
    // The delay runs from this call and not from activation, which was 2.6 s ago; otherwise the
    // object would vanish in the next step.
    waiting->GetComponent<SelfDestruct>()->Descruct();
    engine.Step(0.3f);
    EXPECT_TRUE(waiting);
    engine.Step(0.3f);
    EXPECT_FALSE(waiting);

    Ref<SceneObject> hidden = make(false, 1);
    // Only deactivates the object; it stays valid and can still be destroyed by the call below.
    hidden->GetComponent<SelfDestruct>()->Disable();
    EXPECT_FALSE(hidden->activeSelf());
    // Destroys without waiting for the delay of 1 s: a step of 0.01 s is enough, even though the
    // object is inactive.
    hidden->GetComponent<SelfDestruct>()->Dump();
    engine.Step(0.01f);
    EXPECT_FALSE(hidden);
}

TEST(RandomObjectActivatorTest, PicksAmongItsObjectsAndEmptyDoesNothing) {
    Engine engine;
    auto* activator = engine.CreateObject("Activator")->AddComponent<RandomObjectActivator>();
    // An empty list must be checked before an index is drawn, since there is no valid one to draw.
    activator->EnableRandom();  // no objects: nothing happens
    activator->DisableRandom();
    activator->DisableAll();
    std::vector<SceneObject*> objects;
    for (int i = 0; i < 3; ++i) {
        objects.push_back(engine.CreateObject("Hint"));
        activator->objects.push_back(Ref<SceneObject>(objects.back()));
    }
    activator->DisableAll();
    for (SceneObject* o : objects) EXPECT_FALSE(o->activeSelf());
    std::vector<int> enabled(3);
    for (int round = 0; round < 60; ++round) {
        // Switches the previous round's pick off again, so that exactly one active object shows
        // this round's choice.
        activator->DisableAll();
        activator->EnableRandom();
        int on = 0;
        for (int i = 0; i < 3; ++i)
            if (objects[size_t(i)]->activeSelf()) ++on, ++enabled[size_t(i)];
        EXPECT_EQ(on, 1);
    }
    // With even picks, the chance that one of three is missed in 60 rounds is about 3 * (2/3)^60,
    // less than one in a billion, so the test needs no fixed seed.
    for (int count : enabled) EXPECT_GT(count, 0);  // each may be picked
    // Destroys the object at once, while the activator's list still has its entry. That reference
    // is now empty, and picks that land on it must not touch the object.
    engine.DestroyNow(objects[1]);
    for (int round = 0; round < 20; ++round) activator->EnableRandom();  // a gone one is skipped
    activator->DisableRandom();
}

// ---- Leaving the game and opening addresses

class LeavingTest : public ::testing::Test {
  protected:
    Engine engine;
    std::vector<std::vector<std::string>> opened;
    void SetUp() override {
        // Replaces the real launcher with one that records its arguments and reports success, so
        // no browser opens during the tests.
        Application::SetLauncher([this](const std::vector<std::string>& argv, std::string&) {
            opened.push_back(argv);
            return true;
        });
    }
    // The launcher is static and its lambda holds a pointer to this fixture, so it has to be
    // removed before the fixture is destroyed.
    void TearDown() override { Application::SetLauncher(nullptr); }
};

TEST_F(LeavingTest, ExitQuitsAtOnceAndTheBackKeyQuits) {
    auto* exit =
        engine.CreateObject("Exit")->AddComponent<ZAROZURIV::Utils::MiniComponents::ExitGame>();
    // No step follows before the check: the request has to be made within the call itself.
    exit->Exit();
    EXPECT_TRUE(Application::quitRequested());
}

TEST_F(LeavingTest, TheBackKeyQuits) {
    ScriptedInput& script = InputSystem::Install(engine).scripted();
    engine.CreateObject("Quit")->AddComponent<Quit>();
    // A frame without the key shows that the component does not quit merely by being present.
    engine.Step(0.1f);
    EXPECT_FALSE(Application::quitRequested());
    // The back key is delivered as Escape, so the same key code serves the desktop and the phone.
    script.KeyDown(KeyCode::Escape).NextFrame();
    engine.Step(0.1f);
    EXPECT_TRUE(Application::quitRequested());
}

TEST_F(LeavingTest, RateUsOpensTheStorePageOfThisGame) {
    auto* url = engine.CreateObject("Links")->AddComponent<OpenURL>();
    url->RateUs();
    url->LoadURL("https://example.org/horses");
    ASSERT_EQ(opened.size(), 2u);
    // Only the last argument is compared, because the ones before it belong to the launcher's
    // command.
    EXPECT_EQ(opened[0].back(),
              "https://play.google.com/store/apps/details?id=com.horsegame.horseshow");
    EXPECT_EQ(opened[1].back(), "https://example.org/horses");
    LogCapture log;
    url->LoadURL("javascript:alert(1)");  // refused by the platform
    // The count is still 2, so the refused address never reached the launcher.
    EXPECT_EQ(opened.size(), 2u);
}

TEST(PhysicsRaycasterHelperTest, NeverReportsAHitWhereThePlatformCasterWould) {
    Engine engine;
    ui::UISystem& ui = ui::UISystem::Install(engine);
    SceneObject* target = engine.CreateObject("Horse");
    // This picker reports the same object for any pointer position, so a caster that consults it
    // has a hit.
    ui.SetWorldPicker(
        [target](const ui::PointerRaycaster&, Vector2, int32_t, ui::RaycastResult& hit) {
            hit.object = target;
            return true;
        });
    auto* plain = engine.CreateObject("Plain")->AddComponent<ui::PhysicsRaycaster>();
    auto* helper = engine.CreateObject("Helper")->AddComponent<Game::PhysicsRaycasterHelper>();
    std::vector<ui::RaycastResult> results;
    // The plain caster goes first to prove that the picker works; without its hit, the helper
    // finding nothing would show nothing.
    plain->Raycast(ui::PointerEventData{}, results);
    EXPECT_EQ(results.size(), 1u);
    // The result list is reused on purpose: the size staying at 1 shows that the helper neither
    // adds a hit nor clears those found by others.
    helper->Raycast(ui::PointerEventData{}, results);
    EXPECT_EQ(results.size(), 1u);  // nothing added
}

}  // namespace
