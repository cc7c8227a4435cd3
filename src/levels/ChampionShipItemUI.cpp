/*
 * Sets an entry's button and lock from the progress of a referenced level, using one IsOpen answer
 * for both so that they agree.
 */
#include "levels/ChampionShipItemUI.h"

#include "platform/core/TypeRegistry.h"
#include "platform/ui/Button.h"

namespace Game {

// Without a level the answer is closed, but OnActivate returns before asking and leaves the button
// and lock untouched.
bool ChampionShipItemUI::IsOpen() const {
    const auto* data = level.get();
    if (!data) return false;
    return shouldBeCompleted ? data->HasCompleted() : data->IsUnlocked();
}

void ChampionShipItemUI::OnActivate() {
    if (!level) return;
    const bool open = IsOpen();
    // Both parts are optional: an entry with no button below it still updates its lock.
    if (auto* button = sceneObject()->GetComponentInChildren<platform::ui::Button>())
        button->interactable(open);
    if (lockedStatusObject) lockedStatusObject->SetActive(!open);
}

void RegisterChampionShipItemUI(platform::TypeRegistry& registry) {
    platform::RegisterType<ChampionShipItemUI>(registry, "Game::ChampionShipItemUI")
        .Base<platform::Component>()
        .Field("level", &ChampionShipItemUI::level)
        .Field("shouldBeCompleted", &ChampionShipItemUI::shouldBeCompleted)
        .Field("lockedStatusObject", &ChampionShipItemUI::lockedStatusObject)
        .Property("IsOpen", &ChampionShipItemUI::IsOpen)
        .Done();
}

}  // namespace Game
