// EventTypes: the types of src/events (components, data assets, records and
// enumerations) and the function that registers them. RegisterEventTypes
// calls the Register function of each class file; Game::RegisterAllTypes
// (game/AllTypes.h) calls it once, after the folders this one builds on.
// A new class file declares its function here and calls it from
// EventTypes.cpp.
#pragma once

namespace platform {
class TypeRegistry;
}  // namespace platform

namespace Game {

// Registers every type of src/events into `registry`; a second call does nothing.
void RegisterEventTypes(platform::TypeRegistry& registry);

}  // namespace Game

// One per class file, called by RegisterEventTypes only.

void RegisterCustomEvents(platform::TypeRegistry& registry);
void RegisterScriptedEvents(platform::TypeRegistry& registry);
void RegisterTriggers(platform::TypeRegistry& registry);

namespace ZAROZURIV::Events {
void RegisterBrixEvent(platform::TypeRegistry& registry);
void RegisterEventChannels(platform::TypeRegistry& registry);
void RegisterEventListeners(platform::TypeRegistry& registry);
}  // namespace ZAROZURIV::Events
