/*
 * Forwards both calls to the GameplayCore instance, which is looked up each time so that the level
 * holds no reference to the interface; without an instance they do nothing.
 */
#include "show/LevelCore.h"

#include "platform/core/TypeRegistry.h"
#include "show/GameplayCore.h"

void LevelCore::PauseGame(bool active) {
    if (GameplayCore* core = GameplayCore::Instance()) core->PauseGame(active);
}

void LevelCore::EnableControls(bool active) {
    if (GameplayCore* core = GameplayCore::Instance()) core->EnableControls(active);
}

void RegisterLevelCore(platform::TypeRegistry& registry) {
    platform::RegisterType<LevelCore>(registry, "LevelCore")
        .Base<platform::Component>()
        .Operation("PauseGame", &LevelCore::PauseGame)
        .Operation("EnableControls", &LevelCore::EnableControls)
        .Done();
}
