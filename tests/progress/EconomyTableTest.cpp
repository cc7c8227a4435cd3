// The economy table as shipped: every number of it that the game uses is
// the number the game's content holds where it is used (horse prices, the
// rounds' entry costs and coins per star written by the show generators, the
// menu's shop prices, the dress-up price, a rewarded video's rewards, a
// round's XP and the Grooming scene's grants), and the table itself is
// sound: levels rising, seven calendar days.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "ads/RewardedVideoController.h"
#include "customisation/Customization.h"
#include "horse/Buyable.h"
#include "horse/GameManager.h"
#include "horse/HorseDataSO.h"
#include "levels/Level.h"
#include "levels/LevelData.h"
#include "levels/LevelsData.h"
#include "platform/content/ContentLoader.h"
#include "platform/scene/Engine.h"
#include "progress/EconomySO.h"
#include "show/LevelFinishUI.h"
#include "support/Prefs.h"

using namespace platform;
using Game::EconomySO;
using ZAROZURIV::LevelManagement::LevelsData;

namespace {

// Loads the real content from the source tree, so changing a number in the table or in the content
// alone makes a test here fail.
class ShippedEconomy : public ::testing::Test {
  protected:
    // A fatal failure in here keeps the test body from running, which is why the tests use `table`
    // without checking it for null.
    void SetUp() override {
        auto& loader = ContentLoader::Install(engine, HORSE_SOURCE_DIR "/content");
        std::vector<ContentError> errors;
        ASSERT_TRUE(loader.InstallSceneList(errors)) << FormatErrors(errors);
        table = engine.assets().Load<EconomySO>("economy/Economy");
        ASSERT_NE(table, nullptr);
    }

    // Looks up an object of the active scene by its full path, which must begin with a slash. For
    // "/Root/B/Deep" the second slash is at 5, so the root's name is the four characters after the
    // first slash, and "B/Deep" is looked up below it. A path without a second slash gives the
    // root itself.
    SceneObject* Find(const std::string& path) {
        const size_t slash = path.find('/', 1);
        const std::string root = path.substr(1, slash - 1);
        for (auto& r : engine.scenes().activeScene()->roots())
            if (r->name() == root) return slash == std::string::npos ? r.get() : r->Find(path.substr(slash + 1));
        return nullptr;
    }

    // Declared before the engine, so it is in place before the engine is built and goes only after
    // the engine is destroyed.
    testing_support::ScopedMemoryPrefs prefs;
    Engine engine;
    EconomySO* table = nullptr;
};

TEST_F(ShippedEconomy, TheTableIsSound) {
    ASSERT_GE(table->levels.size(), 5u);
    EXPECT_EQ(table->levels[0].xp, 0);
    // Level 2 only has to need more than 0 XP. From then on the bound is the previous step less
    // one, so a step may equal the one before but not shrink: after a step of 100, 100 passes and
    // 99 fails.
    for (size_t i = 1; i < table->levels.size(); ++i)
        EXPECT_GT(table->levels[i].xp - table->levels[i - 1].xp,
                  i > 1 ? table->levels[i - 1].xp - table->levels[i - 2].xp - 1 : 0)
            << "level " << i + 1 << " needs more XP, and more again than the level before";
    EXPECT_EQ(table->dailyRewards.size(), 7u);
    EXPECT_GT(table->energySecondsPerPoint, 0);
    EXPECT_EQ(table->awaySecondsCap, 2 * 24 * 3600);
}

// Rounds are paired with the levels of their list by position, so both must stay in the same
// order.
TEST_F(ShippedEconomy, HorsePricesAndRoundsAreTheTables) {
    ASSERT_EQ(table->horses.size(), 4u);
    for (const auto& h : table->horses) {
        ASSERT_TRUE(h.horse);
        EXPECT_EQ(h.horse->price, h.price) << h.horse->name();
    }
    ASSERT_EQ(table->championships.size(), 4u);
    for (const auto& c : table->championships) {
        auto* list = engine.assets().Load<LevelsData>(c.levels);
        ASSERT_NE(list, nullptr) << c.levels;
        // Fatal, because the loop below indexes both lists with the same i.
        ASSERT_EQ(list->levels.size(), c.rounds.size()) << c.key;
        for (size_t i = 0; i < c.rounds.size(); ++i) {
            const auto* level = list->levels[i].get();
            ASSERT_NE(level, nullptr);
            const auto& r = c.rounds[i];
            EXPECT_EQ(level->healthCost, r.health) << c.key << " round " << i + 1;
            EXPECT_EQ(level->loveCost, r.love) << c.key << " round " << i + 1;
            EXPECT_EQ(level->energyCost, r.energy) << c.key << " round " << i + 1;
            ASSERT_NE(level->LevelTemplate(), nullptr);
            auto* run = level->LevelTemplate()->GetComponent<Game::GameManager>();
            ASSERT_NE(run, nullptr) << c.key << " round " << i + 1;
            EXPECT_EQ(run->coinsRewardPerStar, c.coinsPerStar) << c.key << " round " << i + 1;
            EXPECT_EQ(int32_t(run->jumps.size()), r.fences) << c.key << " round " << i + 1;
        }
    }
}

// The menu must be loaded first: Find and FindAll look through the scenes the engine holds.
TEST_F(ShippedEconomy, ShopDressUpAdsAndRoundXPAreTheTables) {
    std::string error;
    ASSERT_TRUE(engine.scenes().LoadSceneNow(engine.scenes().IndexOf("MainMenu"),
                                             LoadSceneMode::Single, &error))
        << error;
    for (const auto& item : table->shop) {
        SceneObject* o = Find(item.item);
        ASSERT_NE(o, nullptr) << item.item;
        auto* buyable = o->GetComponent<Game::Buyable>();
        ASSERT_NE(buyable, nullptr) << item.item;
        EXPECT_EQ(buyable->coinsCost, item.coins) << item.item;
        EXPECT_EQ(buyable->gemsCost, item.gems) << item.item;
    }
    const auto dressUp = engine.FindAll<Game::Customization>(true);  // its screen starts hidden
    // Without this the loop below would pass with nothing compared.
    ASSERT_FALSE(dressUp.empty());
    for (auto* screen : dressUp) EXPECT_EQ(screen->unlockGems, table->tackUnlockGems);
    EXPECT_EQ(RewardedVideoController::kGems, table->adRewards.gems);
    EXPECT_EQ(RewardedVideoController::kCoins, table->adRewards.coins);
    EXPECT_EQ(RewardedVideoController::kEnergy, table->adRewards.energy);
    EXPECT_EQ(LevelFinishUI::kXPReward, table->xpPerRound);
}

// Reads the scene's JSON directly instead of loading the scene, and adds up what its wired calls
// grant. Grants of 5 and 10 love in different places count as 15, and that sum must equal the
// table's figure.
TEST_F(ShippedEconomy, TheGroomingScenesGrantsAreTheTables) {
    std::ifstream in(HORSE_SOURCE_DIR "/content/scenes/Grooming.json");
    const nlohmann::json scene = nlohmann::json::parse(in);
    int32_t health = 0, love = 0, energy = 0;
    // Every grant the scene wires, wherever it is.
    std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& j) {
        // A std::function captured by reference, so that the lambda can call itself by name.
        if (j.is_object()) {
            // value() gives the default for a missing key, so objects of other shapes fall
            // through; a key holding something other than a string would throw.
            if (j.value("component", "") == "Game::GameUtils" && j.contains("argument")) {
                const std::string op = j.value("operation", "");
                if (op == "AddHealth") health += j["argument"].get<int32_t>();
                if (op == "AddLove") love += j["argument"].get<int32_t>();
                if (op == "AddEnergy") energy += j["argument"].get<int32_t>();
            }
            // Goes on into the members even of an object that matched, so nested grants count too.
            for (const auto& [k, v] : j.items()) walk(v);
        } else if (j.is_array()) {
            for (const auto& v : j) walk(v);
        }
    };
    walk(scene);
    EXPECT_EQ(health, table->careScene.health);
    EXPECT_EQ(love, table->careScene.love);
    EXPECT_EQ(energy, table->careScene.energy);
}

}  // namespace
