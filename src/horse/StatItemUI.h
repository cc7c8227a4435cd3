// StatItemUI: one counter of the statistics bar. It keeps the number last
// shown, bounded below by 0 and, when useMaxValue is set, above by maxValue;
// the stored value itself is never changed here.
#pragma once

#include <cstdint>

#include "horse/StatType.h"
#include "platform/scene/Component.h"
#include "platform/ui/Text.h"

namespace Game {

class StatItemUI : public platform::Component {
  public:
    StatType type = StatType::Energy;  // a label for authors; the display does not read it
    platform::Ref<platform::ui::Text> statText;
    int32_t statValue = 0;
    bool useMaxValue = false;
    int32_t maxValue = 0;

    void UpdateStatValue(int32_t value);
    // Writes statValue into statText as a plain decimal number.
    void UpdateUI();
};

}  // namespace Game
