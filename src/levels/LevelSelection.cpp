/*
 * Fills a list screen with one button per level. Creation calls Initialize, which generates the
 * buttons only when autoGenerate is set; otherwise the screen keeps what was authored. Each clone
 * receives its own level record, and a click handled here leads to a scene load.
 */
#include "levels/LevelSelection.h"

#include "levels/LevelScenes.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"
#include "platform/scene/Engine.h"

namespace ZAROZURIV::LevelManagement {

using platform::Log;

void LevelSelection::Initialize() {
    if (autoGenerate) AutoGenerateLevelSelectionButtons();
}

// Buttons from an earlier call are not removed, so calling this twice under the same parent gives
// two sets.
void LevelSelection::AutoGenerateLevelSelectionButtons() {
    LevelsData* list = levelsData.get();
    LevelUI* prototype = levelUITemplate.get();
    platform::SceneObject* parent = content ? content->sceneObject() : nullptr;
    if (!list || !prototype || !parent) {
        Log::Warning(
            "LevelSelection: the level list, the level button template or the content "
            "parent is missing; no buttons are made",
            this);
        return;
    }
    for (const auto& level : list->levels) {
        // Empty entries are skipped, so a list of three with an empty second slot makes two
        // buttons, in list order.
        if (!level) continue;
        platform::SceneObject* clone =
            platform::Engine::Get().Instantiate(*prototype->sceneObject(), parent);
        if (auto* ui = clone ? clone->GetComponent<LevelUI>() : nullptr)
            ui->SetLevelUIData(level.get());
    }
}

// The clicked level is not used, because the scene is the same for every level; a derived screen
// can override this to act on it.
void LevelSelection::LevelUIClicked(LevelData*) {
    LevelScenes::ToolkitLoadScene(1);
}

void RegisterLevelSelection(platform::TypeRegistry& registry) {
    platform::RegisterType<LevelSelection>(registry, "ZAROZURIV::LevelManagement::LevelSelection")
        .Base<platform::Component>()
        .Field("autoGenerate", &LevelSelection::autoGenerate)
        .Field("content", &LevelSelection::content)
        .Field("levelUITemplate", &LevelSelection::levelUITemplate)
        .Field("levelsData", &LevelSelection::levelsData)
        .Operation("Initialize", &LevelSelection::Initialize)
        .Operation("AutoGenerateLevelSelectionButtons",
                   &LevelSelection::AutoGenerateLevelSelectionButtons)
        .Operation("LevelUIClicked", &LevelSelection::LevelUIClicked)
        .Done();
}

}  // namespace ZAROZURIV::LevelManagement
