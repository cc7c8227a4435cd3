// LevelUpCard: the card that says a horse has reached a new level and what
// that paid (prefabs/ui/LevelUpCard.json, a canvas of its own over every
// panel). HorseLevels clones it on a scene's first level rise and calls Show;
// its OK button hides it again (wired in the prefab).
#pragma once

#include <cstdint>
#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/scene/Component.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Game {

// What one rise of levels paid.
struct LevelRise {
    int32_t from = 0, to = 0, coins = 0, gems = 0;
    bool item = false;  // a tack item was unlocked
};

class LevelUpCard : public platform::Component {
  public:
    platform::Ref<platform::ui::Text> levelText;   // levelFormat with the name and level
    platform::Ref<platform::ui::Text> rewardText;  // the rewards, joined
    platform::Ref<platform::ui::Image> itemIcon;   // the unlocked item, shown when there is one
    platform::Ref<platform::AudioSource> fanfare;  // optional
    std::string levelFormat = "{0} is now level {1}!";
    std::string coinsFormat = "+{0} coins";
    std::string gemsFormat = "+{0} gems";
    std::string oneGemText = "+1 gem";
    std::string itemText = "New tack in DRESS UP";

    // Fills the card, shows it and plays the fanfare.
    void Show(const std::string& horseName, const LevelRise& rise,
              const platform::ui::Sprite* icon);
};

}  // namespace Game
