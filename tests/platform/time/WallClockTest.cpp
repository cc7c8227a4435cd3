/*
 * Checks that an offset adds onto a fixed time in Now(), and that the local day turns exactly at
 * local midnight. The overrides outlive a single test, so the fixture resets them after each one.
 */
#include "platform/time/WallClock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace {

using platform::WallClock;

class WallClockTest : public ::testing::Test {
protected:
    void TearDown() override { WallClock::Reset(); }
};

TEST_F(WallClockTest, OffsetAndFixedTimeMoveNow) {
    WallClock::SetFixed(1'000'000);
    EXPECT_EQ(WallClock::Now(), 1'000'000);
    WallClock::SetOffset(-86400);
    EXPECT_EQ(WallClock::Now(), 1'000'000 - 86400);
    WallClock::Reset();
    const int64_t sys = int64_t(std::time(nullptr));
    // Two separate reads of the clock can fall on either side of a second's tick, hence the
    // tolerance.
    EXPECT_NEAR(double(WallClock::Now()), double(sys), 2.0);
}

TEST_F(WallClockTest, LocalDayTurnsAtLocalMidnight) {
    // 2027-01-02 12:00 local time, whatever the machine's zone.
    std::tm noon{};
    noon.tm_year = 127;
    noon.tm_mon = 0;
    noon.tm_mday = 2;
    noon.tm_hour = 12;
    // -1 leaves mktime to work out whether daylight saving applies on that date.
    noon.tm_isdst = -1;
    const int64_t t = int64_t(std::mktime(&noon));
    const int64_t day = WallClock::LocalDay(t);
    const int64_t toMidnight = WallClock::SecondsToNextLocalDay(t);
    EXPECT_EQ(toMidnight, 12 * 3600);
    EXPECT_EQ(WallClock::LocalDay(t + toMidnight - 1), day);
    EXPECT_EQ(WallClock::LocalDay(t + toMidnight), day + 1);
    EXPECT_EQ(WallClock::LocalDay(t - 12 * 3600), day);
    EXPECT_EQ(WallClock::LocalDay(t - 12 * 3600 - 1), day - 1);
}

}  // namespace
