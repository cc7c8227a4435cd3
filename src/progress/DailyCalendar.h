// DailyCalendar: seven days of rising rewards, one claim per local calendar
// day (WallClock::LocalDay). Claiming on the day after the last claim goes
// on to the next day of the week (after day 7, day 1 again); a missed day
// starts again at day 1; a clock set back before the last claim offers
// nothing until the calendar reaches a new day. It opens by itself on the
// first start of a day that has a claim waiting (not on the game's very
// first start, which belongs to the menu), and from the Training tab.
//
// Scene use: on the root of prefabs/ui/Calendar.json (placed in the main
// menu), `screen` its hidden screen, `days` its seven tiles in order, the
// claim button and status label; rewards come from the economy table.
//
// Stored: string "dailyLastDay" (the local day of the last claim), int
// "dailyStreak" (the day of the week last claimed, 1..7), string
// "dailyShownDay" (the day it last opened by itself).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "customisation/UnlockableItems.h"
#include "platform/scene/Component.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progress/EconomySO.h"

namespace Game {

// Where the calendar stands on `today`, from the stored last claim and streak.
struct CalendarState {
    int32_t day = 0;      // 0-based day of the week that is (or would be) claimed next
    int32_t claimed = 0;  // tiles shown as taken this week
    bool claimable = false;
};
CalendarState EvaluateCalendar(std::optional<int64_t> lastDay, int32_t streak, int64_t today,
                               int32_t days);

// One tile of the calendar.
class CalendarDayUI : public platform::Component {
  public:
    platform::Ref<platform::ui::Text> dayText;
    platform::Ref<platform::ui::Text> rewardText;
    platform::Ref<platform::ui::Image> icon;
    platform::Ref<platform::SceneObject> taken;  // the tick over a claimed day
    platform::Ref<platform::SceneObject> today;  // the frame around the day to claim
};

class DailyCalendar : public platform::Component {
  public:
    platform::Ref<EconomySO> economy;
    platform::Ref<MaterialsCollection> tackColours;  // a day's item
    platform::Ref<platform::SceneObject> screen;
    std::vector<platform::Ref<CalendarDayUI>> days;
    platform::Ref<platform::ui::Button> claimButton;
    platform::Ref<platform::ui::Text> statusText;
    platform::ui::Sprite coinIcon, gemIcon;
    std::string dayFormat = "Day {0}";
    std::string coinsFormat = "{0}";
    std::string gemsFormat = "{0}";
    std::string itemFormat = "{0} + item";
    std::string claimText = "Day {0} is ready: tap CLAIM!";
    std::string claimedText = "Come back tomorrow for day {0}!";

    CalendarState state() const;
    void Open();
    void Close();
    // Pays today's reward once; nothing when today has none.
    void Claim();
    void Refresh();

    void OnStart() override;
};

}  // namespace Game
