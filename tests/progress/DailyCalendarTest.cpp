// The daily calendar: one claim per local day, the week going on day after
// day and starting again after a missed day, a clock set back never giving
// a second claim, and the screen opening by itself on a new day's first start.
#include <gtest/gtest.h>

#include "ProgressFixture.h"
#include "customisation/UnlockableItems.h"
#include "platform/time/WallClock.h"
#include "progress/DailyCalendar.h"

namespace progress_test {
namespace {

using platform::WallClock;

constexpr int64_t kDay = 24 * 3600;
constexpr int64_t kNoon = 1'800'000'000 / kDay * kDay + kDay / 2;

TEST(EvaluateCalendar, DayAfterDayMissedDaysAndAClockSetBack) {
    const struct {
        const char* what;
        std::optional<int64_t> last;
        int32_t streak;
        int64_t today;
        CalendarState expected;
    } cases[] = {
        {"never claimed", std::nullopt, 0, 100, {0, 0, true}},
        {"the next day", 100, 3, 101, {3, 3, true}},
        {"after day 7 the week starts again", 100, 7, 101, {0, 0, true}},
        {"claimed today", 100, 3, 100, {3, 3, false}},
        {"a day missed", 100, 5, 102, {0, 0, true}},
        {"the clock set back", 100, 3, 97, {3, 3, false}},
    };
    for (const auto& c : cases) {
        const CalendarState s = EvaluateCalendar(c.last, c.streak, c.today, 7);
        EXPECT_EQ(s.day, c.expected.day) << c.what;
        EXPECT_EQ(s.claimed, c.expected.claimed) << c.what;
        EXPECT_EQ(s.claimable, c.expected.claimable) << c.what;
    }
}

class Calendar : public Progress {
  protected:
    DailyCalendar* calendar = nullptr;
    MaterialsCollection* colours = nullptr;

    void SetUp() override {
        WallClock::SetFixed(kNoon);
        Progress::SetUp();
    }
    void TearDown() override { WallClock::Reset(); }
    void ConfigureEconomy(EconomySO& e) override {
        // Day n pays 10 n coins; day 7 five gems and the tack colour 1.
        for (int32_t n = 1; n <= 6; ++n) e.dailyRewards.push_back({10 * n, 0, -1});
        e.dailyRewards.push_back({0, 5, 1});
    }
    void AfterStart() override {
        auto c = std::make_unique<MaterialsCollection>();
        c->items->push_back({{}, nullptr, true});
        c->items->push_back({{}, nullptr, false});
        colours = engine->assets().Add("customisation/Colours", std::move(c));
        SceneObject* root = manager->sceneObject();
        auto* screen = root->AddChild(std::make_unique<SceneObject>("Screen"));
        screen->SetActive(false);
        calendar = root->AddComponent<DailyCalendar>();
        calendar->economy = economy;
        calendar->tackColours = colours;
        calendar->screen = screen;
        calendar->statusText = Label(*screen, "Status");
    }
    // The game closes and starts again `days` later, at the same hour.
    void Later(int64_t days) {
        const int64_t now = WallClock::Now();
        engine.reset();
        WallClock::SetFixed(now + days * kDay);
        Start();
    }
    bool Opened() const { return calendar->screen->activeSelf(); }
};

TEST_F(Calendar, AWeekOfClaimsPaysEachDayOnceAndGoesOnAfterDaySeven) {
    EXPECT_FALSE(Opened());  // the very first start belongs to the menu
    int32_t coins = Coins();
    for (int32_t day = 1; day <= 6; ++day) {
        calendar->Claim();
        calendar->Claim();  // the same day again: nothing
        coins += 10 * day;
        EXPECT_EQ(Coins(), coins) << "day " << day;
        Later(1);
        EXPECT_TRUE(Opened()) << "day " << day + 1;
    }
    calendar->Claim();
    EXPECT_EQ(Gems(), 10);
    EXPECT_TRUE(ItemUnlocked(colours, 1));
    EXPECT_EQ(calendar->statusText->text(), "Come back tomorrow for day 1!");
    Later(1);
    calendar->Claim();
    EXPECT_EQ(Coins(), coins + 10);  // day 1 of the next week
}

TEST_F(Calendar, AMissedDayStartsTheWeekAgain) {
    calendar->Claim();
    Later(1);
    calendar->Claim();
    EXPECT_EQ(Coins(), 270 + 10 + 20);
    Later(2);
    EXPECT_EQ(calendar->state().day, 0);
    calendar->Claim();
    EXPECT_EQ(Coins(), 270 + 10 + 20 + 10);
}

TEST_F(Calendar, AClockSetBackNeverGivesASecondClaim) {
    calendar->Claim();
    const int32_t coins = Coins();
    for (int64_t back : {-1, -3, 4}) {  // back a day, back three more, then forward to the claim day
        Later(back);
        EXPECT_FALSE(calendar->state().claimable) << back;
        EXPECT_FALSE(Opened()) << back;
        calendar->Claim();
        EXPECT_EQ(Coins(), coins) << back;
    }
    Later(1);  // the day after the claim, as the player lived it
    calendar->Claim();
    EXPECT_EQ(Coins(), coins + 20);
}

TEST_F(Calendar, ItOpensByItselfOnceADayAndOnlyWithAClaimWaiting) {
    Later(1);
    EXPECT_TRUE(Opened());
    calendar->Close();
    Restart();  // the same day, not claimed: it does not open again
    EXPECT_FALSE(Opened());
    calendar->Claim();
    Later(1);
    EXPECT_TRUE(Opened());
    calendar->Claim();
    Restart();
    EXPECT_FALSE(Opened());
}

}  // namespace
}  // namespace progress_test
