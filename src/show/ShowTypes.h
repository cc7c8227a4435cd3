// ShowTypes: the types of src/show (components, data assets, records and
// enumerations) and the function that registers them. RegisterShowTypes
// calls the Register function of each class file; Game::RegisterAllTypes
// (game/AllTypes.h) calls it once, after the folders this one builds on.
// A new class file declares its function here and calls it from
// ShowTypes.cpp.
#pragma once

namespace platform {
class TypeRegistry;
}  // namespace platform

namespace Game {

// Registers every type of src/show into `registry`; a second call does nothing.
void RegisterShowTypes(platform::TypeRegistry& registry);

// One per class file, called by RegisterShowTypes only.
void RegisterArenaLife(platform::TypeRegistry& registry);
void RegisterJumpControls(platform::TypeRegistry& registry);
void RegisterJumpReplay(platform::TypeRegistry& registry);
void RegisterJumpShow(platform::TypeRegistry& registry);
void RegisterKeyPressEvent(platform::TypeRegistry& registry);
void RegisterLeaveRound(platform::TypeRegistry& registry);
void RegisterShowFence(platform::TypeRegistry& registry);

}  // namespace Game

void RegisterGameplayCore(platform::TypeRegistry& registry);
void RegisterLevelCore(platform::TypeRegistry& registry);
void RegisterLevelFinishUI(platform::TypeRegistry& registry);
void RegisterPlayerController(platform::TypeRegistry& registry);
