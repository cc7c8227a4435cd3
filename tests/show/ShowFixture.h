// A small show scene built in code: a level list of three levels (the first
// unlocked) whose templates hold a course of three jump zones 20 units
// apart with its run (GameManager, Level, LevelCore) and the ridden horse;
// the scene holds the run's interface (GameplayCore with its slider and
// feedback, the finish and failed panels with LevelFinishUI, the
// requirements-not-met pop-up) and the PrisonLevelManager. Windows: good
// 0.2..0.6, perfect 0.3..0.45. Restart() ends the game and starts it again
// on the same preference store.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "horse/GameManager.h"
#include "horse/Horse.h"
#include "horse/HorseDataSO.h"
#include "levels/Level.h"
#include "levels/LevelData.h"
#include "levels/LevelsData.h"
#include "levels/PrisonLevelManager.h"
#include "platform/core/Log.h"
#include "platform/scene/Engine.h"
#include "platform/time/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "show/GameplayCore.h"
#include "show/LevelCore.h"
#include "show/LevelFinishUI.h"
#include "support/Prefs.h"
#include "ui/Authoring.h"

namespace show_test {

using namespace platform;
using ZAROZURIV::LevelManagement::Level;
using ZAROZURIV::LevelManagement::LevelData;
using ZAROZURIV::LevelManagement::LevelsData;

struct LevelSpec {
    int32_t health, love, energy;  // entry costs
    int zones;                     // jump zones of its course
};

class ShowScene : public ::testing::Test {
  protected:
    static constexpr float kZoneSpacing = 20.0f;
    // A derived fixture that wants another list changes these values before calling SetUp, because
    // Start reads them while building the assets.
    std::vector<LevelSpec> specs{{10, 10, 20, 3}, {20, 15, 30, 3}, {30, 20, 40, 3}};
    std::string listName = "UKTest";
    int32_t startLevel = 0;
    bool withStats = false;

    // The scene has no statistics bar, so every refresh logs its absence.
    LogCapture quiet;
    // Declared before the engine and so destroyed after it: anything the engine's teardown saves
    // still goes to the in-memory store.
    testing_support::ScopedMemoryPrefs prefs;
    // Owns the assets and the scene. Resetting it leaves the raw pointers below dangling until
    // MakeAssets and Find fill them again.
    std::unique_ptr<Engine> engine;
    // The courses belong to the fixture; a LevelData refers only to the Level component in one, so
    // they have to outlive every load of a level.
    std::vector<std::unique_ptr<SceneObject>> templates;

    // ---- The current run
    Game::HorseDataSO* record = nullptr;
    LevelsData* list = nullptr;
    std::vector<LevelData*> levels;
    PrisonLevelManager* manager = nullptr;
    GameplayCore* core = nullptr;
    ui::Slider* slider = nullptr;
    SceneObject *controls = nullptr, *perfect = nullptr, *good = nullptr, *bad = nullptr;
    SceneObject *finishPanel = nullptr, *failedPanel = nullptr, *notMet = nullptr;
    std::vector<ui::Image*> starImages;
    Game::GameManager* game = nullptr;
    Level* level = nullptr;
    SceneObject* rider = nullptr;

    void SetUp() override { Start(); }
    // The time scale is shared by the whole program, so a test that ends paused would leave the
    // next one standing still.
    void TearDown() override { Time::timeScale(1); }

    void Start() {
        engine = std::make_unique<Engine>();
        // Assets come first, because Build hands the manager the list made here; Find comes last,
        // because it looks up objects that exist only once the scene is loaded.
        MakeAssets();
        engine->scenes().SetSceneList({{"Show", [this](Scene& s, std::string&) {
                                            Build(s);
                                            return true;
                                        }}});
        ASSERT_TRUE(engine->scenes().LoadSceneNow(0));
        Find();
    }
    void Restart() {
        // The old engine goes before Start makes a new one; the assignment there alone would
        // construct the second while the first still lives. prefs is left untouched, so saved
        // values carry over.
        engine.reset();
        templates.clear();
        Start();
    }

    void Step(float seconds = 1.0f / 60) { engine->Step(seconds); }
    void Steps(float seconds) {
        // The small tolerance absorbs rounding in the repeated sum: Steps(0.2f) runs at t = 0 and
        // 0.1 and stops. A length between tenths is rounded up, 0.25 taking three steps.
        for (float t = 0; t < seconds - 1e-4f; t += 0.1f) Step(0.1f);
    }

    // ---- Assets
    void MakeAssets() {
        auto horse = std::make_unique<Game::HorseDataSO>();
        horse->name("Bay");
        horse->_health = PlayerPrefInt("Bayhealth", 100);
        horse->_love = PlayerPrefInt("Baylove", 100);
        horse->_energy = PlayerPrefInt("Bayenergy", 100);
        horse->_xp = PlayerPrefInt("BayXP", 0);
        horse->isUnlocked = true;
        // Add takes ownership and returns the plain pointer. record must be set before the level
        // loop, since MakeCourse puts it into each rider's roster.
        record = engine->assets().Add("horses/Bay", std::move(horse));

        levels.clear();
        for (size_t i = 0; i < specs.size(); ++i) {
            auto l = std::make_unique<LevelData>();
            l->name("Level" + std::to_string(i + 1));
            uitest::SetField(*l, "levelName", Value(std::string("Level ") + std::to_string(i + 1)));
            // Only the first level starts unlocked; the second has to be earned by a won run.
            uitest::SetField(*l, "isUnlocked", Value(i == 0));
            l->healthCost = specs[i].health;
            l->loveCost = specs[i].love;
            l->energyCost = specs[i].energy;
            templates.push_back(MakeCourse(specs[i].zones));
            uitest::SetField(*l, "levelTemplate",
                             Value(static_cast<Object*>(templates.back()->GetComponent<Level>())));
            // The path is read before the call, as l is moved from within its argument list.
            const std::string path = "levels/" + l->name();
            levels.push_back(engine->assets().Add(path, std::move(l)));
        }
        auto l = std::make_unique<LevelsData>();
        l->name(listName);
        for (LevelData* d : levels) l->levels.emplace_back(d);
        l->CurrentLevelIndex(startLevel);
        list = engine->assets().Add("levels/" + listName, std::move(l));
    }

    // A course along +x: zone k at x = 20 (k + 1); the rider starts at 0.
    std::unique_ptr<SceneObject> MakeCourse(int zones) {
        auto root = std::make_unique<SceneObject>("Course");
        auto* lvl = root->AddComponent<Level>();
        auto* forward = root->AddComponent<LevelCore>();
        auto* run = root->AddComponent<Game::GameManager>();
        run->destroyOnLoad = true;
        run->isPlaying = true;
        run->goodValue = {0.2f, 0.6f};
        run->PerfectValue = {0.3f, 0.45f};
        // Events are bound by method name with a fixed argument. Starting a level therefore pauses
        // it at once, and the run waits for EnterGameplay.
        lvl->onLevelStart.AddPersistentCall(forward, "PauseGame", Value(true));
        lvl->onLevelFinished.AddPersistentCall(forward, "EnableControls", Value(false));
        lvl->onLevelFailed.AddPersistentCall(forward, "EnableControls", Value(false));
        SceneObject* horseObject = root->AddChild(std::make_unique<SceneObject>("Rider"));
        auto* roster = horseObject->AddComponent<Game::Horse>();
        roster->horses.emplace_back(record);
        run->horse = roster;
        for (int k = 0; k < zones; ++k) {
            SceneObject* z =
                root->AddChild(std::make_unique<SceneObject>("Zone" + std::to_string(k)));
            // With three zones this gives x = 20, 40 and 60. jumps keeps the same order, which is
            // the order IncrementZone goes through them; zero zones leave it empty.
            z->position(Vector3(kZoneSpacing * float(k + 1), 0, 0));
            run->jumps.emplace_back(z);
        }
        return root;
    }

    // ---- Scene
    SceneObject* Child(SceneObject& parent, const std::string& name, bool active = true) {
        SceneObject* o = parent.AddChild(std::make_unique<SceneObject>(name));
        o->SetActive(active);
        return o;
    }

    void Build(Scene& s) {
        SceneObject* canvas = s.CreateRoot("Canvas");
        auto* c = canvas->AddComponent<GameplayCore>();
        c->destroyOnLoad = true;
        c->gameplayUI = Child(*canvas, "Controls");
        c->jumpSlider = Child(*c->gameplayUI, "Slider")->AddComponent<ui::Slider>();
        c->perfectScore = Child(*canvas, "Perfect", false);
        c->goodScore = Child(*canvas, "Good", false);
        c->badScore = Child(*canvas, "Bad", false);
        // Both result panels start inactive, since activating one is what makes its LevelFinishUI
        // act on the result; the manager's events below do that.
        SceneObject* finish = Child(*canvas, "Finish", false);
        auto* finishUI = finish->AddComponent<LevelFinishUI>();
        for (int i = 0; i < 3; ++i)
            finishUI->stars.emplace_back(
                Child(*finish, "Star" + std::to_string(i), false)->AddComponent<ui::Image>());
        SceneObject* failed = Child(*canvas, "Failed", false);
        failed->AddComponent<LevelFinishUI>();
        SceneObject* pop = Child(*canvas, "RequirementsNotMet", false);

        SceneObject* managers = s.CreateRoot("Managers");
        auto* m = managers->AddComponent<PrisonLevelManager>();
        m->levelsData = list;
        m->triggerStartOnCreation = true;
        m->requirementsNotMet = pop;
        m->onLevelFinished.AddPersistentCall(finish, "SetActive", Value(true));
        m->onLevelFailed.AddPersistentCall(failed, "SetActive", Value(true));
    }

    void Find() {
        manager = engine->FindFirst<PrisonLevelManager>();
        core = GameplayCore::Instance();
        ASSERT_TRUE(manager && core);
        slider = core->jumpSlider.get();
        controls = core->gameplayUI.get();
        perfect = core->perfectScore.get();
        good = core->goodScore.get();
        bad = core->badScore.get();
        SceneObject* canvas = core->sceneObject();
        finishPanel = canvas->Find("Finish");
        failedPanel = canvas->Find("Failed");
        notMet = canvas->Find("RequirementsNotMet");
        // The argument true includes inactive objects; the star images start hidden and would
        // otherwise be missed.
        starImages = finishPanel->GetComponentsInChildren<ui::Image>(true);
        game = Game::GameManager::Instance();
        level = manager->currentLevel.get();
        // A level that was not started leaves no GameManager, so game and rider may both be null,
        // and the riding helpers must not be used then.
        rider = game ? game->horse->sceneObject() : nullptr;
    }

    // ---- Riding
    SceneObject* Zone(int k) const { return game->jumps[size_t(k)].get(); }
    // The rider `distance` units short of the zone ahead, then one frame.
    void RideTo(float distance) {
        // Zone 0 at x = 20 and a distance of 7 put the rider at x = 13. While the run plays, the
        // frame then updates the slider and takes the automatic jump when the distance is too
        // short.
        rider->position(game->currentJumpZone()->position() - Vector3(distance, 0, 0));
        Step();
    }
    // Passing the zone's trigger.
    void Pass() { game->IncrementZone(); }
    // One zone: the slider brought to `value` (as a distance), a tap, then past it.
    void JumpAt(float sliderValue) {
        // Inverts the slider's formula: 0.4 needs 2 + 0.4 * 10 = 6 units. Values under the good
        // window's 0.2 would be jumped automatically in that frame, before the tap.
        RideTo(Game::GameManager::kZoneMargin + sliderValue * Game::GameManager::kSliderDistance);
        core->Jump();
        Pass();
    }
    int ShownStars() const {
        int n = 0;
        // activeSelf looks at the star alone, so the count holds even while its panel is hidden.
        for (auto* s : starImages) n += s->sceneObject()->activeSelf();
        return n;
    }
};

}  // namespace show_test
