// The show level selection and the championship entries: level buttons
// (lock, stars, costs), entering a level through the starter or directly,
// the loading screen and log of the panel, and the entry buttons that open
// with another championship's progress.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/BrixPlayerPrefs.h"
#include "horse/GameManager.h"
#include "horse/Horse.h"
#include "horse/HorseDataSO.h"
#include "horse/StatsUIManager.h"
#include "levels/ChampionShipItemUI.h"
#include "levels/ChampionshipStarter.h"
#include "levels/LevelData.h"
#include "levels/LevelsData.h"
#include "levels/StuntLevelSelection.h"
#include "levels/StuntLevelUI.h"
#include "platform/core/Log.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "scenes/StuntSceneManager.h"
#include "support/Prefs.h"
#include "ui/Authoring.h"

namespace {

using namespace platform;
using Game::ChampionShipItemUI;
using Game::ChampionshipStarter;
using ZAROZURIV::LevelManagement::LevelData;
using ZAROZURIV::LevelManagement::LevelsData;

// An authored private field, written as the content loader would.
template <typename T>
T& Authored(Object& o, std::string_view name) {
    // The caller's T must be the exact type of the field, since the cast from a raw address cannot
    // be checked. With a wrong T the write would corrupt the object silently.
    const FieldInfo* field = TypeRegistry::Of(o)->FindField(name);
    return *static_cast<T*>(field->address(&o));
}

struct Costs {
    int32_t health, love, energy;
};

// A shows screen built in code: the menu's hub with a horse (100 in every
// stat) and the statistics bar's health counter, the persistent scene
// manager with two loading screens, one championship panel of three level
// buttons (each with a lock, three stars and three cost labels), the starter
// with its pop-up, and one championship entry opened by the panel's second
// level. A second scene in the list stands for the championship.
class Championship : public ::testing::Test {
  protected:
    // Read while the assets and the scene are built. SetUp has already done that when a test body
    // begins, so a test that changes these values needs Restart() for them to count.
    std::vector<Costs> costs{{10, 10, 20}, {20, 15, 30}, {30, 20, 40}};
    bool entryNeedsCompletion = true;

    // Lives outside the engine and is declared ahead of it, which is what lets saved values
    // outlast Restart().
    testing_support::ScopedMemoryPrefs prefs;
    std::unique_ptr<Engine> engine;

    // The raw pointers from here on belong to the engine's assets or scenes. Restart() destroys
    // those and sets the pointers anew, so a copy taken before a restart must not be used after
    // it.
    Game::HorseDataSO* horse = nullptr;
    LevelsData* list = nullptr;
    std::vector<LevelData*> levels;

    StuntSceneManager* scenes = nullptr;
    SceneObject *screen0 = nullptr, *screen1 = nullptr;
    SceneObject* panelObject = nullptr;
    StuntLevelSelection* panel = nullptr;
    std::vector<StuntLevelUI*> buttons;
    ChampionshipStarter* starter = nullptr;
    SceneObject* popUp = nullptr;
    SceneObject* entryObject = nullptr;
    ChampionShipItemUI* entry = nullptr;
    Game::StatItemUI* healthCounter = nullptr;

    void SetUp() override { Start(); }

    // The order matters: the assets must exist before the scene is built, because Build() links
    // the horse, the levels and their list. One step then lets the components start before Find()
    // looks them up.
    void Start() {
        engine = std::make_unique<Engine>();
        MakeAssets();
        engine->scenes().SetSceneList({{"Menu",
                                        [this](Scene& s, std::string&) {
                                            Build(s);
                                            return true;
                                        }},
                                       {"Championship", [](Scene& s, std::string&) {
                                            s.CreateRoot("Arena");
                                            return true;
                                        }}});
        ASSERT_TRUE(engine->scenes().LoadSceneNow(0));
        Step();
        Find();
    }
    // A new run of the game on the same store.
    void Restart() {
        // The old engine has to go first. Assigning a new one directly would construct it while
        // the old one was still alive, and the singletons of two games would overlap.
        engine.reset();
        Start();
    }
    void Step(float seconds = 1.0f / 60) { engine->Step(seconds); }

    void MakeAssets() {
        auto h = std::make_unique<Game::HorseDataSO>();
        h->name("Bay");
        // The saved value wins and 100 is the fallback, so a horse that paid in an earlier run
        // comes back with what it had left.
        h->_health = PlayerPrefInt("Bayhealth", 100);
        h->_love = PlayerPrefInt("Baylove", 100);
        h->_energy = PlayerPrefInt("Bayenergy", 100);
        h->isUnlocked = true;
        horse = engine->assets().Add("horses/Bay", std::move(h));

        // The old pointers died with the previous engine; without this a restart would append
        // three more levels after them.
        levels.clear();
        for (size_t i = 0; i < costs.size(); ++i) {
            auto l = std::make_unique<LevelData>();
            l->name("Level" + std::to_string(i + 1));
            // A fresh level object starts with this authored state, open for the first and locked
            // for the others. Progress seen after a restart must therefore have come from the
            // store.
            uitest::SetField(*l, "isUnlocked", Value(i == 0));
            l->healthCost = costs[i].health;
            l->loveCost = costs[i].love;
            l->energyCost = costs[i].energy;
            // Built in a statement of its own: the next line moves l away, and the order in which
            // the arguments of one call are evaluated is not fixed.
            const std::string path = "levels/" + l->name();
            levels.push_back(engine->assets().Add(path, std::move(l)));
        }
        auto l = std::make_unique<LevelsData>();
        l->name("UKChamionShip");
        for (LevelData* d : levels) l->levels.emplace_back(d);
        list = engine->assets().Add("levels/UKChamionShip", std::move(l));
    }

    static SceneObject* Child(SceneObject& parent, const std::string& name, bool active = true) {
        SceneObject* o = parent.AddChild(std::make_unique<SceneObject>(name));
        o->SetActive(active);
        return o;
    }

    // Creates the menu objects in code with the links the content would otherwise supply. It runs
    // inside the scene load, so activation and start follow the engine's usual path.
    void Build(Scene& s) {
        SceneObject* managers = s.CreateRoot("Managers");
        auto* game = managers->AddComponent<Game::GameManager>();
        game->destroyOnLoad = true;
        auto* roster = Child(*managers, "Horse")->AddComponent<Game::Horse>();
        roster->horses.emplace_back(horse);
        game->horse = roster;

        SceneObject* bar = s.CreateRoot("StatsBar");
        auto* stats = bar->AddComponent<Game::StatsUIManager>();
        stats->destroyOnLoad = true;
        SceneObject* health = Child(*bar, "Health");
        stats->health = health->AddComponent<Game::StatItemUI>();
        stats->health->statText = Child(*health, "Value")->AddComponent<ui::Text>();

        SceneObject* loader = s.CreateRoot("SceneManager");
        auto* m = loader->AddComponent<StuntSceneManager>();
        // Unlike the game manager and the bar, this object has to outlive the menu, because it
        // carries the loading screens across the change of scene.
        m->destroyOnLoad = false;
        m->loadingScreens.emplace_back(Child(*loader, "Screen0", false));
        m->loadingScreens.emplace_back(Child(*loader, "Screen1", false));

        SceneObject* shows = s.CreateRoot("Shows");
        auto* st = shows->AddComponent<ChampionshipStarter>();
        uitest::SetField(*st, "notFitPopUp",
                         Value(static_cast<Object*>(Child(*shows, "NotFit", false))));

        SceneObject* p = Child(*shows, "Panel");
        auto* sel = p->AddComponent<StuntLevelSelection>();
        sel->championship = SceneType::UKChamionShip;
        // Points at the second screen on purpose: if the panel's setting were ignored and the
        // first screen came up, the tests would see it.
        sel->loadingScreenIndex = 1;
        uitest::SetField(*sel, "levelsData", Value(static_cast<Object*>(list)));
        auto& refs = Authored<std::vector<Ref<StuntLevelUI>>>(*sel, "levelsUI");
        for (size_t i = 0; i < levels.size(); ++i) {
            SceneObject* b = Child(*p, "Level" + std::to_string(i + 1));
            b->AddComponent<ui::Button>();
            auto* ui = b->AddComponent<StuntLevelUI>();
            ui->levelDataIndex = int32_t(i);
            ui->levelData = levels[i];
            ui->useChampionshipStarter = true;
            // The lock starts visible and the stars start hidden, so an open first level and any
            // lit star are the work of the update and not of the setup.
            ui->lockedStatusObj = Child(*b, "Lock");
            for (int k = 0; k < 3; ++k)
                ui->stars.emplace_back(Child(*b, "Star" + std::to_string(k), false));
            ui->healthCost = Child(*b, "Health")->AddComponent<ui::Text>();
            ui->loveCost = Child(*b, "Love")->AddComponent<ui::Text>();
            ui->energyCost = Child(*b, "Energy")->AddComponent<ui::Text>();
            refs.emplace_back(ui);
        }

        SceneObject* e = Child(*shows, "USEntry");
        auto* item = e->AddComponent<ChampionShipItemUI>();
        // The entry waits for the middle level, which begins locked and not completed, so it is
        // closed at first although its own lock is built hidden.
        item->level = levels[1];
        item->shouldBeCompleted = entryNeedsCompletion;
        item->lockedStatusObject = Child(*e, "Lock", false);
        Child(*e, "Button")->AddComponent<ui::Button>();
    }

    void Find() {
        scenes = StuntSceneManager::Instance();
        screen0 = scenes->loadingScreens[0].get();
        screen1 = scenes->loadingScreens[1].get();
        panel = engine->FindFirst<StuntLevelSelection>();
        panelObject = panel->sceneObject();
        buttons = panelObject->GetComponentsInChildren<StuntLevelUI>();
        starter = engine->FindFirst<ChampionshipStarter>();
        popUp = starter->sceneObject()->Find("NotFit");
        entry = engine->FindFirst<ChampionShipItemUI>();
        entryObject = entry->sceneObject();
        healthCounter = Game::StatsUIManager::Instance()->health.get();
    }

    // Off and on again fires the activation, the moment at which the panel reloads its levels and
    // the buttons repaint. No frame has to pass in between.
    void ShowPanelAgain() {
        panelObject->SetActive(false);
        panelObject->SetActive(true);
    }
    void ShowEntryAgain() {
        entryObject->SetActive(false);
        entryObject->SetActive(true);
    }
    static bool Interactable(const StuntLevelUI* b) {
        return b->sceneObject()->GetComponent<ui::Button>()->interactable();
    }
    // Counts the active star objects wherever they stand, so it cannot tell which ones are lit; a
    // test that cares about the order must look at the single star.
    static int ShownStars(const StuntLevelUI* b) {
        int n = 0;
        for (auto& s : b->stars) n += s->activeSelf();
        return n;
    }
    std::vector<int32_t> Stats() const { return {horse->health(), horse->love(), horse->energy()}; }
    void SetStats(int32_t health, int32_t love, int32_t energy) {
        horse->health(health);
        horse->love(love);
        horse->energy(energy);
    }
    // Open means both signs agree: the button can be pressed and the lock is hidden. A false
    // result shows that at least one of them says closed, not which.
    bool EntryOpen() const {
        return entryObject->Find("Button")->GetComponent<ui::Button>()->interactable() &&
               !entryObject->Find("Lock")->activeSelf();
    }
};

// ---- Level buttons

TEST_F(Championship, ButtonsFindTheirPanelAndShowLockAndCosts) {
    ASSERT_EQ(buttons.size(), 3u);
    for (auto* b : buttons) EXPECT_EQ(b->selection(), panel);
    EXPECT_TRUE(Interactable(buttons[0]));
    EXPECT_FALSE(buttons[0]->lockedStatusObj->activeSelf());
    for (auto* b : {buttons[1], buttons[2]}) {
        EXPECT_FALSE(Interactable(b));
        EXPECT_TRUE(b->lockedStatusObj->activeSelf());
    }
    // Three different costs, 20, 15 and 30, so labels wired to the wrong cost cannot pass.
    EXPECT_EQ(buttons[1]->healthCost->text(), "20");
    EXPECT_EQ(buttons[1]->loveCost->text(), "15");
    EXPECT_EQ(buttons[1]->energyCost->text(), "30");
}

TEST_F(Championship, ButtonsWithoutTheStarterOrALevelKeepTheirAuthoredLook) {
    StuntLevelUI* b = buttons[1];
    b->useChampionshipStarter = false;
    b->healthCost->text("-");
    b->UpdateUI();
    EXPECT_EQ(b->healthCost->text(), "-");

    b->SetLevelData(nullptr);
    // Level 2 was locked, so its button now shows the lock and cannot be pressed. Both are turned
    // the other way, so an update that still painted without a level would be noticed.
    b->lockedStatusObj->SetActive(false);
    b->sceneObject()->GetComponent<ui::Button>()->interactable(true);
    b->UpdateUI();
    EXPECT_FALSE(b->lockedStatusObj->activeSelf());
    EXPECT_TRUE(Interactable(b));
}

TEST_F(Championship, StarsShowTheStoredBestScoreBoundedByTheStarImages) {
    // The number of star images bounds the display, not the stored score: 7 and 2147483647 both
    // light three, and -4 lights none.
    struct Case {
        int32_t stored;
        int shown;
    } cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {7, 3}, {-4, 0}, {2147483647, 3}};
    for (const Case& c : cases) {
        // Written straight to the store under the list's own key and followed by a restart, so the
        // score has to travel the whole way from the saved data to the button.
        ZAROZURIV::DataManagement::BrixPlayerPrefs::SaveInt(c.stored, list->HighScoreKey(0));
        Restart();
        EXPECT_EQ(ShownStars(buttons[0]), c.shown) << c.stored;
        if (c.shown == 2) {
            // Two lit stars with the third dark means the first two are lit: stars fill up from
            // the start of the list.
            EXPECT_FALSE(buttons[0]->stars[2]->activeSelf());
        }
    }
}

// Updating a button switches stars on and never off, so a score that falls from 3 to 1 still shows
// three until the scene is built again.
TEST_F(Championship, AStarShownOnceStaysShown) {
    levels[0]->SetHighScore(3);
    buttons[0]->UpdateUI();
    levels[0]->SetHighScore(1);
    buttons[0]->UpdateUI();
    EXPECT_EQ(ShownStars(buttons[0]), 3);
    // ... and one authored as shown is left alone.
    buttons[1]->stars[2]->SetActive(true);
    // A score of 2 lights the first two stars; the third was switched on by hand before, which
    // makes three.
    levels[1]->SetHighScore(2);
    buttons[1]->UpdateUI();
    EXPECT_EQ(ShownStars(buttons[1]), 3);
}

TEST_F(Championship, ALockedLevelOpensWhenThePanelIsShownAfterThePreviousWin) {
    // What the level flow stores after winning level 1.
    levels[0]->Complete(true);
    // The score of this win is also the best one so far, and the stars show the best: two are lit
    // once the panel has been shown again.
    levels[0]->SetScore(2);
    levels[1]->Unlock(true);
    list->SaveData();
    // The store says unlocked and the memory says locked. If the panel only repainted from memory,
    // the button would stay closed, so the checks after ShowPanelAgain() prove the reload.
    levels[1]->Unlock(false);  // memory behind the store: the panel reloads it
    EXPECT_FALSE(Interactable(buttons[1]));
    ShowPanelAgain();
    EXPECT_TRUE(Interactable(buttons[1]));
    EXPECT_FALSE(buttons[1]->lockedStatusObj->activeSelf());
    EXPECT_EQ(ShownStars(buttons[0]), 2);
    EXPECT_FALSE(Interactable(buttons[2]));
    // ... and after a restart of the game.
    Restart();
    EXPECT_TRUE(Interactable(buttons[1]));
    EXPECT_EQ(ShownStars(buttons[0]), 2);
}

// ---- Entering a level

TEST_F(Championship, EnteringPaysTheCostsRefreshesTheBarAndLoadsTheChampionship) {
    LogCapture log;
    buttons[0]->OnLevelClicked();
    // 100 in each statistic less the costs 10, 10 and 20 of the first level. The bar must show the
    // 90 at once, without another refresh from outside.
    EXPECT_EQ(Stats(), (std::vector<int32_t>{90, 90, 80}));
    EXPECT_EQ(healthCounter->statValue, 90);
    EXPECT_EQ(list->CurrentLevelIndex(), 0);
    // The click leaves a request with the scene manager and brings up the loading screen; the
    // scene itself is not loaded yet, which is why the panel and its list can still be examined
    // here.
    EXPECT_EQ(scenes->sceneToLoad, SceneType::UKChamionShip);
    EXPECT_EQ(scenes->currentLoadingIndex, 1);
    EXPECT_EQ(scenes->loadSceneMode, LoadSceneMode::Single);
    EXPECT_FALSE(scenes->isFakeLoading);
    EXPECT_TRUE(screen1->activeSelf());
    EXPECT_FALSE(screen0->activeSelf());
    EXPECT_FALSE(popUp->activeSelf());
    EXPECT_EQ(log.Count(LogLevel::Info, "UKChamionShip 0"), 1u);
}

TEST_F(Championship, PickingIndexTwoLogsItWithThePanelAndMakesItCurrent) {
    LogCapture log;
    // Called on the panel itself, past the button and the starter, so it works although the third
    // level is still locked and nothing is paid.
    panel->SetCurrentLevelIndex(2);
    EXPECT_EQ(list->CurrentLevelIndex(), 2);
    EXPECT_EQ(panel->CurrentLevelIndex(), 2);
    ASSERT_EQ(log.Count(LogLevel::Info, "UKChamionShip 2"), 1u);
    for (const LogEntry& e : log.entries())
        if (e.message == "UKChamionShip 2") {
            EXPECT_EQ(e.contextName, "Panel");
        }

    // The list keeps its index inside; the panel logs what it was given.
    panel->championship = SceneType::AfricanChamionShip;
    // The first pick left its loading screen up; it is put away before the second pick is made.
    scenes->loadingScreens[1]->SetActive(false);
    panel->SetCurrentLevelIndex(9);
    // Index 9 in a list of three becomes 2, the last level, while the log still says 9. The log
    // line is therefore no proof of the level that will be played.
    EXPECT_EQ(list->CurrentLevelIndex(), 2);
    EXPECT_TRUE(log.Contains("AfricanChamionShip 9"));
    EXPECT_EQ(scenes->sceneToLoad, SceneType::AfricanChamionShip);
}

TEST_F(Championship, AHorseThatCannotPayGetsThePopUpAndPaysNothing) {
    struct Case {
        // The first three rows fall short in one statistic each, two of them by a single point (14
        // for 15 love, 29 for 30 energy). Nothing may be taken from the other two, so all costs
        // are checked before the first is paid.
        std::vector<int32_t> stats;  // health, love, energy; level 2 costs 20, 15, 30
        bool enters;
    } cases[] = {
        {{10, 100, 100}, false},  // health short, love and energy would do
        {{100, 14, 100}, false},
        {{100, 100, 29}, false},
        {{20, 15, 30}, true},  // exactly enough: down to 0
    };
    for (const Case& c : cases) {
        Restart();
        // Has to follow Restart(), which replaces the level objects. The button was painted while
        // the level was locked, so it needs the update before it can be clicked.
        levels[1]->Unlock(true);
        buttons[1]->UpdateUI();
        SetStats(c.stats[0], c.stats[1], c.stats[2]);
        LogCapture log;
        buttons[1]->OnLevelClicked();
        const std::vector<int32_t> after = c.enters ? std::vector<int32_t>{0, 0, 0} : c.stats;
        EXPECT_EQ(Stats(), after) << c.stats[0] << " " << c.stats[1] << " " << c.stats[2];
        EXPECT_EQ(popUp->activeSelf(), !c.enters);
        EXPECT_EQ(screen1->activeSelf(), c.enters);
        EXPECT_EQ(list->CurrentLevelIndex(), c.enters ? 1 : 0);
        EXPECT_EQ(log.Contains("UKChamionShip 1"), c.enters);
    }
}

TEST_F(Championship, ALockedLevelPaysAndLoadsNothingWhicheverWayItIsEntered) {
    LogCapture log;
    buttons[2]->OnLevelClicked();
    // Goes round the button's own check, and the next line goes round the starter as well. Each
    // way in has to refuse a locked level by itself.
    starter->StartChampionShipOnLevelClicked(buttons[2]);
    buttons[2]->LoadLevel();
    EXPECT_EQ(Stats(), (std::vector<int32_t>{100, 100, 100}));
    // The horse could pay, so the pop-up about an unfit horse would be the wrong answer here; a
    // locked level is refused without a word.
    EXPECT_FALSE(popUp->activeSelf());
    EXPECT_FALSE(screen1->activeSelf());
    EXPECT_EQ(list->CurrentLevelIndex(), 0);
    EXPECT_FALSE(log.Contains("UKChamionShip"));
}

TEST_F(Championship, TapsWhileTheLoadRunsPayNothingAndKeepTheLevelOnItsWay) {
    buttons[0]->OnLevelClicked();
    scenes->LoadScene(1);  // what the loading screen's content does once it is up
    ASSERT_TRUE(scenes->IsLoading());
    // Makes the second level a real choice, so its taps are refused because a load is running and
    // not because of the lock.
    levels[1]->Unlock(true);
    buttons[1]->UpdateUI();
    buttons[0]->OnLevelClicked();
    buttons[1]->OnLevelClicked();
    // The free way in is tried too: it charges nothing, but it could still move the current level
    // under the load that is on its way.
    buttons[1]->useChampionshipStarter = false;
    buttons[1]->OnLevelClicked();
    // 90, 90, 80 is the price of the first level paid once. A second payment would leave 80, 80,
    // 60.
    EXPECT_EQ(Stats(), (std::vector<int32_t>{90, 90, 80}));
    EXPECT_EQ(list->CurrentLevelIndex(), 0);
    // Steps until the load ends, with a bound of 360 frames, or six seconds, so that a load that
    // never finishes fails the next check instead of hanging the test.
    for (int i = 0; i < 6 * 60 && scenes->IsLoading(); ++i) Step();
    EXPECT_EQ(engine->scenes().activeSceneIndex(), 1);
    EXPECT_EQ(list->CurrentLevelIndex(), 0);
}

TEST_F(Championship, NothingIsPaidForATripThatCannotStart) {
    // A button moved out of its panel.
    SceneObject* loose = Child(*starter->sceneObject(), "Loose");
    // This button hangs under the starter's object beside the panel and not inside it, so the
    // search for a selection above it finds none.
    loose->AddComponent<ui::Button>();
    auto* b = loose->AddComponent<StuntLevelUI>();
    b->levelData = levels[0];
    b->useChampionshipStarter = true;
    ASSERT_EQ(b->selection(), nullptr);
    // The level is open and the horse can pay; what fails is the way into the scene. That has to
    // be found out before the payment, since nothing gives the costs back afterwards.
    b->OnLevelClicked();
    EXPECT_EQ(Stats(), (std::vector<int32_t>{100, 100, 100}));
    // No loader in the scenes.
    engine->DestroyNow(scenes->sceneObject());
    // Once the loader is destroyed the scenes pointer must not be used any more. The button still
    // has its panel, so this covers the second reason why a trip cannot start.
    buttons[0]->OnLevelClicked();
    EXPECT_EQ(Stats(), (std::vector<int32_t>{100, 100, 100}));
    EXPECT_FALSE(popUp->activeSelf());
}

TEST_F(Championship, AButtonWithoutTheStarterEntersForFree) {
    buttons[0]->useChampionshipStarter = false;
    // With nothing left to pay with, entering through the starter would bring up the pop-up; the
    // direct way does not look at the horse.
    SetStats(0, 0, 0);
    buttons[0]->OnLevelClicked();
    EXPECT_EQ(Stats(), (std::vector<int32_t>{0, 0, 0}));
    EXPECT_FALSE(popUp->activeSelf());
    EXPECT_TRUE(screen1->activeSelf());
}

// ---- Championship entries

TEST_F(Championship, EntriesOpenByTheirLevelsProgressWhenShown) {
    // One flag of the level decides and shouldBeCompleted picks which: completed when it is set,
    // unlocked when it is not. So the last row stays closed although its level is completed.
    struct Case {
        bool needsCompletion, unlocked, completed, open;
    } cases[] = {
        {true, false, false, false},  {true, true, false, false}, {true, true, true, true},
        {false, false, false, false}, {false, true, false, true}, {false, false, true, false},
    };
    for (const Case& c : cases) {
        entry->shouldBeCompleted = c.needsCompletion;
        levels[1]->Unlock(c.unlocked);
        levels[1]->Complete(c.completed);
        // Changing the flags repaints nothing, so the entry has to be shown again before its look
        // can be compared. IsOpen() must then give the same answer as the button and the lock.
        ShowEntryAgain();
        EXPECT_EQ(EntryOpen(), c.open) << c.needsCompletion << c.unlocked << c.completed;
        EXPECT_EQ(entry->IsOpen(), c.open);
    }
}

TEST_F(Championship, AnEntryOpensOnlyOnceItsLevelIsWonAndStaysOpenAfterARestart) {
    EXPECT_FALSE(EntryOpen());
    levels[1]->Unlock(true);  // level 1 won: level 2 merely unlocked
    ShowEntryAgain();
    EXPECT_FALSE(EntryOpen());
    levels[1]->Complete(true);
    EXPECT_FALSE(EntryOpen()) << "re-evaluated only when shown";
    ShowEntryAgain();
    EXPECT_TRUE(EntryOpen());
    // Completion has so far been set in memory alone. Saving it is what carries it over the
    // restart, where the new level objects begin locked and not completed.
    list->SaveData();
    Restart();
    EXPECT_TRUE(EntryOpen());
}

TEST_F(Championship, AnEntryWithoutALevelStaysAsAuthored) {
    entry->level = nullptr;
    // The entry was painted closed while it still had its level. These two lines give it an open
    // look, which showing it again without a level must not touch.
    entryObject->Find("Lock")->SetActive(false);
    entryObject->Find("Button")->GetComponent<ui::Button>()->interactable(true);
    ShowEntryAgain();
    EXPECT_TRUE(EntryOpen());
}

}  // namespace
