/*
 * Works out each championship's trophy from saved level results and writes it onto the cabinet's
 * rows. Refresh drives everything: for each row it asks Won and TotalStars about the row's level
 * list, turns the answers into a tier with TierFor, and fills whichever widgets the row has. The
 * winning day is the one thing kept in the preferences; tier and stars are worked out afresh each
 * time, so they follow later results. Open refreshes after showing the screen, and OnStart
 * refreshes too.
 */
#include "progress/TrophyCabinet.h"

#include <algorithm>
#include <chrono>
#include <charconv>

#include "foundation/BrixPlayerPrefs.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"
#include "platform/time/WallClock.h"

namespace Game {

using ZAROZURIV::DataManagement::BrixPlayerPrefs;
using ZAROZURIV::LevelManagement::LevelsData;

// Gold is tested before silver because a gold total also passes the silver test. With the defaults
// 12 and 18, a won championship gives bronze at 11 stars, silver at 17 and gold at 18.
TrophyTier TierFor(bool won, int32_t stars, int32_t silverFrom, int32_t goldFrom) {
    if (!won) return TrophyTier::None;
    if (stars >= goldFrom) return TrophyTier::Gold;
    if (stars >= silverFrom) return TrophyTier::Silver;
    return TrophyTier::Bronze;
}

std::string DayText(int64_t day, const std::vector<std::string>& months) {
    using namespace std::chrono;
    // The day number counts from 1 January 1970, so day 0 reads "1 January 1970". A month beyond
    // the names list is written as its number.
    const year_month_day date{sys_days{days{day}}};
    const unsigned month = unsigned(date.month());
    const std::string name =
        month >= 1 && month <= months.size() ? months[month - 1] : std::to_string(month);
    return std::to_string(unsigned(date.day())) + " " + name + " " +
           std::to_string(int(date.year()));
}

int32_t TrophyCabinet::TotalStars(const LevelsData& list) {
    // Each level adds 0 to 3 whatever its stored score, and empty entries add nothing: scores of
    // 5, -1 and 2 give 3 + 0 + 2 = 5.
    int32_t stars = 0;
    for (const auto& level : list.levels)
        if (level) stars += std::clamp(level->HighScore(), 0, 3);
    return stars;
}

bool TrophyCabinet::Won(const LevelsData& list) {
    return !list.levels.empty() && list.levels.back() && list.levels.back()->HasCompleted();
}

void TrophyCabinet::Refresh() {
    for (const auto& ref : rows) {
        TrophyRowUI* row = ref.get();
        const LevelsData* list = row ? row->levels.get() : nullptr;
        if (!list) continue;
        const std::string key = "trophyDay" + list->name();
        const bool won = Won(*list);
        // Written once and then left alone, so later refreshes keep the first day. SaveString
        // takes the value first, then the key.
        if (won && !BrixPlayerPrefs::HasString(key))
            BrixPlayerPrefs::SaveString(std::to_string(platform::WallClock::LocalDay()), key);
        const int32_t stars = TotalStars(*list);
        const TrophyTier tier = TierFor(won, stars, silverFrom, goldFrom);
        if (row->nameText) row->nameText->text(row->championshipName);
        if (row->trophy) {
            // Indexed by the tier's number, so the order must match TrophyTier.
            const platform::Color colours[] = {noneColour, bronzeColour, silverColour, goldColour};
            row->trophy->color(colours[int32_t(tier)]);
        }
        if (!row->detailText) continue;
        if (tier == TrophyTier::None) {
            row->detailText->text(platform::Log::Format(notWonFormat, stars));
            continue;
        }
        const std::string stored = BrixPlayerPrefs::LoadString(key);
        // Stays 0 if the stored text does not start with a number.
        int64_t day = 0;
        std::from_chars(stored.data(), stored.data() + stored.size(), day);
        const size_t t = size_t(tier);
        row->detailText->text(platform::Log::Format(
            wonFormat, t < tierNames.size() ? tierNames[t] : "", DayText(day, months), stars));
    }
}

void TrophyCabinet::Open() {
    if (screen) screen->SetActive(true);
    Refresh();
}

void TrophyCabinet::Close() {
    if (screen) screen->SetActive(false);
}

namespace {
using T = TrophyCabinet;
}  // namespace

void RegisterTrophyCabinet(platform::TypeRegistry& registry) {
    platform::RegisterType<TrophyRowUI>(registry, "Game::TrophyRowUI")
        .Base<platform::Component>()
        .Field("levels", &TrophyRowUI::levels)
        .Field("championshipName", &TrophyRowUI::championshipName)
        .Field("nameText", &TrophyRowUI::nameText)
        .Field("detailText", &TrophyRowUI::detailText)
        .Field("trophy", &TrophyRowUI::trophy)
        .Done();
    platform::RegisterType<T>(registry, "Game::TrophyCabinet")
        .Base<platform::Component>()
        .Field("rows", &T::rows)
        .Field("screen", &T::screen)
        .Field("silverFrom", &T::silverFrom)
        .Field("goldFrom", &T::goldFrom)
        .Field("noneColour", &T::noneColour)
        .Field("bronzeColour", &T::bronzeColour)
        .Field("silverColour", &T::silverColour)
        .Field("goldColour", &T::goldColour)
        .Field("tierNames", &T::tierNames)
        .Field("months", &T::months)
        .Field("wonFormat", &T::wonFormat)
        .Field("notWonFormat", &T::notWonFormat)
        .Operation("Open", &T::Open)
        .Operation("Close", &T::Close)
        .Operation("Refresh", &T::Refresh)
        .Done();
}

}  // namespace Game
