/*
 * Fills the level-up card from one LevelRise and then shows it. The same card serves later rises,
 * so Show rewrites or hides what an earlier one left.
 */
#include "progress/LevelUpCard.h"

#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"

namespace Game {

void LevelUpCard::Show(const std::string& horseName, const LevelRise& rise,
                       const platform::ui::Sprite* icon) {
    if (levelText) levelText->text(platform::Log::Format(levelFormat, horseName, rise.to));
    if (rewardText) {
        std::string line;
        // Puts the gap only between parts, so 50 coins and one gem read "+50 coins   +1 gem" with
        // the default texts.
        auto add = [&line](const std::string& part) {
            if (!line.empty()) line += "   ";
            line += part;
        };
        if (rise.coins > 0) add(platform::Log::Format(coinsFormat, rise.coins));
        if (rise.gems == 1) add(oneGemText);
        if (rise.gems > 1) add(platform::Log::Format(gemsFormat, rise.gems));
        if (rise.item) add(itemText);
        // Set even when empty, which clears the rewards of an earlier rise.
        rewardText->text(line);
    }
    if (itemIcon) {
        // A null icon hides the image, so the last item's picture does not linger.
        itemIcon->sceneObject()->SetActive(icon != nullptr);
        if (icon) itemIcon->sprite(*icon);
    }
    // Activated after the texts and icon are set, so the card appears already filled.
    sceneObject()->SetActive(true);
    if (fanfare) fanfare->Play();
}

namespace {
using C = LevelUpCard;
}  // namespace

void RegisterLevelUpCard(platform::TypeRegistry& registry) {
    platform::RegisterType<C>(registry, "Game::LevelUpCard")
        .Base<platform::Component>()
        .Field("levelText", &C::levelText)
        .Field("rewardText", &C::rewardText)
        .Field("itemIcon", &C::itemIcon)
        .Field("fanfare", &C::fanfare)
        .Field("levelFormat", &C::levelFormat)
        .Field("coinsFormat", &C::coinsFormat)
        .Field("gemsFormat", &C::gemsFormat)
        .Field("oneGemText", &C::oneGemText)
        .Field("itemText", &C::itemText)
        .Done();
}

}  // namespace Game
