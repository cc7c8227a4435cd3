// TrophyCabinet: the main menu's trophy cabinet (prefabs/ui/Trophies.json).
// A championship whose Grand Prix (its last round) is won earns a trophy,
// bronze, silver or gold by the stars of all its rounds, shown on its row
// with the championship's name and the day it was won; a championship not
// won yet shows how many stars it has so far. The day is stored the first
// time the cabinet (present in the menu, where every show returns) sees the
// championship won.
//
// Stored: string "trophyDay<list asset name>" (the local day number).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "levels/LevelsData.h"
#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Game {

enum class TrophyTier : int32_t { None = 0, Bronze = 1, Silver = 2, Gold = 3 };

// The trophy of a championship: none until won, then by its total stars.
TrophyTier TierFor(bool won, int32_t stars, int32_t silverFrom, int32_t goldFrom);

// "2 January 2027" for a local day number.
std::string DayText(int64_t day, const std::vector<std::string>& months);

class TrophyRowUI : public platform::Component {
  public:
    platform::Ref<ZAROZURIV::LevelManagement::LevelsData> levels;
    std::string championshipName;
    platform::Ref<platform::ui::Text> nameText;
    platform::Ref<platform::ui::Text> detailText;  // the tier and day, or the stars so far
    platform::Ref<platform::ui::Image> trophy;     // tinted by the tier
};

class TrophyCabinet : public platform::Component {
  public:
    std::vector<platform::Ref<TrophyRowUI>> rows;
    platform::Ref<platform::SceneObject> screen;
    int32_t silverFrom = 12;
    int32_t goldFrom = 18;
    platform::Color noneColour{0.55f, 0.5f, 0.45f, 0.35f};
    platform::Color bronzeColour{0.85f, 0.52f, 0.25f, 1};
    platform::Color silverColour{0.78f, 0.8f, 0.85f, 1};
    platform::Color goldColour{1, 0.78f, 0.15f, 1};
    std::vector<std::string> tierNames{"", "Bronze", "Silver", "Gold"};
    std::vector<std::string> months{"January", "February", "March",     "April",   "May",      "June",
                                    "July",    "August",   "September", "October", "November", "December"};
    std::string wonFormat = "{0}, won {1} ({2} stars)";
    std::string notWonFormat = "Not won yet: {0} stars";

    // Stores the day of every championship newly won; fills the rows.
    void Refresh();
    void Open();
    void Close();

    void OnStart() override { Refresh(); }

    static int32_t TotalStars(const ZAROZURIV::LevelManagement::LevelsData& list);
    static bool Won(const ZAROZURIV::LevelManagement::LevelsData& list);
};

}  // namespace Game
