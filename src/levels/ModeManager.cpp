/*
 * Registers the play modes by name and the component that holds the current one.
 */
#include "levels/ModeManager.h"

#include "platform/core/TypeRegistry.h"

namespace ZAROZURIV::LevelManagement {

void RegisterModeManager(platform::TypeRegistry& registry) {
    platform::RegisterEnum<ModeType>(registry, "ZAROZURIV::LevelManagement::ModeType",
                                     {{"Story", ModeType::Story}, {"Endless", ModeType::Endless}});
    // currentMode is registered with its getter alone; a change goes through the SetCurrentMode
    // operation.
    platform::RegisterType<ModeManager>(registry, "ZAROZURIV::LevelManagement::ModeManager")
        .Base<platform::Component>()
        .Property("currentMode", &ModeManager::CurrentMode)
        .Operation("SetCurrentMode", &ModeManager::SetCurrentMode)
        .Done();
}

}  // namespace ZAROZURIV::LevelManagement
