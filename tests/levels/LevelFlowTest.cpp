// The level flow: set-up of the level scene, the entry costs paid on
// restart and next level, leaving the scene once, and the toolkit's flow
// and level list screen.
#include <gtest/gtest.h>

#include "ads/AdsFixture.h"
#include "events/SceneObjectEvents.h"
#include "levels/EntryCosts.h"
#include "levels/LevelManager.h"
#include "levels/LevelScenes.h"
#include "levels/LevelSelection.h"
#include "levels/LevelUI.h"
#include "platform/ui/Text.h"
#include "scenes/StuntSceneLoader.h"
#include "scenes/StuntSceneManager.h"
#include "show/ShowFixture.h"

namespace show_test {
namespace {

using ZAROZURIV::LevelManagement::EntryCosts;

// SetStats() and Stats() keep the same order, health, love, energy, which is also the order of the
// vectors in the tests, so all three values are compared at once.
class LevelFlow : public ShowScene {
  protected:
    void SetStats(int32_t health, int32_t love, int32_t energy) {
        record->health(health);
        record->love(love);
        record->energy(energy);
    }
    std::vector<int32_t> Stats() const {
        return {record->health(), record->love(), record->energy()};
    }
    // The frame in which an accepted request reloads the scene.
    void Reloaded() {
        // A reload replaces the scene's objects, so the fixture's pointers are looked up again
        // after the step. Using `game` or `manager` from before an accepted request would touch
        // destroyed objects.
        Step();
        Find();
    }
};

// The level must end up as a live object at the root of the scene, with its three jumps known to
// the game and the player's record on the horse. The other tests of this fixture build on that
// state.
TEST_F(LevelFlow, SetUpClonesTheCurrentLevelIntoTheScene) {
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->sceneObject()->parent(), nullptr);
    EXPECT_TRUE(level->sceneObject()->live());
    EXPECT_EQ(game->jumps.size(), 3u);
    EXPECT_EQ(game->horse->horseData.get(), record);
}

TEST_F(LevelFlow, RestartPaysTheEntryCostsInFullOrNotAtAll) {
    struct Case {
        std::vector<int32_t> before;  // health, love, energy; the level costs 10, 10, 20
        bool paid;
    } cases[] = {
        {{10, 10, 20}, true},     // exactly enough: down to 0
        {{100, 100, 19}, false},  // one energy short
        {{9, 100, 100}, false},  {{100, 9, 100}, false}, {{55, 40, 300}, true},
    };
    for (const Case& c : cases) {
        // Restart() belongs to the fixture and gives the row a fresh scene; RestartLevel() further
        // down is the call under test. Without it the refusal panel or a pending reload of the
        // previous row would carry over.
        Restart();
        SetStats(c.before[0], c.before[1], c.before[2]);
        manager->RestartLevel();
        // Either all three costs are taken or none. From 55, 40, 300 the row expects 45, 30, 280;
        // from 100, 100, 19 health and love stay whole although each alone would cover its cost.
        const std::vector<int32_t> after =
            c.paid ? std::vector<int32_t>{c.before[0] - 10, c.before[1] - 10, c.before[2] - 20}
                   : c.before;
        EXPECT_EQ(Stats(), after) << c.before[2];
        EXPECT_EQ(notMet->activeSelf(), !c.paid);
        game->currentScore = 42;  // a mark on this scene's run
        Reloaded();
        // A fresh scene starts at score 0, so a surviving 42 shows that the refused request left
        // the running scene in place.
        EXPECT_EQ(game->currentScore == 0, c.paid) << "the scene reloads only when paid";
    }
}

// Once a request is accepted, further ones are ignored until the scene has been replaced,
// whichever button they come from. From 100 each, one restart leaves 90, 90, 80. After the reload
// the new manager accepts again and takes 20, 15, 30 once, leaving 70, 75, 50.
TEST_F(LevelFlow, ADoubleTapOnRestartOrNextPaysOnce) {
    manager->RestartLevel();
    manager->RestartLevel();
    manager->LoadNextLevel();
    EXPECT_EQ(Stats(), (std::vector<int32_t>{90, 90, 80}));
    // The ignored Next must not move the current level either, or the reload would bring up a
    // round that was not paid for.
    EXPECT_EQ(list->CurrentLevelIndex(), 0);
    Reloaded();
    manager->LoadNextLevel();
    manager->LoadNextLevel();
    manager->RestartLevel();
    EXPECT_EQ(Stats(), (std::vector<int32_t>{70, 75, 50}));  // level 2 costs 20, 15, 30
    EXPECT_EQ(list->CurrentLevelIndex(), 1);
}

TEST_F(LevelFlow, NoEntryIsPaidWhileASceneLoadRuns) {
    // This load is requested and left pending, as no frame is stepped. The costs are affordable,
    // so the running load is what makes both calls refuse.
    ZAROZURIV::LevelManagement::LevelScenes::ToolkitLoadScene(0);
    manager->RestartLevel();
    manager->LoadNextLevel();
    EXPECT_EQ(Stats(), (std::vector<int32_t>{100, 100, 100}));
    EXPECT_EQ(list->CurrentLevelIndex(), 0);
}

TEST_F(LevelFlow, NextLevelPaysTheNextLevelsCostsAndMakesItCurrent) {
    manager->LoadNextLevel();
    // The price is that of the level being entered, 20, 15, 30, and not the 10, 10, 20 of the one
    // being left.
    EXPECT_EQ(Stats(), (std::vector<int32_t>{80, 85, 70}));
    EXPECT_EQ(list->CurrentLevelIndex(), 1);
    Reloaded();
    EXPECT_EQ(list->CurrentLevel(), levels[1]);
    // One energy short of the 40 needed, so the refusal must leave the index on level 2 as well as
    // the statistics untouched.
    SetStats(100, 100, 39);  // level 3 costs 40 energy
    manager->LoadNextLevel();
    EXPECT_TRUE(notMet->activeSelf());
    EXPECT_EQ(list->CurrentLevelIndex(), 1);
    EXPECT_EQ(Stats(), (std::vector<int32_t>{100, 100, 39}));
}

// With the game's loader present (as when the championship was entered from
// the menu), leaving goes behind its first loading screen, whose content
// starts the load when it comes up; a second tap finds that load running.
TEST_F(LevelFlow, WithTheGameLoaderRestartGoesBehindTheLoadingScreenAndPaysOnce) {
    SceneObject* root = engine->CreateObject("SceneManager");
    auto* loader = root->AddComponent<StuntSceneManager>();
    SceneObject* screen = root->AddChild(std::make_unique<SceneObject>("Screen"));
    // The screen is off before its events are wired, so the listener first fires when the loader
    // turns the screen on.
    screen->SetActive(false);
    // The listener keeps a Ref and tests it before use, so it does nothing should the component be
    // gone by the time the screen is enabled.
    Ref<StuntSceneLoader> content(screen->AddComponent<StuntSceneLoader>());
    screen->AddComponent<SceneObjectEvents>()->onEnableEvent.AddListener(content.get(), [content] {
        if (content) content->Load();
    });
    loader->loadingScreens.push_back(Ref<SceneObject>(screen));
    loader->sceneToLoad = SceneType::Feed;  // whatever was entered last
    // Scene and index start on values other than those expected below, so the checks prove that
    // the restart set both itself.
    loader->currentLoadingIndex = 1;

    manager->RestartLevel();
    manager->RestartLevel();
    manager->LoadNextLevel();
    EXPECT_EQ(Stats(), (std::vector<int32_t>{90, 90, 80}));
    EXPECT_TRUE(screen->activeSelf());
    // Turning the screen on has already run its content's Load() within the first call. That
    // running load is what stops the two taps after it from paying.
    EXPECT_TRUE(loader->IsLoading());
    // A restart loads the scene it is in, so the target is the active scene's own index.
    EXPECT_EQ(loader->sceneToLoad, SceneType(engine->scenes().activeSceneIndex()));
    EXPECT_EQ(loader->currentLoadingIndex, 0);
    EXPECT_FALSE(loader->isFakeLoading);
}

// Which loading screen each way out shows: a replay or the next round stays
// in the show, behind the loader's first screen (the shows'); the way back to
// the menu, also Next after the last round, behind `menuLoadingIndex`.
TEST_F(LevelFlow, EachWayOutShowsTheLoadingScreenOfWhereItLeads) {
    // Rounds count from 0, so `current` 2 is the last of the three. Next from round 0 stays in the
    // show behind screen 0, while Next from round 2 leads to the menu behind screen 2.
    struct Case {
        const char* way;
        int32_t current;  // the current round
        int32_t screen;   // the screen shown
        bool toMenu;
    } cases[] = {
        {"restart", 0, 0, false}, {"next", 0, 0, false},    {"menu", 0, 2, true},
        {"next", 2, 2, true},     {"restart", 2, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.way) + " from round " + std::to_string(c.current + 1));
        // Must come before Restart(), which sets the scene up on this round.
        startLevel = c.current;
        Restart();
        SceneObject* root = engine->CreateObject("SceneManager");
        auto* loader = root->AddComponent<StuntSceneManager>();
        std::vector<SceneObject*> screens;
        // Three screens let the row check that the wanted one is on and the other two are off.
        for (int i = 0; i < 3; ++i) {
            screens.push_back(root->AddChild(std::make_unique<SceneObject>("Screen")));
            screens.back()->SetActive(false);
            loader->loadingScreens.emplace_back(screens.back());
        }
        loader->sceneToLoad = SceneType::Feed;  // whatever was entered last
        loader->currentLoadingIndex = 1;
        // Differs from the shows' index 0 and from the leftover 1 above, so each possible mix-up
        // gives a different number.
        manager->menuLoadingIndex = 2;
        if (c.way == std::string("restart")) manager->RestartLevel();
        if (c.way == std::string("next")) manager->LoadNextLevel();
        if (c.way == std::string("menu")) manager->BackToMenu();
        EXPECT_EQ(loader->currentLoadingIndex, c.screen);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(screens[size_t(i)]->activeSelf(), i == c.screen) << i;
        // The target is checked apart from the screen, because the right screen could still hide a
        // load of the wrong scene.
        EXPECT_EQ(loader->sceneToLoad,
                  c.toMenu ? SceneType::MainMenu : SceneType(engine->scenes().activeSceneIndex()));
    }
}

class LastLevel : public LevelFlow {
  protected:
    void SetUp() override {
        // Set before the base set-up runs, since that is where the starting round is used.
        startLevel = 2;
        LevelFlow::SetUp();
    }
};

TEST_F(LastLevel, WinningTheLastLevelUnlocksNothingAndNextGoesToTheMenuForFree) {
    game->currentScore = 6;
    game->isPlaying = true;
    game->FinishLevel();
    // Completion is not checked right after FinishLevel(); the frames stepped here give the end of
    // the level time to play out.
    Steps(3.1f);
    EXPECT_TRUE(levels[2]->HasCompleted());
    EXPECT_FALSE(prefs.store().HasKey("bOOlUKTestleVEl3UNLOCkedbOOl"));
    // With all three statistics at 0 any cost would be refused, so a hidden panel and unchanged
    // values show that going to the menu asks for no payment.
    SetStats(0, 0, 0);
    manager->LoadNextLevel();
    EXPECT_FALSE(notMet->activeSelf());
    // There is no round after this one, so the index has to stay on the last and not run past the
    // end of the list.
    EXPECT_EQ(list->CurrentLevelIndex(), 2);
    EXPECT_EQ(Stats(), (std::vector<int32_t>{0, 0, 0}));
    Reloaded();  // the fixture's only scene stands for the menu
    EXPECT_FLOAT_EQ(game->currentScore, 0);
}

// What the player has earned comes back after the scene is replaced: the unlocked level and the
// high score of 3. The score of the run itself starts again from 0.
TEST_F(LevelFlow, ProgressIsSavedWhenTheLevelSceneGoesAway) {
    levels[2]->Unlock(true);
    levels[0]->SetScore(3);
    Restart();
    EXPECT_TRUE(levels[2]->IsUnlocked());
    EXPECT_EQ(levels[0]->HighScore(), 3);
    EXPECT_EQ(levels[0]->Score(), 0);
}

TEST_F(LevelFlow, TheRoundsInterstitialComesWhenThePlayerLeavesTheResultCardNotOverIt) {
    enum class Leave { Restart, Next, Menu };
    const struct {
        const char* name;
        bool win;
        Leave leave;
    } cases[] = {
        {"won, restart", true, Leave::Restart},
        {"won, next", true, Leave::Next},
        {"won, menu", true, Leave::Menu},
        {"failed, restart", false, Leave::Restart},
        {"failed, menu", false, Leave::Menu},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        // The fake networks record into this list, so a row counts its own adverts and starts from
        // none.
        ads_test::Calls calls;
        auto admob = std::make_unique<ads_test::FakeAdMob>(calls);
        // Ownership moves to AdNetworks in the call below; the plain pointer is kept to set the
        // fake's readiness afterwards.
        ads_test::FakeAdMob* network = admob.get();
        AdNetworks::Current()->Replace(std::move(admob),
                                       std::make_unique<ads_test::FakeVideoNetwork>(calls));
        SceneObject* adObject = engine->CreateObject("Ads");
        // The object is off while its component gets the advert id, so the component first becomes
        // active with the id already set.
        adObject->SetActive(false);
        adObject->AddComponent<VantrelAds>()->admobInterstitialID = "inter";
        adObject->SetActive(true);
        network->interstitialReady = true;
        auto shown = [&] { return std::count(calls.begin(), calls.end(), "admob interstitial"); };

        // A score of 6 wins the level and 0 fails it; the advert is expected on leaving in both
        // cases.
        game->currentScore = c.win ? 6.0f : 0.0f;
        core->EnterGameplay();
        game->FinishLevel();
        Steps(10);
        EXPECT_EQ(shown(), 0) << "the result card is up and uncovered";
        if (c.leave == Leave::Restart) {
            // A refused restart does not leave the card. If the advert were shown before the
            // payment is checked, it would appear here over a card that stays up.
            SetStats(0, 0, 0);  // cannot pay: the card stays, and so does the ad
            manager->RestartLevel();
            EXPECT_EQ(shown(), 0);
            notMet->SetActive(false);
            // Restores enough to pay, so the restart below is accepted and counts as leaving.
            SetStats(100, 100, 100);
        }
        switch (c.leave) {
            case Leave::Restart: manager->RestartLevel(); break;
            case Leave::Next: manager->LoadNextLevel(); break;
            case Leave::Menu: manager->BackToMenu(); break;
        }
        EXPECT_EQ(shown(), 1);
        // The fake is made ready again so that a second advert would be possible. The count can
        // then stay at 1 only because the tap is ignored while leaving, not because no advert was
        // loaded.
        network->interstitialReady = true;
        manager->BackToMenu();  // a second tap while leaving
        EXPECT_EQ(shown(), 1);
    }
}

// The rule is called directly, without a scene. A level with its default costs asks for nothing,
// so a horse at 0, 0, 0 may enter and stays at 0.
TEST(EntryCostRule, ZeroCostsAlwaysPass) {
    testing_support::ScopedMemoryPrefs prefs;
    Game::HorseDataSO horse;
    horse.setKeys();
    ZAROZURIV::LevelManagement::LevelData free;
    EXPECT_TRUE(EntryCosts::TryPay(free, horse));
    EXPECT_EQ(horse.health(), 0);
    // One energy against a balance of 0 is the smallest possible shortfall, so the rule must
    // compare with the cost and not just test for a negative balance.
    free.energyCost = 1;
    EXPECT_FALSE(EntryCosts::TryPay(free, horse));
}

// ---- The toolkit's flow and list screen

using ZAROZURIV::LevelManagement::LevelManager;
using ZAROZURIV::LevelManagement::LevelSelection;
using ZAROZURIV::LevelManagement::LevelUI;

// Runs the toolkit's manager without the game's show scene. The scene list has "Levels", put
// together by Build(), and an empty "Other" that serves as a place to go to. Tests choose the
// panels first and then call Load(), because Build() reads the flags while the scene loads.
class Toolkit : public ::testing::Test {
  protected:
    testing_support::ScopedMemoryPrefs prefs;
    Engine engine;
    std::vector<LevelData*> levels;
    LevelsData* list = nullptr;
    // Held by the fixture outside any scene, so it outlives each load; both levels name it as the
    // template to clone.
    std::unique_ptr<SceneObject> templ;
    // Which panels the scene authors.
    bool startPanel = false, finishPanel = false, failedPanel = false;
    LevelManager* manager = nullptr;

    void SetUp() override {
        templ = std::make_unique<SceneObject>("LevelTemplate");
        templ->AddComponent<Level>();
        for (int i = 0; i < 2; ++i) {
            auto l = std::make_unique<LevelData>();
            l->name("T" + std::to_string(i));
            uitest::SetField(*l, "levelName", Value("Level " + std::to_string(i + 1)));
            // The second level starts locked, which the list screen test and the Next test both
            // depend on.
            uitest::SetField(*l, "isUnlocked", Value(i == 0));
            uitest::SetField(*l, "levelTemplate",
                             Value(static_cast<Object*>(templ->GetComponent<Level>())));
            // The path is built before the level is moved into the assets, as `l` is empty
            // afterwards. Add() returns the pointer that the tests keep.
            const std::string path = "levels/" + l->name();
            levels.push_back(engine.assets().Add(path, std::move(l)));
        }
        auto l = std::make_unique<LevelsData>();
        l->name("Toolkit");
        for (LevelData* d : levels) l->levels.emplace_back(d);
        list = engine.assets().Add("levels/Toolkit", std::move(l));
        // The builder runs again on each load and captures the fixture, so a changed panel flag
        // takes effect at the next Load().
        engine.scenes().SetSceneList({{"Levels",
                                       [this](Scene& s, std::string&) {
                                           Build(s);
                                           return true;
                                       }},
                                      {"Other", [](Scene&, std::string&) { return true; }}});
    }
    // The time scale is global and the manager's set-up leaves it at 0, which would freeze the
    // tests that run after this one.
    void TearDown() override { Time::timeScale(1); }

    LevelUI* Panel(Scene& s, const std::string& name) {
        SceneObject* o = s.CreateRoot(name);
        auto* ui = o->AddComponent<LevelUI>();
        ui->levelName =
            o->AddChild(std::make_unique<SceneObject>("Name"))->AddComponent<ui::Text>();
        ui->lockedStatus = o->AddChild(std::make_unique<SceneObject>("Lock"));
        return ui;
    }
    void Build(Scene& s) {
        SceneObject* root = s.CreateRoot("Managers");
        // A level placed in the scene by hand, there for the manager's set-up to remove in favour
        // of its clone.
        root->AddChild(std::make_unique<SceneObject>("Authored"))->AddComponent<Level>();
        LevelUI* start = startPanel ? Panel(s, "Start") : nullptr;
        LevelUI* finish = finishPanel ? Panel(s, "Finish") : nullptr;
        LevelUI* failed = failedPanel ? Panel(s, "Failed") : nullptr;
        manager = root->AddComponent<LevelManager>();
        manager->levelsData = list;
        manager->triggerStartOnCreation = true;
        // A panel that was not asked for stays null here, so set-up has to cope with any of the
        // three missing.
        manager->levelStartUI = start;
        manager->levelFinishedUI = finish;
        manager->levelFailedUI = failed;
    }
    void Load() {
        ASSERT_TRUE(engine.scenes().LoadSceneNow(0));
        engine.Step(1.0f / 60);
    }
    // Gives "-" for a panel the scene does not have, so one string per row shows both which panels
    // exist and what they say.
    std::string NameOn(const std::string& panel) {
        SceneObject* o = engine.FindObject(panel);
        return o ? o->GetComponent<LevelUI>()->levelName->text() : "-";
    }
};

TEST_F(Toolkit, SetUpReplacesAuthoredLevelsFillsThePanelsThereAreAndStopsTime) {
    struct Case {
        bool start, finish, failed;
        const char* names;  // start, finish, failed
    } cases[] = {{false, true, false, "- Level 1 -"},
                 {false, false, true, "- - Level 1"},
                 {true, true, true, "Level 1 Level 1 Level 1"}};
    for (const Case& c : cases) {
        startPanel = c.start, finishPanel = c.finish, failedPanel = c.failed;
        // Set back to 1 for each row. Otherwise the 0 left by the row before would satisfy the
        // last check even if set-up no longer stopped time.
        Time::timeScale(1);
        Load();
        EXPECT_EQ(NameOn("Start") + " " + NameOn("Finish") + " " + NameOn("Failed"), c.names);
        EXPECT_EQ(engine.FindAll<Level>().size(), 1u) << "only the clone is left";
        EXPECT_EQ(manager->currentLevel->sceneObject()->parent(), nullptr);
        EXPECT_FLOAT_EQ(Time::timeScale(), 0);
    }
}

TEST_F(Toolkit, NextLevelOnTheLastKeepsItCurrentUnlocksItAndLoadsTheFirstScene) {
    Load();
    // Index 1 is the last of the two levels, so Next has nowhere further to go.
    list->SetCurrentLevelIndex(1);
    manager->LoadNextLevel();
    EXPECT_EQ(list->CurrentLevelIndex(), 1);
    // This level was built locked, so its unlocked state comes from the calls made here.
    EXPECT_TRUE(levels[1]->IsUnlocked());
    engine.Step(1.0f / 60);
    EXPECT_EQ(engine.scenes().activeSceneIndex(), 0);
    EXPECT_FALSE(prefs.store().HasKey("bOOlToolkitleVEl1UNLOCkedbOOl"));  // memory only
}

TEST_F(Toolkit, TheListScreenMakesOneButtonPerLevelAndOnlyUnlockedOnesGoOn) {
    Load();
    SceneObject* screen = engine.CreateObject("Screen");
    SceneObject* content = engine.CreateObject("Content", screen);
    auto* contentRect = content->AddComponent<ui::RectTransform>();
    // The button template stays out of the scene and is owned by this test, so it must live until
    // Initialize() has made its copies. The content's two children are therefore the generated
    // buttons alone.
    auto proto = std::make_unique<SceneObject>("Button");
    auto* protoUI = proto->AddComponent<LevelUI>();
    protoUI->lockedStatus = proto->AddChild(std::make_unique<SceneObject>("Lock"));
    auto* selection = screen->AddComponent<LevelSelection>();
    selection->content = contentRect;
    selection->levelUITemplate = protoUI;
    selection->levelsData = list;
    // The template, the list and this flag are all set before Initialize(), which makes the
    // buttons from them.
    selection->autoGenerate = true;
    selection->Initialize();
    ASSERT_EQ(content->childCount(), 2u);
    auto* first = content->child(0)->GetComponent<LevelUI>();
    auto* second = content->child(1)->GetComponent<LevelUI>();
    // Buttons follow the order of the list, and the lock shows just on the second, whose level is
    // locked.
    EXPECT_EQ(first->levelData.get(), levels[0]);
    EXPECT_FALSE(first->lockedStatus->activeSelf());
    EXPECT_TRUE(second->lockedStatus->activeSelf());
    second->OnLevelUIClicked();  // locked: nothing
    // A load takes effect in a later frame, so one is stepped before the check; without it a click
    // that wrongly started a load would go unnoticed.
    engine.Step(1.0f / 60);
    EXPECT_EQ(engine.scenes().activeSceneIndex(), 0);
    first->OnLevelUIClicked();
    engine.Step(1.0f / 60);
    // The unlocked button leads on to the next scene in the list, from 0 to 1.
    EXPECT_EQ(engine.scenes().activeSceneIndex(), 1);
}

}  // namespace
}  // namespace show_test
