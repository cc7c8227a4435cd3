// Needs over real time: hunger and cleanliness grow and energy comes back by
// the calendar clock, also across a restart, counting at most the table's
// cap; a clock set back gives nothing, now or later; care meets a need and
// pays only when the need was real.
#include <gtest/gtest.h>

#include "ProgressFixture.h"
#include "platform/time/WallClock.h"

namespace progress_test {
namespace {

using platform::WallClock;

constexpr int64_t kStart = 1'800'000'000;  // a fixed calendar time
constexpr int64_t kHour = 3600;

TEST(AdvanceNeed, MovesWholePointsKeepsTheRestAndIgnoresAClockSetBack) {
    const struct {
        const char* what;
        int32_t value, target;
        NeedDirection direction;
        int64_t stamp, now;
        int32_t expected;
        int64_t stampAfter;
    } cases[] = {
        {"whole points, the rest kept", 10, 100, NeedDirection::Up, 1000, 1250, 12, 1200},
        {"down", 90, 0, NeedDirection::Down, 1000, 1300, 87, 1300},
        {"stops at the target", 99, 100, NeedDirection::Up, 1000, 9000, 100, 9000},
        {"capped", 0, 100, NeedDirection::Up, 1000, 100000, 10, 100000},
        {"at the target time is not banked", 100, 100, NeedDirection::Up, 1000, 5000, 100, 5000},
        {"past the target stays", 120, 100, NeedDirection::Up, 1000, 5000, 120, 5000},
        {"clock set back", 10, 100, NeedDirection::Up, 5000, 1000, 10, 5000},
        {"unset stamp starts now", 10, 100, NeedDirection::Up, 0, 5000, 10, 5000},
    };
    for (const auto& c : cases) {
        int64_t stamp = c.stamp;
        // 100 seconds a point, at most 1000 seconds counted.
        EXPECT_EQ(AdvanceNeed(c.value, c.direction, c.target, stamp, c.now, 100, 1000), c.expected)
            << c.what;
        EXPECT_EQ(stamp, c.stampAfter) << c.what;
    }
}

class Needs : public Progress {
  protected:
    void SetUp() override {
        WallClock::SetFixed(kStart);
        Progress::SetUp();
    }
    void TearDown() override { WallClock::Reset(); }
    void ConfigureEconomy(EconomySO& e) override {
        e.hungerSecondsPerPoint = 864;         // 100 points a day
        e.cleanlinessSecondsPerPoint = 1296;   // 100 points in a day and a half
        e.energySecondsPerPoint = energySeconds;
        e.energyRefillLimit = 100;
        e.awaySecondsCap = 2 * 24 * kHour;
        e.needPaysFrom = 20;
        e.careCoins = 90;
        e.careLove = 10;
    }
    // The game closes, the clock moves, the game starts again.
    void Away(int64_t seconds) {
        const int64_t now = WallClock::Now();
        engine.reset();
        WallClock::SetFixed(now + seconds);
        Start();
    }
    HorseDataSO& Bay() { return *records[0]; }
    int32_t energySeconds = 360;  // 10 an hour
};

TEST_F(Needs, TimeAwayGrowsNeedsAndRefillsEnergyUpToTheCap) {
    Bay().energy(20);
    Bay().love(60);
    Bay().health(70);
    needs->Tick();  // stamps start now

    const struct {
        const char* what;
        int64_t away;
        int32_t hunger, cleanliness, energy;
    } cases[] = {
        {"three hours", 3 * kHour, 12, 92, 50},
        {"three days more, counted as two", 3 * 24 * kHour, 100, 0, 100},
    };
    for (const auto& c : cases) {
        Away(c.away);
        EXPECT_EQ(Hunger(Bay()), c.hunger) << c.what;
        EXPECT_EQ(Cleanliness(Bay()), c.cleanliness) << c.what;
        EXPECT_EQ(Bay().energy(), c.energy) << c.what;
        EXPECT_EQ(Shown(stats->energy), std::to_string(c.energy)) << c.what;
        EXPECT_EQ(Bay().love(), 60) << c.what;  // never by time alone
        EXPECT_EQ(Bay().health(), 70) << c.what;
    }
    EXPECT_EQ(Hunger(*records[1]), 0);  // a horse not owned does not wait
}

TEST_F(Needs, ThreeDaysAwayCountAsTwo) {
    energySeconds = 3600;  // 1 an hour
    Restart();
    Bay().energy(0);
    needs->Tick();
    Away(3 * 24 * kHour);
    EXPECT_EQ(Bay().energy(), 48);
}

TEST_F(Needs, AClockSetBackGivesNothingNowOrWhenItComesBack) {
    Bay().energy(20);
    needs->Tick();
    Away(-5 * kHour);  // set back
    EXPECT_EQ(Bay().energy(), 20);
    EXPECT_EQ(Hunger(Bay()), 0);
    Away(5 * kHour);  // back to where it was: still nothing new
    EXPECT_EQ(Bay().energy(), 20);
    Away(kHour);  // an hour past the last time the game saw
    EXPECT_EQ(Bay().energy(), 30);
}

TEST_F(Needs, CareMeetsTheNeedAndPaysOnlyWhenItWasReal) {
    needs->Tick();
    Away(12 * kHour);  // hunger 50, cleanliness 67
    Bay().love(50);
    needs->MeetHunger(100);
    EXPECT_EQ(Hunger(Bay()), 0);
    EXPECT_EQ(Coins(), 270 + 90);
    EXPECT_EQ(Bay().love(), 60);
    EXPECT_EQ(Shown(stats->coins), "360");

    needs->MeetHunger(100);  // fed already: nothing more
    EXPECT_EQ(Coins(), 360);

    needs->MeetCleanliness(100);  // 33 dirty
    EXPECT_EQ(Cleanliness(Bay()), 100);
    EXPECT_EQ(Coins(), 450);
    EXPECT_EQ(Bay().love(), 70);
}

}  // namespace
}  // namespace progress_test
