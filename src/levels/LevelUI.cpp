/*
 * Fills a panel's widgets from one level record and passes clicks on to the screen's
 * LevelSelection. SetLevelUIData stores the record and redraws at once; a later change of the
 * record shows after the next UpdateLevelUI, as nothing here watches it.
 */
#include "levels/LevelUI.h"

#include "levels/LevelSelection.h"
#include "platform/core/TypeRegistry.h"
#include "platform/scene/Engine.h"

namespace ZAROZURIV::LevelManagement {

void LevelUI::SetLevelUIData(LevelData* data) {
    levelData = data;
    UpdateLevelUI();
}

void LevelUI::UpdateLevelUI() {
    LevelData* data = levelData.get();
    // Without a record the widgets keep what they last showed.
    if (!data) return;
    if (levelName) levelName->text(data->LevelName());
    if (levelDescription) levelDescription->text(data->Description());
    if (levelIcon) levelIcon->sprite(data->Icon());
    if (lockedStatus) lockedStatus->SetActive(!data->IsUnlocked());
}

// The lock is read from the record at the click, not from the picture, which may be older. Without
// an engine or a LevelSelection the click does nothing.
void LevelUI::OnLevelUIClicked() {
    LevelData* data = levelData.get();
    if (!data || !data->IsUnlocked()) return;
    platform::Engine* engine = platform::Engine::Current();
    if (auto* selection = engine ? engine->FindFirst<LevelSelection>() : nullptr)
        selection->LevelUIClicked(data);
}

void RegisterLevelUI(platform::TypeRegistry& registry) {
    platform::RegisterType<LevelUI>(registry, "ZAROZURIV::LevelManagement::LevelUI")
        .Base<UI::BrixUIElement>()
        .Field("levelName", &LevelUI::levelName)
        .Field("levelIcon", &LevelUI::levelIcon)
        .Field("levelDescription", &LevelUI::levelDescription)
        .Field("lockedStatus", &LevelUI::lockedStatus)
        .Field("levelData", &LevelUI::levelData)
        .Operation("SetLevelUIData", &LevelUI::SetLevelUIData)
        .Operation("UpdateLevelUI", &LevelUI::UpdateLevelUI)
        .Operation("OnLevelUIClicked", &LevelUI::OnLevelUIClicked)
        .Done();
}

}  // namespace ZAROZURIV::LevelManagement
