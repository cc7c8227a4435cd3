/*
 * Works out which reward of the week is due from a stored day number and streak, pays it, and
 * draws the result on the calendar's tiles. Both Claim and Refresh start from state(), which reads
 * the stored values, today's local day and the table's length anew, so no copy of the position is
 * kept in the component. Claim writes the new day and streak, pays, then calls Refresh to show the
 * change. OnStart uses a separate stored day to decide whether the screen opens by itself.
 */
#include "progress/DailyCalendar.h"

#include <algorithm>
#include <charconv>

#include "foundation/BrixPlayerPrefs.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"
#include "platform/time/WallClock.h"
#include "progress/Rewards.h"

namespace Game {

using ZAROZURIV::DataManagement::BrixPlayerPrefs;

namespace {

// Day numbers are 64-bit and are stored as decimal text, the streak as an int. Renaming a key
// loses the player's stored position.
const char* const kLastDay = "dailyLastDay";
const char* const kStreak = "dailyStreak";
const char* const kShownDay = "dailyShownDay";

// A stored day that does not read as a number counts as none.
std::optional<int64_t> LoadDay(const char* key) {
    if (!BrixPlayerPrefs::HasString(key)) return std::nullopt;
    const std::string text = BrixPlayerPrefs::LoadString(key);
    int64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end test rejects a partial read: "123x" parses as 123 but stops at the x, so it counts
    // as no day at all.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

// Takes everything as arguments and reads no clock or storage, so a given position can be worked
// out by hand. With 7 days and streak 3, a claim yesterday gives day 3 and 3 ticks, claimable; a
// claim today gives the same day and ticks, not claimable.
CalendarState EvaluateCalendar(std::optional<int64_t> lastDay, int32_t streak, int64_t today,
                               int32_t days) {
    // Also keeps the remainders below from dividing by zero.
    if (days <= 0) return {};
    if (!lastDay) return {0, 0, true};
    // A stored streak can lie outside the table, for instance after the table got shorter;
    // clamped, it never ticks more tiles than exist.
    const int32_t taken = std::clamp(streak, 0, days);
    // The remainder wraps a full week: streak 7 of 7 becomes day 0 with no ticks, so the new week
    // starts on empty tiles.
    if (today == *lastDay + 1) return {taken % days, taken % days, true};
    if (today > *lastDay + 1) return {0, 0, true};  // a day missed: the week starts again
    // Claimed today, or the clock is back before the last claim: nothing until a new day.
    return {taken % days, taken, false};
}

CalendarState DailyCalendar::state() const {
    // Without an economy table the count is 0, which makes nothing claimable.
    const int32_t count = economy ? int32_t(economy->dailyRewards.size()) : 0;
    return EvaluateCalendar(LoadDay(kLastDay), BrixPlayerPrefs::LoadInt(kStreak),
                            platform::WallClock::LocalDay(), count);
}

void DailyCalendar::Open() {
    if (screen) screen->SetActive(true);
    Refresh();
}

void DailyCalendar::Close() {
    if (screen) screen->SetActive(false);
}

void DailyCalendar::Claim() {
    const CalendarState now = state();
    // A claimable state implies a non-empty table and a day inside it, so the index below is in
    // range.
    if (!now.claimable || !economy) return;
    const DailyReward& reward = economy->dailyRewards[size_t(now.day)];
    // Stored before it pays: a second claim the same day finds it taken.
    BrixPlayerPrefs::SaveString(std::to_string(platform::WallClock::LocalDay()), kLastDay);
    // The streak is stored 1-based: claiming day index 2 stores 3, which the next evaluation reads
    // as three days taken.
    BrixPlayerPrefs::SaveInt(now.day + 1, kStreak);
    platform::ui::Sprite icon;
    UnlockItem(tackColours.get(), reward.tackColour, icon);
    PayWallet(reward.coins, reward.gems);
    Refresh();
}

void DailyCalendar::Refresh() {
    if (!economy) return;
    const CalendarState now = state();
    // Tiles and rewards are matched by index. A tile beyond the end of the table is hidden, and an
    // empty tile reference is skipped.
    for (size_t i = 0; i < days.size(); ++i) {
        CalendarDayUI* tile = days[i].get();
        if (!tile) continue;
        const bool inTable = i < economy->dailyRewards.size();
        tile->sceneObject()->SetActive(inTable);
        if (!inTable) continue;
        const DailyReward& reward = economy->dailyRewards[i];
        // The item suffix needs an index inside the collection; the default of -1 means the day
        // has no item.
        const bool item = tackColours && reward.tackColour >= 0 &&
                          reward.tackColour < tackColours->count();
        if (tile->dayText) tile->dayText->text(platform::Log::Format(dayFormat, i + 1));
        if (tile->rewardText) {
            // The tile shows one currency: gems when there are any, else coins. The icon below
            // follows the same test, so the two must change together.
            const int32_t amount = reward.gems > 0 ? reward.gems : reward.coins;
            const std::string& format = reward.gems > 0 ? gemsFormat : coinsFormat;
            std::string text = platform::Log::Format(format, amount);
            // The finished amount goes into the item format as its argument: with the default
            // formats, 50 becomes "50" and then "50 + item".
            if (item) text = platform::Log::Format(itemFormat, text);
            tile->rewardText->text(text);
        }
        if (tile->icon) tile->icon->sprite(reward.gems > 0 ? gemIcon : coinIcon);
        if (tile->taken) tile->taken->SetActive(int32_t(i) < now.claimed);
        if (tile->today) tile->today->SetActive(now.claimable && int32_t(i) == now.day);
    }
    if (claimButton) claimButton->interactable(now.claimable);
    if (statusText)
        statusText->text(platform::Log::Format(now.claimable ? claimText : claimedText, now.day + 1));
}

void DailyCalendar::OnStart() {
    const int64_t today = platform::WallClock::LocalDay();
    const std::optional<int64_t> shown = LoadDay(kShownDay);
    // An absent stored day never equals today, so a first start passes this test. When nothing is
    // claimable the shown day is left as it was.
    if (shown == today || !state().claimable) return;
    BrixPlayerPrefs::SaveString(std::to_string(today), kShownDay);
    // The game's very first start belongs to the game itself; from then on
    // each new day opens with its claim (day 1 waits in the Training tab).
    if (shown) Open();
}

namespace {
using D = CalendarDayUI;
using C = DailyCalendar;
}  // namespace

// Makes the tile and calendar fields known to the registry by name, along with the four
// operations. A new field that is to be registered needs its own line here.
void RegisterDailyCalendar(platform::TypeRegistry& registry) {
    platform::RegisterType<D>(registry, "Game::CalendarDayUI")
        .Base<platform::Component>()
        .Field("dayText", &D::dayText)
        .Field("rewardText", &D::rewardText)
        .Field("icon", &D::icon)
        .Field("taken", &D::taken)
        .Field("today", &D::today)
        .Done();
    platform::RegisterType<C>(registry, "Game::DailyCalendar")
        .Base<platform::Component>()
        .Field("economy", &C::economy)
        .Field("tackColours", &C::tackColours)
        .Field("screen", &C::screen)
        .Field("days", &C::days)
        .Field("claimButton", &C::claimButton)
        .Field("statusText", &C::statusText)
        .Field("coinIcon", &C::coinIcon)
        .Field("gemIcon", &C::gemIcon)
        .Field("dayFormat", &C::dayFormat)
        .Field("coinsFormat", &C::coinsFormat)
        .Field("gemsFormat", &C::gemsFormat)
        .Field("itemFormat", &C::itemFormat)
        .Field("claimText", &C::claimText)
        .Field("claimedText", &C::claimedText)
        .Operation("Open", &C::Open)
        .Operation("Close", &C::Close)
        .Operation("Claim", &C::Claim)
        .Operation("Refresh", &C::Refresh)
        .Done();
}

}  // namespace Game
