/*
 * Registers the two play modes by name, and the component that holds the current one, during
 * static initialization; the mode is exposed through its getter and SetCurrentMode, not as a raw
 * field.
 */
#include "levels/ModeManager.h"

#include "platform/core/TypeRegistry.h"

namespace ZAROZURIV::LevelManagement {

namespace {
const bool kModeTypeRegistered =
    platform::RegisterEnum<ModeType>("ZAROZURIV::LevelManagement::ModeType",
                                     {{"Story", ModeType::Story}, {"Endless", ModeType::Endless}});
}  // namespace

const bool ModeManager::registered_ =
    platform::RegisterType<ModeManager>("ZAROZURIV::LevelManagement::ModeManager")
        .Base<platform::Component>()
        .Property("currentMode", &ModeManager::CurrentMode)
        .Operation("SetCurrentMode", &ModeManager::SetCurrentMode)
        .Done();

}  // namespace ZAROZURIV::LevelManagement
