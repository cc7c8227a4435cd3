// CareTypes: the types of src/care (components, data assets, records and
// enumerations) and the function that registers them. RegisterCareTypes
// calls the Register function of each class file; Game::RegisterAllTypes
// (game/AllTypes.h) calls it once, after the folders this one builds on.
// A new class file declares its function here and calls it from
// CareTypes.cpp.
#pragma once

namespace platform {
class TypeRegistry;
}  // namespace platform

namespace Game {

// Registers every type of src/care into `registry`; a second call does nothing.
void RegisterCareTypes(platform::TypeRegistry& registry);

// One per class file, called by RegisterCareTypes only.
void RegisterHorseErrands(platform::TypeRegistry& registry);
void RegisterScoopOverFeeds(platform::TypeRegistry& registry);

}  // namespace Game

void RegisterAIHelper(platform::TypeRegistry& registry);
void RegisterClean(platform::TypeRegistry& registry);
void RegisterFeed(platform::TypeRegistry& registry);
void RegisterFeedSystem(platform::TypeRegistry& registry);
void RegisterHorseAI(platform::TypeRegistry& registry);
void RegisterWashing(platform::TypeRegistry& registry);
void RegisterWaypointsContainer(platform::TypeRegistry& registry);
