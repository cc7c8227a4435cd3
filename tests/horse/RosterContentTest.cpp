// The roster as shipped in content/: every scene that shows the player's
// horse must hold the same list of horse records, or the selected index
// names another horse from one scene to the next and a grant lands on a
// horse the player does not own.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "horse/GameManager.h"
#include "horse/GameUtils.h"
#include "horse/Horse.h"
#include "horse/HorseSelection.h"
#include "horse/StatsUIManager.h"
#include "platform/content/ContentLoader.h"
#include "platform/core/Log.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Text.h"
#include "support/Prefs.h"

using namespace platform;

namespace {

const char* const kCareScenes[] = {"Feed", "Treat", "Grooming", "PadockCleanUp", "MockOut"};

class ShippedRoster : public ::testing::Test {
  protected:
    void SetUp() override {
        auto& loader = ContentLoader::Install(engine, HORSE_SOURCE_DIR "/content");
        std::vector<ContentError> errors;
        ASSERT_TRUE(loader.InstallSceneList(errors)) << FormatErrors(errors);
    }

    bool Load(const std::string& name) {
        const int32_t index = engine.scenes().IndexOf(name);
        std::string error;
        const bool ok =
            index >= 0 && engine.scenes().LoadSceneNow(index, LoadSceneMode::Single, &error);
        EXPECT_TRUE(ok) << name << ": " << error;
        if (ok) engine.Step(1.0f / 60);
        return ok;
    }

    // The record names of every enabled roster in the loaded scene.
    std::vector<std::vector<std::string>> Rosters() {
        std::vector<std::vector<std::string>> out;
        for (Game::Horse* h : engine.FindAll<Game::Horse>()) {
            if (!h->isActiveAndEnabled()) continue;
            std::vector<std::string> names;
            for (auto& r : h->horses) names.push_back(r ? r->name() : "<missing>");
            out.push_back(names);
        }
        return out;
    }

    testing_support::ScopedMemoryPrefs prefs;
    Engine engine;
};

TEST_F(ShippedRoster, EverySceneHoldsTheMenusRoster) {
    ASSERT_TRUE(Load("MainMenu"));
    const auto menu = Rosters();
    ASSERT_EQ(menu.size(), 1u) << "the menu has one roster";
    ASSERT_GE(menu[0].size(), 2u);
    // Every scene of the list, the shows included: a scene with a roster has
    // exactly the menu's, and every care scene has one.
    for (int32_t i = 0; i < engine.scenes().sceneCount(); ++i) {
        const std::string scene = engine.scenes().SceneName(i);
        SCOPED_TRACE(scene);
        if (!Load(scene)) continue;
        const auto rosters = Rosters();
        const bool care = std::find(std::begin(kCareScenes), std::end(kCareScenes), scene) !=
                          std::end(kCareScenes);
        if (care) {
            ASSERT_EQ(rosters.size(), 1u) << "one roster, on the player's horse";
        }
        for (auto& roster : rosters) EXPECT_EQ(roster, menu[0]);
        if (!care) continue;
        // The care scene's hub and its statistics bar show that roster's horse.
        auto* manager = engine.FindFirst<Game::GameManager>();
        ASSERT_TRUE(manager && manager->horse);
        EXPECT_TRUE(manager->horse->isActiveAndEnabled());
        EXPECT_TRUE(engine.FindFirst<Game::StatsUIManager>());
    }
}

// A horse bought in the menu is the one every care scene pays: its stored
// health and love change, every other record's stay unwritten.
TEST_F(ShippedRoster, GrantsInEachCareSceneReachTheHorseBoughtInTheMenu) {
    ASSERT_TRUE(Load("MainMenu"));
    auto* manager = engine.FindFirst<Game::GameManager>();
    ASSERT_TRUE(manager && manager->horse);
    std::vector<std::string> roster;
    for (auto& r : manager->horse->horses) roster.push_back(r->name());
    const auto it = std::find(roster.begin(), roster.end(), "Pebble");
    ASSERT_NE(it, roster.end());
    const int32_t pebble = int32_t(it - roster.begin());
    ASSERT_NE(pebble, 0) << "the bought horse must not be the one selected by default";

    // Buy Pebble on the selection screen.
    Game::HorseSelection* screen = nullptr;
    for (auto* s : engine.FindAll<Game::HorseSelection>(true)) screen = s;
    ASSERT_TRUE(screen);
    manager->currentCoins(100000);
    screen->sceneObject()->SetActive(true);
    screen->PreviewHorse(pebble);
    screen->Buy();
    screen->sceneObject()->SetActive(false);
    ASSERT_EQ(prefs.store().GetInt("InTEgeRselectedHorseInTEgeR", -1), pebble);
    ASSERT_TRUE(manager->horse->horseData && manager->horse->horseData->name() == "Pebble");

    int32_t expectedHealth = manager->horse->horseData->health(),
            expectedLove = manager->horse->horseData->love();
    for (const char* scene : kCareScenes) {
        SCOPED_TRACE(scene);
        if (!Load(scene)) continue;
        auto* utils = engine.FindFirst<Game::GameUtils>();
        ASSERT_TRUE(utils);
        utils->AddHealth(-7);
        utils->AddLove(-3);
        expectedHealth -= 7;
        expectedLove -= 3;
        auto* stats = engine.FindFirst<Game::StatsUIManager>();
        ASSERT_TRUE(stats && stats->health);
        EXPECT_EQ(stats->health->statValue, expectedHealth) << "the bar shows the bought horse";
    }
    auto& store = prefs.store();
    for (const std::string& name : roster) {
        SCOPED_TRACE(name);
        const bool bought = name == "Pebble";
        EXPECT_EQ(store.HasKey("InTEgeR" + name + "healthInTEgeR"), bought);
        EXPECT_EQ(store.HasKey("InTEgeR" + name + "loveInTEgeR"), bought);
    }
    EXPECT_EQ(store.GetInt("InTEgeRPebblehealthInTEgeR", -1), expectedHealth);
    EXPECT_EQ(store.GetInt("InTEgeRPebbleloveInTEgeR", -1), expectedLove);
}

}  // namespace
