// Trophies by a championship's stars once its Grand Prix is won, with the
// day it was first seen won; goals paid once when their progress reaches
// the target, with a toast, their counters stored.
#include <gtest/gtest.h>

#include "ProgressFixture.h"
#include "levels/LevelData.h"
#include "levels/LevelsData.h"
#include "platform/time/WallClock.h"
#include "progress/Goals.h"
#include "progress/TrophyCabinet.h"

namespace progress_test {
namespace {

using platform::WallClock;
using ZAROZURIV::LevelManagement::LevelData;
using ZAROZURIV::LevelManagement::LevelsData;

constexpr int64_t kDay = 24 * 3600;
constexpr int64_t k2January2027 = 20820;  // days since 1970

TEST(TierFor, NoneUntilWonThenByTotalStars) {
    const struct {
        bool won;
        int32_t stars;
        TrophyTier tier;
    } cases[] = {
        {false, 18, TrophyTier::None}, {true, 6, TrophyTier::Bronze},  {true, 11, TrophyTier::Bronze},
        {true, 12, TrophyTier::Silver}, {true, 17, TrophyTier::Silver}, {true, 18, TrophyTier::Gold},
    };
    for (const auto& c : cases) EXPECT_EQ(TierFor(c.won, c.stars, 12, 18), c.tier) << c.stars;
    EXPECT_EQ(DayText(0, TrophyCabinet{}.months), "1 January 1970");
    EXPECT_EQ(DayText(k2January2027, TrophyCabinet{}.months), "2 January 2027");
}

class Trophies : public Progress {
  protected:
    LevelsData* list = nullptr;
    LevelData* rounds[3] = {};
    TrophyCabinet* cabinet = nullptr;
    TrophyRowUI* row = nullptr;
    GoalsSO* goals = nullptr;
    GoalTracker* tracker = nullptr;

    void SetUp() override {
        WallClock::SetFixed(k2January2027 * kDay + kDay / 2);
        Progress::SetUp();
    }
    void TearDown() override { WallClock::Reset(); }
    void AfterStart() override {
        auto l = std::make_unique<LevelsData>();
        for (int i = 0; i < 3; ++i) {
            auto r = std::make_unique<LevelData>();
            rounds[i] = engine->assets().Add("levels/R" + std::to_string(i), std::move(r));
            l->levels.emplace_back(rounds[i]);
        }
        list = engine->assets().Add("levels/Cup", std::move(l));

        SceneObject* root = manager->sceneObject();
        cabinet = root->AddComponent<TrophyCabinet>();
        cabinet->silverFrom = 6;
        cabinet->goldFrom = 9;
        row = root->AddComponent<TrophyRowUI>();
        row->levels = list;
        row->championshipName = "Cup";
        row->detailText = Label(*root, "Detail");
        cabinet->rows.emplace_back(row);

        auto g = std::make_unique<GoalsSO>();
        g->championships.emplace_back(list);
        g->goals = {
            {"win", "Win a round", GoalKind::RoundsWon, 1, {}, "", 100, 0},
            {"stars", "Three stars everywhere", GoalKind::ThreeStarsAll, 3, list, "", 0, 2},
            {"cup", "Win the cup", GoalKind::ChampionshipWon, 1, list, "", 300, 0},
            {"groom", "Groom twice", GoalKind::Counter, 2, {}, "groom", 0, 1},
            {"horses", "Own two horses", GoalKind::HorsesOwned, 2, {}, "", 50, 0},
            {"level", "Reach level 3", GoalKind::HorseLevel, 3, {}, "", 0, 4},
        };
        goals = engine->assets().Add("economy/Goals", std::move(g));
        tracker = root->AddComponent<GoalTracker>();
        tracker->goals = goals;
    }
    void Win(int i, int stars) {
        rounds[i]->Complete(true);
        rounds[i]->SetHighScore(stars);
    }
};

TEST_F(Trophies, AWonCupShowsItsTierByStarsAndKeepsTheFirstDay) {
    Win(0, 3);
    Win(1, 2);
    cabinet->Refresh();
    EXPECT_EQ(row->detailText->text(), "Not won yet: 5 stars");

    Win(2, 1);  // the Grand Prix: 6 stars in all
    cabinet->Refresh();
    EXPECT_EQ(row->detailText->text(), "Silver, won 2 January 2027 (6 stars)");

    WallClock::SetFixed((k2January2027 + 3) * kDay);
    Win(1, 3);
    Win(2, 3);
    cabinet->Refresh();
    EXPECT_EQ(row->detailText->text(), "Gold, won 2 January 2027 (9 stars)");
}

TEST_F(Trophies, EachGoalPaysOnceWhenReachedWithAToast) {
    EXPECT_EQ(tracker->Check(), 0);
    Win(0, 3);
    EXPECT_EQ(tracker->Check(), 1);
    EXPECT_EQ(Coins(), 370);
    EXPECT_EQ(tracker->Check(), 0);

    tracker->Count("groom");
    EXPECT_EQ(Gems(), 5);
    tracker->Count("groom");
    EXPECT_EQ(Gems(), 6);
    EXPECT_EQ(GoalTracker::Counted("groom"), 2);

    Win(1, 3);
    Win(2, 3);
    EXPECT_EQ(tracker->Check(), 2);  // the cup and three stars everywhere
    EXPECT_EQ(Coins(), 670);
    EXPECT_EQ(Gems(), 8);

    records[1]->isUnlocked = true;
    records[0]->level(3);
    EXPECT_EQ(tracker->Check(), 2);
    EXPECT_EQ(Coins(), 720);
    EXPECT_EQ(Gems(), 12);

    Restart();  // done goals stay done
    records[1]->isUnlocked = true;
    EXPECT_EQ(tracker->Check(), 0);
    EXPECT_EQ(Coins(), 720);
}

TEST_F(Trophies, TheToastNamesTheGoal) {
    auto* toastRoot = manager->sceneObject()->AddChild(std::make_unique<SceneObject>("Toast"));
    toastRoot->SetActive(false);
    auto* toast = toastRoot->AddComponent<GoalToast>();
    toast->label = Label(*toastRoot, "Label");
    tracker->toastTemplate = toast;
    Win(0, 1);
    tracker->Check();
    ASSERT_NE(tracker->toast(), nullptr);
    EXPECT_TRUE(tracker->toast()->sceneObject()->activeSelf());
    EXPECT_EQ(tracker->toast()->label->text(), "Goal reached: Win a round!");
}

}  // namespace
}  // namespace progress_test
