// The wallet (coins and gems in the store, never below zero), the grants of
// GameUtils (write rule, animation, full refresh) and Buyable items paid
// whole or not at all.
#include <gtest/gtest.h>

#include <limits>

#include "MenuFixture.h"
#include "foundation/BrixPlayerPrefs.h"

namespace menu_test {
namespace {

using ZAROZURIV::DataManagement::BrixPlayerPrefs;

// Both balances read their defaults while HasInt stays false, so reading or showing a balance must
// not write it. A getter that stored 270 would pass the value checks and fail here.
TEST_F(Menu, AFreshInstallStartsWith270CoinsAnd5GemsWithoutStoringThem) {
    EXPECT_EQ(manager->currentCoins(), 270);
    EXPECT_EQ(manager->currentGems(), 5);
    EXPECT_FALSE(BrixPlayerPrefs::HasInt("Coins"));
    EXPECT_FALSE(BrixPlayerPrefs::HasInt("Gems"));
    EXPECT_EQ(Shown(stats->coins), "270");
    EXPECT_EQ(Shown(stats->gems), "5");

    manager->currentCoins(0);  // a stored 0 is not the default
    // The raw store is read with its decorated key. The fallback of -1 tells a stored 0 from a
    // missing key, which a fallback of 0 would hide.
    EXPECT_EQ(prefs.store().GetInt("InTEgeRCoinsInTEgeR", -1), 0);
    EXPECT_EQ(manager->currentCoins(), 0);
}

// The floor is applied on writing: after a write of -1 the store itself holds 0, not just the
// value read back. 2000000000 comes through unchanged, so no upper limit applies short of int32.
TEST_F(Menu, BalancesNeverGoBelowZeroAndHaveNoCeiling) {
    const struct {
        int32_t written, stored;
    } cases[] = {{-1, 0}, {-2147483647, 0}, {0, 0}, {1, 1}, {2000000000, 2000000000}};
    for (auto c : cases) {
        manager->currentCoins(c.written);
        manager->currentGems(c.written);
        EXPECT_EQ(prefs.store().GetInt("InTEgeRCoinsInTEgeR", -1), c.stored) << c.written;
        EXPECT_EQ(prefs.store().GetInt("InTEgeRGemsInTEgeR", -1), c.stored) << c.written;
    }
}

// The ends of int32 serve both as grant amounts and as expected results, because a sum that would
// pass an end has to stay on it.
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();

// The rows pin a different rule for each quantity. Health is held between 0 and 100, so 90 + 30
// gives 100 and 10 - 20 gives 0. Coins and gems have a floor but no ceiling of 100: 270 - 1000
// gives 0. Energy has neither, so 20 + 500 gives 520 and 20 - 50 stays at -30.
TEST_F(Menu, EachGrantWritesThroughItsRuleShowsItsAnimationAndRefreshesEveryCounter) {
    using Grant = void (GameUtils::*)(int32_t);
    // Each row names the quantity, the GameUtils method that grants it, the value before, the
    // amount, the value after and the animation object expected to show.
    const struct {
        const char* what;
        Grant grant;
        int32_t before, amount, after;
        const char* animation;
    } cases[] = {
        {"coins", &GameUtils::AddCoins, 270, -1000, 0, "CoinReward"},
        {"coins", &GameUtils::AddCoins, 270, 50, 320, "CoinReward"},
        {"gems", &GameUtils::AddGems, 5, -6, 0, "GemReward"},
        {"health", &GameUtils::AddHealth, 90, 30, 100, "HealthReward"},
        {"health", &GameUtils::AddHealth, 10, -20, 0, "HealthReward"},
        {"love", &GameUtils::AddLove, 50, -200, 0, "LoveReward"},
        {"energy", &GameUtils::AddEnergy, 20, 500, 520, "EnergyReward"},
        {"energy", &GameUtils::AddEnergy, 20, -50, -30, "EnergyReward"},
        {"xp", &GameUtils::AddXP, 40, 1000, 1040, "XPReward"},
        // Sums stop at the ends of int32 instead of wrapping round.
        {"coins", &GameUtils::AddCoins, 270, kMax, kMax, "CoinReward"},
        {"gems", &GameUtils::AddGems, 5, kMax, kMax, "GemReward"},
        {"xp", &GameUtils::AddXP, 40, kMax, kMax, "XPReward"},
        {"energy", &GameUtils::AddEnergy, 20, kMax, kMax, "EnergyReward"},
        {"energy", &GameUtils::AddEnergy, -30, kMin, kMin, "EnergyReward"},
    };
    HorseDataSO& bay = *records[0];
    // Reads back the quantity a row names. Xp is the fall-through, so a new row with an unlisted
    // name would silently compare xp; add a branch here together with a new kind of grant.
    auto value = [&](const std::string& what) {
        if (what == "coins") return manager->currentCoins();
        if (what == "gems") return manager->currentGems();
        if (what == "health") return bay.health();
        if (what == "love") return bay.love();
        if (what == "energy") return bay.energy();
        return bay.xp();
    };
    for (auto& c : cases) {
        SCOPED_TRACE(std::string(c.what) + " " + std::to_string(c.amount));
        BrixPlayerPrefs::DeleteSaveData();
        manager->currentCoins(270);
        manager->currentGems(5);
        // Statistics that a row does not test get the values 1 to 5, all different, so a counter
        // filled from the wrong statistic shows up in the comparison below. The std::string
        // wrapper makes the test compare text; two const char pointers would compare addresses.
        bay.health(c.what == std::string("health") ? c.before : 1);
        bay.love(c.what == std::string("love") ? c.before : 2);
        bay.energy(c.what == std::string("energy") ? c.before : 3);
        bay.level(4);
        bay.xp(c.what == std::string("xp") ? c.before : 5);
        // The animation objects stay active once shown, so they are switched off here. Otherwise
        // the list read after the grant would also hold those of earlier rows.
        for (auto* a : {&stats->coinAnim, &stats->gemAnim, &stats->xpAnim, &stats->healthAnim,
                        &stats->loveAnim, &stats->energyAnim})
            (*a)->sceneObject()->SetActive(false);

        (utils->*c.grant)(c.amount);

        EXPECT_EQ(value(c.what), c.after);
        // Exactly one animation shows, also for grants that take something away, such as -1000
        // coins. In the counters below a negative energy appears as 0: the record keeps -30 while
        // the bar reads "0".
        EXPECT_EQ(ShownAnimations(), std::vector<std::string>{c.animation});
        // Every counter is refreshed, not only the one that changed.
        EXPECT_EQ(
            Counters(),
            (std::vector<std::string>{
                std::to_string(manager->currentCoins()), std::to_string(manager->currentGems()),
                std::to_string(bay.health()), std::to_string(bay.love()),
                std::to_string(std::max(bay.energy(), 0)), "4", std::to_string(bay.xp())}));
    }
}

// A preview is enough to redirect grants: horse 2 is never saved as the selection here, yet it
// receives the 40 health and the default horse stays at 0.
TEST_F(Menu, StatisticGrantsGoToTheHorseSelectedAtTheMoment) {
    horse->PreviewHorseDataIndex(2);
    utils->AddHealth(40);
    EXPECT_EQ(records[2]->health(), 40);
    EXPECT_EQ(records[0]->health(), 0);
    EXPECT_EQ(Shown(stats->health), "40");
}

// The balance must reach the store even when the refresh that follows has no bar to write to: 270
// + 30 gives 300 coins. Love goes from 0 to 7 in the same way.
TEST_F(Menu, WithoutAStatisticsBarAGrantIsStoredAndTheMissingBarReported) {
    engine->DestroyNow(stats->sceneObject());
    platform::LogCapture log;
    utils->AddCoins(30);
    utils->AddLove(7);
    EXPECT_EQ(manager->currentCoins(), 300);
    EXPECT_EQ(records[0]->love(), 7);
    EXPECT_EQ(log.Count(platform::LogLevel::Error,
                        "There is No Instance Available of type: StatsUIManager !"),
              2u);  // one per grant
}

TEST_F(Menu, WithoutAGameManagerAGrantDoesNothingButReportIt) {
    // The fixture's grants share the manager's object, so they go with it:
    // these live on an object of their own.
    GameUtils* grants = engine->CreateObject("Grants")->AddComponent<GameUtils>();
    // The log capture starts after this, so the count below covers what the two grants report and
    // nothing logged while the manager is destroyed.
    engine->DestroyNow(manager->sceneObject());
    platform::LogCapture log;
    grants->AddCoins(30);
    grants->AddHealth(30);
    // Absent keys prove that nothing was written, which a balance read through a default could not
    // show. The horse's key is its record name followed by the statistic.
    EXPECT_FALSE(BrixPlayerPrefs::HasInt("Coins"));
    EXPECT_FALSE(BrixPlayerPrefs::HasInt("Bayhealth"));
    EXPECT_EQ(log.Count(platform::LogLevel::Error,
                        "There is No Instance Available of type: GameManager !"),
              2u);
    // The statistics bar still exists in this test, so an animation could have been shown; without
    // a manager the grant stops before that.
    EXPECT_TRUE(ShownAnimations().empty());
}

TEST_F(Menu, ABuyableIsPaidWholeOrNotAtAll) {
    Buyable* item = engine->CreateObject("Carrot")->AddComponent<Buyable>();
    // Both prices are checked before either is taken: with 150 coins and 0 gems against 100 and 1,
    // the coins stay at 150. In the last row 270 minus the lowest int32 lies above the range, so
    // the balance ends at the highest int32 instead of wrapping to a negative one.
    const struct {
        int32_t coins, gems, coinsCost, gemsCost;
        bool bought;
        int32_t coinsAfter, gemsAfter;
    } cases[] = {
        {150, 0, 100, 1, false, 150, 0},  // coins enough, gems not: nothing is paid
        {50, 9, 100, 1, false, 50, 9},    // gems enough, coins not
        {100, 1, 100, 1, true, 0, 0},     // exactly the balance
        {270, 5, 20, 0, true, 250, 5},    // coins only
        {270, 5, 0, 5, true, 270, 0},     // gems only
        {0, 0, 0, 0, true, 0, 0},         // free
        {270, 5, kMin, kMin, true, kMax, kMax},  // a negative price stops at the ceiling
    };
    for (auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.coinsCost) + " coins + " + std::to_string(c.gemsCost) +
                     " gems from " + std::to_string(c.coins) + "/" + std::to_string(c.gems));
        manager->currentCoins(c.coins);
        manager->currentGems(c.gems);
        // Brings the bar to this row's starting balance, so the amounts that the onBuy listener
        // reads must come from the purchase itself and not from an earlier refresh.
        stats->UpdateUI();
        item->coinsCost = c.coinsCost;
        item->gemsCost = c.gemsCost;
        std::vector<std::string> raised;
        item->onBuy.AddListener(this, [&] {
            // The bar is refreshed before onBuy is raised.
            raised.push_back("buy " + Shown(stats->coins) + "/" + Shown(stats->gems));
        });
        item->onFailed.AddListener(&raised, [&] { raised.push_back("failed"); });
        platform::LogCapture log;

        item->Buy();

        EXPECT_EQ(manager->currentCoins(), c.coinsAfter);
        EXPECT_EQ(manager->currentGems(), c.gemsAfter);
        const std::string expected =
            c.bought ? "buy " + std::to_string(c.coinsAfter) + "/" + std::to_string(c.gemsAfter)
                     : "failed";
        // Comparing the whole list checks that one event is raised and no second one, so a
        // purchase cannot also report a failure.
        EXPECT_EQ(raised, std::vector<std::string>{expected});
        EXPECT_TRUE(log.entries().empty());  // a refusal logs nothing
        // The listeners hold references to this row's `raised`, which ends with the row, while the
        // item lives on. Left registered, they would write to a dead vector in the next row.
        item->onBuy.RemoveAllListeners();
        item->onFailed.RemoveAllListeners();
    }
}

// An item at its limit is "full": it takes nothing and says so; an item of
// several grants sells while any one of them would still change.
TEST_F(Menu, AnItemWhoseEveryGrantIsAtItsLimitIsFullAndTakesNothing) {
    Buyable* item = engine->CreateObject("Apple")->AddComponent<Buyable>();
    Text* effect = Label(*item->sceneObject(), "Effect");
    // The authored text must be in place before the first Step: the first row replaces it with
    // `fullText`, and later rows expect it back once the item can be used again.
    effect->text("+15 health");
    item->effectLabel = effect;
    item->fullText = "Health is full";
    item->coinsCost = 30;
    // At 95 health the apple still sells for 30 although only 5 of its 15 points fit. With an
    // empty wallet and full health the answer is "full", so that check comes before the price. A
    // grant of -5 love at 0 counts as being at its limit too, since it would change nothing.
    const struct {
        const char* name;
        std::vector<StatGrant> grants;
        int32_t health, love, coins;
        bool full;
        int32_t healthAfter, loveAfter;
        std::vector<std::string> animations;
    } cases[] = {
        {"apple at full health", {{StatType::Health, 15}}, 100, 50, 270, true, 100, 50, {}},
        {"apple below full", {{StatType::Health, 15}}, 95, 50, 270, false, 100, 50,
         {"HealthReward"}},
        {"apple at full health, wallet empty", {{StatType::Health, 15}}, 100, 50, 0, true, 100, 50,
         {}},
        {"mash: health full, love not",
         {{StatType::Health, 15}, {StatType::Love, 10}}, 100, 95, 270, false, 100, 100,
         {"LoveReward"}},
        {"mash: both full", {{StatType::Health, 15}, {StatType::Love, 10}}, 100, 100, 270, true,
         100, 100, {}},
        {"a taking grant at 0", {{StatType::Love, -5}}, 100, 0, 270, true, 100, 0, {}},
        {"energy has no ceiling", {{StatType::Energy, 25}}, 100, 100, 270, false, 100, 100,
         {"EnergyReward"}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        records[0]->health(c.health);
        records[0]->love(c.love);
        manager->currentCoins(c.coins);
        for (auto* a : {&stats->healthAnim, &stats->loveAnim, &stats->energyAnim})
            (*a)->sceneObject()->SetActive(false);
        item->grants = c.grants;
        Step();  // the card shows whether it is full
        EXPECT_EQ(effect->text(), c.full ? "Health is full" : "+15 health");
        std::vector<std::string> raised;
        item->onBuy.AddListener(this, [&] { raised.push_back("buy"); });
        item->onFailed.AddListener(this, [&] { raised.push_back("failed"); });
        item->onFull.AddListener(this, [&](const std::string& why) { raised.push_back(why); });

        item->Buy();

        // A row pays nothing when the item is full or the wallet is short of 30; otherwise it pays
        // the whole price, however little of the grant fits.
        const int32_t paid = c.full || c.coins < 30 ? 0 : 30;
        EXPECT_EQ(manager->currentCoins(), c.coins - paid);
        EXPECT_EQ(records[0]->health(), c.healthAfter);
        EXPECT_EQ(records[0]->love(), c.loveAfter);
        EXPECT_EQ(raised, std::vector<std::string>{c.full ? "Health is full" : "buy"});
        // A grant that changes nothing shows no animation: the mash at 100 health and 95 love
        // shows the love one alone.
        EXPECT_EQ(ShownAnimations(), c.animations);
        Step();
        // Fullness is asked again because the purchase may have changed it. The apple bought at 95
        // health leaves the horse at 100, so its card now reads as full, while the energy item
        // keeps its own text.
        EXPECT_EQ(effect->text(), item->IsFull() ? "Health is full" : "+15 health");
        item->onBuy.RemoveAllListeners();
        item->onFailed.RemoveAllListeners();
        item->onFull.RemoveAllListeners();
    }
}

}  // namespace
}  // namespace menu_test
