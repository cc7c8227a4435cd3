#include "levels/StuntLevelUI.h"

#include <algorithm>
#include <string>

#include "levels/ChampionshipStarter.h"
#include "levels/StuntLevelSelection.h"
#include "platform/core/TypeRegistry.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Button.h"

using ZAROZURIV::LevelManagement::LevelData;

void StuntLevelUI::OnCreate() {
    BrixUIElement::OnCreate();
    // The panel's own component may not have been activated yet when its
    // buttons are created, so an enabled one on an active ancestor counts.
    for (auto* s : sceneObject()->GetComponentsInParent<StuntLevelSelection>())
        if (s->enabled()) {
            // The first enabled match wins; if there is none, the reference stays empty and
            // LoadLevel does nothing.
            stuntLevelSelection = s;
            break;
        }
}

StuntLevelSelection* StuntLevelUI::selection() const {
    return stuntLevelSelection.get();
}

void StuntLevelUI::UpdateUI() {
    const LevelData* data = levelData.get();
    if (!data) return;
    const bool unlocked = data->IsUnlocked();
    if (lockedStatusObj) lockedStatusObj->SetActive(!unlocked);
    if (auto* button = sceneObject()->GetComponent<platform::ui::Button>())
        button->interactable(unlocked);
    // With three stars, a score of 2 lights the first two, 5 lights all three and -1 none.
    // Clamping happens in signed arithmetic, before the cast could turn a negative score into a
    // huge count.
    const size_t shown = size_t(std::clamp<int32_t>(data->HighScore(), 0, int32_t(stars.size())));
    for (size_t i = 0; i < shown; ++i)
        if (stars[i]) stars[i]->SetActive(true);
    if (useChampionshipStarter) {
        if (energyCost) energyCost->text(std::to_string(data->energyCost));
        if (healthCost) healthCost->text(std::to_string(data->healthCost));
        if (loveCost) loveCost->text(std::to_string(data->loveCost));
    }
}

void StuntLevelUI::OnLevelClicked() {
    if (!useChampionshipStarter) {
        LoadLevel();
        return;
    }
    platform::Engine* engine = platform::Engine::Current();
    // When no starter is found the click does nothing; it does not fall back to LoadLevel, which
    // would enter the level without the costs being settled.
    if (auto* starter = engine ? engine->FindFirst<Game::ChampionshipStarter>() : nullptr)
        starter->StartChampionShipOnLevelClicked(this);
}

void StuntLevelUI::LoadLevel() {
    const LevelData* data = levelData.get();
    // Tested again here because LoadLevel can be called without going through the button's
    // interactable state.
    if (!data || !data->IsUnlocked()) return;
    // The lock was read from levelData, but the level played is chosen by levelDataIndex, so the
    // index must be that record's position in the panel's list.
    if (stuntLevelSelection) stuntLevelSelection->SetCurrentLevelIndex(levelDataIndex);
}

void RegisterStuntLevelUI(platform::TypeRegistry& registry) {
    platform::RegisterType<StuntLevelUI>(registry, "StuntLevelUI")
        .Base<ZAROZURIV::UI::BrixUIElement>()
        .Field("levelDataIndex", &StuntLevelUI::levelDataIndex)
        .Field("levelData", &StuntLevelUI::levelData)
        .Field("lockedStatusObj", &StuntLevelUI::lockedStatusObj)
        .Field("stars", &StuntLevelUI::stars)
        .Field("useChampionshipStarter", &StuntLevelUI::useChampionshipStarter)
        .Field("energyCost", &StuntLevelUI::energyCost)
        .Field("healthCost", &StuntLevelUI::healthCost)
        .Field("loveCost", &StuntLevelUI::loveCost)
        .Operation("SetLevelData", &StuntLevelUI::SetLevelData)
        .Operation("UpdateUI", &StuntLevelUI::UpdateUI)
        .Operation("OnLevelClicked", &StuntLevelUI::OnLevelClicked)
        .Operation("LoadLevel", &StuntLevelUI::LoadLevel)
        .Done();
}
