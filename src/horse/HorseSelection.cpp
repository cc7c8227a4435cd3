/*
 * Runs the horse selection screen, where a preview either selects an owned horse or offers a
 * locked one for sale. The roster is fetched through the GameManager on every call, so no pointer
 * to it is kept between calls. PreviewHorse leaves the shown record in the roster's horseData, and
 * Buy and UpdateHorseInfoText read it from there. Both act on whatever was previewed last.
 */
#include "horse/HorseSelection.h"

#include <string>

#include "horse/GameManager.h"
#include "horse/GameUtils.h"
#include "horse/Horse.h"
#include "horse/HorseDataSO.h"
#include "platform/core/TypeRegistry.h"
#include "platform/scene/SceneObject.h"

namespace Game {

Horse* HorseSelection::horse() const {
    GameManager* manager = GameManager::Instance();
    return manager ? manager->horse.get() : nullptr;
}

void HorseSelection::ShowBuyButton(bool shown) {
    if (platform::ui::Button* button = buyButton.get())
        if (platform::SceneObject* o = button->sceneObject()) o->SetActive(shown);
}

void HorseSelection::PreviewHorse(int32_t index) {
    Horse* roster = horse();
    if (!roster) return;
    roster->PreviewHorseDataIndex(index);
    // Hidden before the record is looked at, so the early returns for a missing record or an owned
    // horse leave no buy button behind.
    ShowBuyButton(false);
    HorseDataSO* shown = roster->horseData.get();
    if (!shown) return;
    if (shown->isUnlocked) {
        // Selects by the index the roster holds after the preview, not by the argument.
        roster->SetHorseDataIndex(roster->horseDataIndex);
        return;
    }
    if (auto* label = priceText.get()) label->text(std::to_string(shown->price));
    if (auto* button = buyButton.get()) {
        GameManager* manager = GameManager::Instance();
        // At a price of 500, 499 coins leave the button greyed and 500 enable it.
        button->interactable(manager && manager->currentCoins() >= shown->price);
    }
    ShowBuyButton(true);
}

void HorseSelection::Buy() {
    Horse* roster = horse();
    HorseDataSO* shown = roster ? roster->horseData.get() : nullptr;
    GameManager* manager = GameManager::Instance();
    // A horse already owned is never paid for twice, whoever calls.
    if (!shown || !manager || shown->isUnlocked) return;
    // Checked again because Buy is also a registered operation and can be called without going
    // through the button.
    if (manager->currentCoins() < shown->price) return;
    manager->currentCoins(SaturatingSub(manager->currentCoins(), shown->price));
    shown->isUnlocked = true;
    roster->SetHorseDataIndex(roster->horseDataIndex);
    ShowBuyButton(false);
}

// PreviewHorse does not write these three labels itself. A missing label is skipped and the others
// are still filled.
void HorseSelection::UpdateHorseInfoText() {
    Horse* roster = horse();
    HorseDataSO* shown = roster ? roster->horseData.get() : nullptr;
    if (!shown) return;
    if (auto* label = nameText.get()) label->text(shown->horseName);
    if (auto* label = breedText.get()) label->text(shown->horseBreed);
    if (auto* label = heightText.get()) label->text(shown->height);
}

void HorseSelection::OnActivate() {
    Horse* roster = horse();
    if (!roster) return;
    // The load must come first, since the next line reads the index it brings back.
    roster->LoadHorsesData();
    PreviewHorse(roster->horseDataIndex);
}

void HorseSelection::OnDeactivate() {
    if (Horse* roster = horse()) roster->LoadHorsesData();
}

void RegisterHorseSelection(platform::TypeRegistry& registry) {
    platform::RegisterType<HorseSelection>(registry, "Game::HorseSelection")
        .Base<platform::Component>()
        .Field("nameText", &HorseSelection::nameText)
        .Field("breedText", &HorseSelection::breedText)
        .Field("heightText", &HorseSelection::heightText)
        .Field("priceText", &HorseSelection::priceText)
        .Field("buyButton", &HorseSelection::buyButton)
        .Property("horse", &HorseSelection::horse)
        .Operation("PreviewHorse", &HorseSelection::PreviewHorse)
        .Operation("Buy", &HorseSelection::Buy)
        .Operation("UpdateHorseInfoText", &HorseSelection::UpdateHorseInfoText)
        .Done();
}

}  // namespace Game
