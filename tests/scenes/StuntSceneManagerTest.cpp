// The game's scene loader: a load holds its screen for the fixed time and
// reports time-based progress; fake loads switch staged objects; requests
// during a load, unknown scenes, failed loads and bad screen indices.
#include <cmath>

#include "LoaderFixture.h"
#include "platform/audio/AudioSystem.h"
#include "platform/input/InputSystem.h"
#include "platform/time/Time.h"
#include "scenes/BackKeyEvent.h"

namespace scenes_test {
namespace {

// A button's loader prepares the load: it hands its loadingIndex and target to the manager and
// brings the screen up, and the screen's own loader then sets the load going. The test follows
// that chain from one LoadWash call to the switch to scene 3.
TEST_F(LoaderTest, ALoadHoldsItsScreenForTheFixedTimeAndReportsWholePercents) {
    // Audio is paused and time stopped beforehand so that the two checks after LoadWash mean
    // something: nothing else in the test turns them back on, so the load has to do it.
    AudioListener::pause(true);
    Time::timeScale(0);
    StuntSceneLoader* button = engine.CreateObject("Button")->AddComponent<StuntSceneLoader>();
    button->loadingIndex = 1;
    button->LoadWash();
    EXPECT_EQ(m->sceneToLoad, SceneType::Grooming);
    EXPECT_EQ(m->currentLoadingIndex, 1);
    // The screen came up and its own loader started the prepared load.
    EXPECT_TRUE(m->IsLoading());
    EXPECT_TRUE(Shown(screen1));
    EXPECT_FALSE(Shown(screen0));
    EXPECT_FALSE(AudioListener::pause());
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(events, std::vector<std::string>{"start"});

    // The platform has the scene ready after one frame; it still waits.
    Run(4.9f);
    // 4.9 of the five seconds have passed, so the menu must still be the active scene although the
    // new one has long been ready.
    EXPECT_EQ(ActiveIndex(), 0);
    EXPECT_TRUE(Shown(screen1));
    const float rest = RunUntilIdle();
    // Together with the 4.9 seconds already run, this puts the end of the load before 5.1 seconds.
    EXPECT_LT(rest, 0.2f);
    EXPECT_EQ(ActiveIndex(), 3);
    EXPECT_NE(engine.FindObject("GroomingOnly"), nullptr);
    EXPECT_EQ(engine.FindObject("MenuOnly"), nullptr);
    EXPECT_FALSE(Shown(screen0));
    EXPECT_FALSE(Shown(screen1));
    EXPECT_EQ(events, (std::vector<std::string>{"start", "finished"}));

    // Whole steps, never falling, "100" reached before the finish.
    ASSERT_GE(textsAtFinish, 1u);
    // The assertion above comes first because with no text reported the index would fall before
    // the start of the list.
    EXPECT_EQ(texts[textsAtFinish - 1], "100");
    // Starting at -1 lets a first text of "0" pass the check that the numbers never fall.
    int previous = -1;
    for (const std::string& t : texts) {
        const int v = std::stoi(t);
        // stoi alone would accept "07" or "42%"; turning the number back into text and comparing
        // proves that the text is the bare number.
        EXPECT_EQ(std::to_string(v), t);
        EXPECT_GE(v, previous);
        previous = v;
    }
    // About 300 texts in five seconds is sixty a second, so the text is reported steadily through
    // the wait and not just when the number changes, which would give at most 101.
    EXPECT_NEAR(float(texts.size()), 300.0f, 3.0f);
}

TEST_F(LoaderTest, ProgressTextRoundsHalvesToEvenAndStaysWithinZeroToHundred) {
    // The eighths are exact in binary, so they land on true halves: 0.125 gives 12.5 and goes down
    // to the even 12, 0.375 gives 37.5 and goes up to 38, 0.625 gives 62.5 and goes down to 62.
    // Values outside zero to one are clamped, and NaN reads as "0".
    const std::vector<std::pair<float, std::string>> cases = {
        {0.0f, "0"},   {0.125f, "12"}, {0.375f, "38"}, {0.625f, "62"}, {0.999f, "100"},
        {1.0f, "100"}, {1.5f, "100"},  {-0.2f, "0"},   {NAN, "0"},
    };
    for (const auto& [p, text] : cases) EXPECT_EQ(StuntSceneManager::ProgressText(p), text) << p;
}

struct DuringLoad {
    // Becomes part of the generated test's name, so it has to be unique and made of letters and
    // digits only.
    const char* name;
    bool fake;  // the running load is a fake one
    // Receives the manager and the very loader that started the running load, so a request can
    // come from either side.
    std::function<void(StuntSceneManager&, StuntSceneLoader&)> request;
};
class RequestsWhileALoadRuns : public LoaderTest,
                               public ::testing::WithParamInterface<DuringLoad> {};

// Starts a real or a fake load, sends the request halfway through it, and checks that the end
// time, the events and the active scene are those of the first load alone.
TEST_P(RequestsWhileALoadRuns, AreIgnored) {
    const DuringLoad& c = GetParam();
    SceneObject* staged = engine.CreateObject("Staged");
    staged->SetActive(false);
    int shown = 0;
    // Counts how often the staged object is switched on, which a check of its final state could
    // not tell: a second fake load would leave it just as active.
    staged->AddComponent<SceneObjectEvents>()->onEnableEvent.AddListener(this,
                                                                         [&shown] { ++shown; });
    StuntSceneLoader* loader = engine.CreateObject("Loader")->AddComponent<StuntSceneLoader>();
    loader->objsToLoad = {Ref<SceneObject>(staged)};
    if (c.fake)
        loader->LoadObjectsWithFakeLoading();
    else
        loader->LoadFeed();
    ASSERT_TRUE(m->IsLoading());
    // Half of the five seconds. A request that restarted the clock would leave five seconds to go
    // instead of the 2.5 expected below.
    Run(2.5f);
    c.request(*m, *loader);
    EXPECT_EQ(events, std::vector<std::string>{"start"});
    // The first load ends on its own time, with its own target.
    EXPECT_NEAR(RunUntilIdle(), 2.5f, 0.1f);
    EXPECT_EQ(events, (std::vector<std::string>{"start", "finished"}));
    // A fake load never changes the scene, so the menu at 0 stays; LoadFeed ends in scene 1.
    EXPECT_EQ(ActiveIndex(), c.fake ? 0 : 1);
    if (c.fake) {
        EXPECT_EQ(shown, 1);
    }
    // Longer than a whole load, so a request that had been queued instead of dropped would start,
    // finish and show up as extra events or another active scene.
    Run(6);
    EXPECT_FALSE(m->IsLoading());
    EXPECT_EQ(events.size(), 2u);
    EXPECT_EQ(ActiveIndex(), c.fake ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(
    Loader, RequestsWhileALoadRuns,
    ::testing::Values(
        DuringLoad{"LoadScene3", false, [](auto& m, auto&) { m.LoadScene(3); }},
        DuringLoad{"NamedLoad", false, [](auto&, auto& l) { l.LoadTreat(); }},
        DuringLoad{"BackToMenu", false, [](auto&, auto& l) { l.LoadMainMenu(); }},
        DuringLoad{"FakeLoad", false, [](auto&, auto& l) { l.LoadObjectsWithFakeLoading(); }},
        DuringLoad{"LoadObjects", false, [](auto& m, auto&) { m.LoadObjects(); }},
        DuringLoad{"ScreenReshownInFakeLoad", true,
                   [](auto& m, auto&) { m.ShowLoadingScreen(true); }},
        DuringLoad{"RealLoadInFakeLoad", true, [](auto& m, auto&) { m.LoadScene(2); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LoaderTest, ShowLoadingScreenShowsTheCurrentScreenWhateverItsArgument) {
    // Without the screens' own loaders, showing starts nothing.
    for (auto& s : m->loadingScreens) s->GetComponent<SceneObjectEvents>()->enabled(false);
    // Within each round the index goes from 0 to 1, so the second call also has to hide the screen
    // the first one showed. Passing false must show the screen just as true does.
    for (bool argument : {true, false}) {
        m->currentLoadingIndex = 0;
        m->ShowLoadingScreen(argument);
        EXPECT_TRUE(Shown(screen0));
        m->currentLoadingIndex = 1;
        m->ShowLoadingScreen(argument);
        EXPECT_FALSE(Shown(screen0));
        EXPECT_TRUE(Shown(screen1));
        EXPECT_FALSE(m->IsLoading());
    }
}

TEST_F(LoaderTest, AFakeLoadSwitchesTheStagedObjectsBehindTheScreen) {
    // Empty lists: the screen stays up for the fixed time, then both events.
    m->LoadObjects();
    EXPECT_TRUE(Shown(screen0));
    EXPECT_EQ(events, std::vector<std::string>{"start"});
    const float t = RunUntilIdle();
    // With nothing to switch and no scene to load, the fixed time alone decides how long this
    // lasts.
    EXPECT_NEAR(t, 5.0f, 0.05f);
    EXPECT_EQ(events, (std::vector<std::string>{"start", "finished"}));
    EXPECT_FALSE(Shown(screen0));
    EXPECT_EQ(ActiveIndex(), 0);

    // With staged objects, through a loader: hidden at the start, shown at the end.
    SceneObject* before = engine.CreateObject("Before");
    SceneObject* after = engine.CreateObject("After");
    after->SetActive(false);
    SceneObject* gone = engine.CreateObject("Gone");
    StuntSceneLoader* loader = engine.CreateObject("Loader")->AddComponent<StuntSceneLoader>();
    loader->loadingIndex = 1;
    loader->objsToDeLoad = {Ref<SceneObject>(before), Ref<SceneObject>(gone)};
    loader->objsToLoad = {Ref<SceneObject>(after), Ref<SceneObject>(gone)};
    // Destroyed after being put in both lists, so each list now ends in a reference to an object
    // that is gone. The load has to pass over it and still switch the others.
    engine.DestroyNow(gone);
    // Drops the pair of events left by the first fake load, so the last check counts this one
    // alone.
    events.clear();
    loader->LoadObjectsWithFakeLoading();
    EXPECT_TRUE(m->IsLoading());
    EXPECT_TRUE(Shown(screen1));
    // The two lists act at different moments: what is to go is hidden at once, while what is to
    // come stays hidden until the load ends.
    EXPECT_FALSE(before->activeSelf());
    EXPECT_FALSE(after->activeSelf());
    Run(4.9f);
    EXPECT_FALSE(after->activeSelf());
    RunUntilIdle();
    EXPECT_TRUE(after->activeSelf());
    EXPECT_FALSE(Shown(screen1));
    EXPECT_EQ(events, (std::vector<std::string>{"start", "finished"}));
}

TEST_F(LoaderTest, AnAdditiveLoadUnloadsTheListedScenesThatAreLoadedAndSkipsTheOthers) {
    ASSERT_TRUE(engine.scenes().LoadSceneNow(1, LoadSceneMode::Additive));
    // The scene that is not loaded stands first, so skipping it must not stop scene 1 after it
    // from being unloaded.
    m->unloadableScenes = {2, 1};  // Treat is not loaded
    m->loadSceneMode = LoadSceneMode::Additive;
    m->LoadScene(3);
    RunUntilIdle();
    EXPECT_FALSE(engine.scenes().IsLoaded(1));
    EXPECT_FALSE(engine.scenes().IsLoaded(2));
    // The menu is in no list, and an additive load leaves such scenes in place.
    EXPECT_TRUE(engine.scenes().IsLoaded(0));
    EXPECT_TRUE(engine.scenes().IsLoaded(3));
    EXPECT_EQ(ActiveIndex(), 3);
}

TEST_F(LoaderTest, BadRequestsLogAndLeaveThePlayerWhereTheyWere) {
    struct Case {
        const char* name;
        std::function<void(StuntSceneManager&)> request;
        // A piece of the message expected in the log, enough to tell that the failure was reported
        // for the right reason.
        const char* logged;
    };
    const std::vector<Case> cases = {
        {"a name not in the scene list", [](auto& m) { m.LoadScene(std::string("Stables")); },
         "'Stables'"},
        {"a loaded scene's name is not enough", [](auto& m) { m.LoadScene(std::string("Menu")); },
         "'Menu'"},
        {"an index past the list", [](auto& m) { m.LoadScene(12); }, "scene 12"},
        {"a scene that cannot be built", [](auto& m) { m.LoadScene(4); }, "no such file"},
        {"a loading screen outside the list",
         [](auto& m) {
             m.currentLoadingIndex = 2;
             m.LoadScene(1);
         },
         "Loading screen 2"},
        {"a fake load with a loading screen outside the list",
         [](auto& m) {
             m.currentLoadingIndex = -1;
             m.LoadObjects();
         },
         "Loading screen -1"},
    };
    // The screens' own loaders would start a load of their own when shown.
    for (auto& s : m->loadingScreens) s->GetComponent<SceneObjectEvents>()->enabled(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        // Put back to a valid screen before each case, because ShowLoadingScreen uses this index
        // and two of the cases set it to 2 or -1.
        m->currentLoadingIndex = 0;
        // Screen 0 is therefore up when the request fails, and the checks below prove that the
        // failure takes it down again instead of leaving the player behind it.
        m->ShowLoadingScreen(false);  // as a button does before the load request
        m->onLoadingStart.RemoveAllListeners();
        // Created after the screen is shown, so it holds only what the request and the frames
        // after it log.
        LogCapture log;
        c.request(*m);
        RunUntilIdle();
        Run(0.1f);
        EXPECT_TRUE(log.Contains(c.logged));
        EXPECT_GE(log.Count(LogLevel::Error), 1u);
        EXPECT_FALSE(m->IsLoading());
        EXPECT_EQ(ActiveIndex(), 0);
        EXPECT_NE(engine.FindObject("MenuOnly"), nullptr);
        EXPECT_FALSE(Shown(screen0));
        EXPECT_FALSE(Shown(screen1));
        // The case that ran last leaves -1 here, and the load after the loop needs a screen that
        // exists.
        m->currentLoadingIndex = 0;
    }
    // And the manager still loads afterwards.
    m->LoadScene(std::string("Feed"));
    RunUntilIdle();
    EXPECT_EQ(ActiveIndex(), 1);
}

TEST_F(LoaderTest, ALoadingTimeOfZeroOrLessEndsAsSoonAsTheSceneIsIn) {
    // NaN is a case of its own because every ordered comparison with it is false, so a test such
    // as "elapsed >= time" would never come true and the load would never end.
    for (float time : {0.0f, -1.0f, NAN}) {
        SCOPED_TRACE(time);
        m->consistentLoadingTime = time;
        texts.clear();
        // Picks a scene other than the active one each round: 0 leads to 1, 1 to 2, and 2 back to
        // 1.
        m->LoadScene(m->GetCurrentSceneIndex() == 1 ? 2 : 1);
        EXPECT_LT(RunUntilIdle(), 0.1f);
        EXPECT_NE(ActiveIndex(), 0);
        ASSERT_FALSE(texts.empty());
        // Even with no time to spread the progress over, the last text is the full value.
        EXPECT_EQ(texts.back(), "100");
    }
}

TEST_F(LoaderTest, TheManagerAndItsScreensSurviveEveryLaterMenuCopy) {
    StuntSceneLoader* button = engine.CreateObject("Button")->AddComponent<StuntSceneLoader>();
    button->LoadFeed();
    RunUntilIdle();
    // Each round loads the menu afresh, and with it another copy of the manager. Two rounds show
    // that copies do not pile up.
    for (int round = 0; round < 2; ++round) {
        // The menu button lives in the scene being left; the back button in the new one.
        StuntSceneLoader* back = engine.CreateObject("Back")->AddComponent<StuntSceneLoader>();
        back->LoadMainMenu();
        RunUntilIdle();
        // Gives the menu's surplus manager a few frames to be destroyed before the next load
        // starts.
        Run(0.1f);
        EXPECT_EQ(ActiveIndex(), 0);
        StuntSceneLoader* go = engine.CreateObject("Go")->AddComponent<StuntSceneLoader>();
        go->LoadTreat();
        RunUntilIdle();
        EXPECT_EQ(ActiveIndex(), 2);
    }
    EXPECT_EQ(StuntSceneManager::Instance(), m);
    EXPECT_EQ(engine.FindAll<StuntSceneManager>().size(), 1u);
    EXPECT_TRUE(screen0);
    EXPECT_TRUE(screen1);
    // The Back and Go loaders went with their scenes, so a higher count would mean that a later
    // copy's screens had stayed behind. Inactive objects are included because the screens are
    // hidden by now.
    EXPECT_EQ(engine.FindAll<StuntSceneLoader>(true).size(), 2u);  // the two screens' own
}

TEST_F(LoaderTest, RestartAndNextLoadFromTheActiveScene) {
    StuntSceneLoader* loader = engine.CreateObject("Loader")->AddComponent<StuntSceneLoader>();
    loader->loadingIndex = 1;
    loader->LoadNextScene();
    EXPECT_TRUE(Shown(screen1));
    RunUntilIdle();
    EXPECT_EQ(ActiveIndex(), 1);
    // The first loader belonged to the menu scene and was destroyed with it, so its pointer must
    // not be used again.
    loader = engine.CreateObject("Loader")->AddComponent<StuntSceneLoader>();
    loader->RestartScene();
    RunUntilIdle();
    // The index is 1 before and after a restart and so proves nothing alone; the vanished Loader
    // object below shows that the scene was really built anew.
    EXPECT_EQ(ActiveIndex(), 1);
    EXPECT_NE(engine.FindObject("FeedOnly"), nullptr);
    EXPECT_EQ(engine.FindObject("Loader"), nullptr);  // the old scene's objects went
}

}  // namespace
}  // namespace scenes_test

namespace scenes_test {
namespace {

// The back key leaves a care scene through the same loader as its menu button.
TEST_F(LoaderTest, TheBackKeyLeavesForTheMenuOncePerPressAndNotDuringALoad) {
    auto& input = InputSystem::Install(engine);
    StuntSceneLoader* go = engine.CreateObject("Go")->AddComponent<StuntSceneLoader>();
    go->LoadFeed();
    RunUntilIdle();
    ASSERT_EQ(ActiveIndex(), 1);
    SceneObject* back = engine.CreateObject("Back");
    auto* loader = back->AddComponent<StuntSceneLoader>();
    int presses = 0;
    back->AddComponent<Game::BackKeyEvent>()->onBackKey.AddListener(loader, [&presses, loader] {
        ++presses;
        loader->LoadMainMenu();
    });
    // Held far longer than the half second run next, so a key that repeated would raise the count
    // above one.
    input.scripted().HoldKey(KeyCode::Escape, 10);
    Run(0.5f);
    EXPECT_EQ(presses, 1);  // held, not repeated
    EXPECT_TRUE(m->IsLoading());
    EXPECT_EQ(m->sceneToLoad, SceneType::MainMenu);
    input.scripted().KeyDown(KeyCode::Escape).KeyUp(KeyCode::Escape);
    Run(0.1f);
    RunUntilIdle();
    EXPECT_EQ(ActiveIndex(), 0);
    // One pair for the trip to Feed and one for the way back: the key press during the load added
    // no third.
    EXPECT_EQ(events, (std::vector<std::string>{"start", "finished", "start", "finished"}));
}

}  // namespace
}  // namespace scenes_test

namespace scenes_test {
namespace {

// A scene-list entry that builds in 40 steps, one a frame under a zero budget.
class SlowJob : public SceneBuildJob {
  public:
    // The counter belongs to the caller and must outlive the job. It adds up the steps of every
    // job given the same counter, while done_ counts this job's alone.
    explicit SlowJob(int* steps) : steps_(steps) {}
    Status Continue(Scene& scene, double, std::string&) override {
        ++*steps_;
        // Calls 1 to 39 only report work in progress; the 40th creates the root object and
        // finishes, so the scene has nothing to be found before its last step.
        if (++done_ < 40) return Status::Working;
        scene.CreateRoot("GroomingOnly");
        return Status::Done;
    }
    float progress() const override { return float(done_) / 40; }

  private:
    int* steps_;
    int done_ = 0;
};

TEST_F(LoaderTest, ASceneBuiltAcrossFramesArrivesAndReportsExactlyAsOneBuiltAtOnce) {
    // The same load twice: built at once, then in slices behind the screen.
    auto load = [&](bool slices, int& steps) {
        std::vector<SceneEntry> list = {{"MainMenu", BuildMenu},
                                        {"Feed", Plain("FeedOnly")},
                                        {"Treat", Plain("TreatOnly")},
                                        {"Grooming", Plain("GroomingOnly")}};
        // Only Grooming gets the job; the other scenes are built the same way in both runs.
        if (slices) list[3].job = [&steps] { return std::make_unique<SlowJob>(&steps); };
        engine.scenes().SetSceneList(std::move(list));
        engine.scenes().buildBudget(0);
        // The first run ends in Grooming, so the second has to return to the menu to start from
        // the same scene.
        if (ActiveIndex() != 0) {
            engine.CreateObject("Back")->AddComponent<StuntSceneLoader>()->LoadMainMenu();
            RunUntilIdle();
        }
        // Cleared after the trip back to the menu, whose events and texts would otherwise appear
        // in the second run only.
        events.clear();
        texts.clear();
        engine.CreateObject("Button")->AddComponent<StuntSceneLoader>()->LoadWash();
        std::string seen;
        int frame = 0;
        // The limit of 600 frames keeps a load that never ends from hanging the test.
        while (m->IsLoading() && frame < 600) {
            engine.Step(kFrame);
            ++frame;
            if (ActiveIndex() == 3) {
                seen += "arrived at frame " + std::to_string(frame) + "\n";
                break;
            }
            // Adds a line for each frame in which the new scene's object can be found too early,
            // so a half-arrived scene in one run makes the two strings differ.
            if (engine.FindObject("GroomingOnly")) seen += "seen before arriving\n";
        }
        RunUntilIdle();
        for (auto& e : events) seen += e + "\n";
        for (auto& t : texts) seen += t + " ";
        return seen;
    };
    int stepsAtOnce = 0, stepsInSlices = 0;
    const std::string atOnce = load(false, stepsAtOnce);
    const std::string inSlices = load(true, stepsInSlices);
    EXPECT_EQ(stepsAtOnce, 0);
    EXPECT_EQ(stepsInSlices, 40);  // one step a frame, all before the gate opened
    EXPECT_EQ(inSlices, atOnce);
    // Two runs that both failed to arrive could still be equal, so the arrival itself is checked
    // as well.
    EXPECT_NE(atOnce.find("arrived at frame"), std::string::npos) << atOnce;
    EXPECT_NE(engine.FindObject("GroomingOnly"), nullptr);
}

}  // namespace
}  // namespace scenes_test
