// Levels from XP: a grant across thresholds raises the level through the
// record's writer and pays every level passed exactly once, the bar and the
// card show it at once, and XP granted where no bar was is caught up.
#include <gtest/gtest.h>

#include "ProgressFixture.h"
#include "customisation/UnlockableItems.h"
#include "foundation/BrixPlayerPrefs.h"

namespace progress_test {
namespace {

TEST_F(Progress, GrantsAcrossThresholdsRaiseTheLevelAndPayEachLevelOnce) {
    const struct {
        const char* what;
        std::vector<int32_t> grants;
        int32_t level, coins, gems;
        bool tackUnlocked;
    } cases[] = {
        {"below the first threshold", {99}, 1, 270, 5, false},
        {"exactly on it", {100}, 2, 420, 5, false},
        {"across it in two grants", {60, 60}, 2, 420, 5, false},
        {"across three at once", {500}, 4, 620, 6, true},
        {"on past the table's end", {450, 5000}, 4, 620, 6, true},
        {"the same threshold again after a loss of XP", {120, -100, 100}, 2, 420, 5, false},
    };
    for (const auto& c : cases) {
        prefs.store().DeleteAll();
        Restart();
        for (int32_t g : c.grants) utils->AddXP(g);
        EXPECT_EQ(records[0]->level(), c.level) << c.what;
        EXPECT_EQ(Coins(), c.coins) << c.what;
        EXPECT_EQ(Gems(), c.gems) << c.what;
        EXPECT_EQ(ItemUnlocked(tack, 1), c.tackUnlocked) << c.what;
        EXPECT_EQ(Shown(stats->level), std::to_string(c.level)) << c.what;
    }
}

TEST_F(Progress, TheCardSaysTheNewLevelAndWhatItPaid) {
    utils->AddXP(260);
    ASSERT_NE(levels->card(), nullptr);
    EXPECT_TRUE(levels->card()->sceneObject()->activeInHierarchy());
    EXPECT_EQ(levels->card()->levelText->text(), "Bay the horse is now level 3!");
    EXPECT_EQ(levels->card()->rewardText->text(), "+150 coins   +1 gem   New tack in DRESS UP");

    levels->card()->sceneObject()->SetActive(false);
    utils->AddXP(10);  // no threshold: the card stays closed
    EXPECT_FALSE(levels->card()->sceneObject()->activeSelf());
}

TEST_F(Progress, ARestartPaysNothingAgainAndCatchesUpXPGrantedWithoutABar) {
    utils->AddXP(100);
    ASSERT_EQ(Coins(), 420);
    Restart();
    utils->AddXP(0);
    EXPECT_EQ(records[0]->level(), 2);
    EXPECT_EQ(Coins(), 420);

    records[0]->xp(300);  // granted in a scene without a bar
    Restart();
    EXPECT_EQ(records[0]->level(), 3);
    EXPECT_EQ(Gems(), 6);
    EXPECT_EQ(Shown(stats->level), "3");
}

TEST_F(Progress, LevelsArePerHorseAndAStoredHigherLevelIsKept) {
    horse->SetHorseDataIndex(2);
    utils->AddXP(100);
    EXPECT_EQ(records[2]->level(), 2);
    EXPECT_EQ(records[0]->level(), 1);

    records[0]->level(7);  // never lowered by a smaller XP
    horse->SetHorseDataIndex(0);
    utils->AddXP(100);
    EXPECT_EQ(records[0]->level(), 7);
    EXPECT_EQ(Coins(), 420);
}

}  // namespace
}  // namespace progress_test
