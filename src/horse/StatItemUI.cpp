/*
 * Bounds one counter's number and writes it to its label.
 */
#include "horse/StatItemUI.h"

#include <algorithm>
#include <string>

#include "platform/core/TypeRegistry.h"

namespace Game {

void StatItemUI::UpdateStatValue(int32_t value) {
    // With useMaxValue and a maxValue of 100, 130 becomes 100 and -5 becomes 0; without it 130
    // stays. A negative maxValue is raised to 0, because std::clamp is undefined when its upper
    // bound lies below the lower.
    if (value < 0)
        statValue = 0;
    else if (useMaxValue)
        statValue = std::clamp(value, 0, std::max(maxValue, 0));
    else
        statValue = value;
    UpdateUI();
}

// Applies no bounds of its own: a statValue set directly is shown as it stands.
void StatItemUI::UpdateUI() {
    if (auto* label = statText.get()) label->text(std::to_string(statValue));
}

void RegisterStatItemUI(platform::TypeRegistry& registry) {
    // The names are listed by hand, so a value added to StatType needs an entry here to be
    // registered.
    platform::RegisterEnum<StatType>(registry, "Game::StatType",
                                     {{"Energy", StatType::Energy},
                                      {"Health", StatType::Health},
                                      {"Love", StatType::Love},
                                      {"Level", StatType::Level},
                                      {"XP", StatType::XP},
                                      {"Coins", StatType::Coins},
                                      {"Gems", StatType::Gems}});
    platform::RegisterType<StatItemUI>(registry, "Game::StatItemUI")
        .Base<platform::Component>()
        .Field("type", &StatItemUI::type)
        .Field("statText", &StatItemUI::statText)
        .Field("statValue", &StatItemUI::statValue)
        .Field("useMaxValue", &StatItemUI::useMaxValue)
        .Field("maxValue", &StatItemUI::maxValue)
        .Operation("UpdateStatValue", &StatItemUI::UpdateStatValue)
        .Operation("UpdateUI", &StatItemUI::UpdateUI)
        .Done();
}

}  // namespace Game
