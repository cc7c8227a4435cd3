// CustomisationTypes: the types of src/customisation (components, data assets, records and
// enumerations) and the function that registers them. RegisterCustomisationTypes
// calls the Register function of each class file; Game::RegisterAllTypes
// (game/AllTypes.h) calls it once, after the folders this one builds on.
// A new class file declares its function here and calls it from
// CustomisationTypes.cpp.
#pragma once

namespace platform {
class TypeRegistry;
}  // namespace platform

namespace Game {

// Registers every type of src/customisation into `registry`; a second call does nothing.
void RegisterCustomisationTypes(platform::TypeRegistry& registry);

// One per class file, called by RegisterCustomisationTypes only.
void RegisterCustomization(platform::TypeRegistry& registry);
void RegisterCustomizationItemUI(platform::TypeRegistry& registry);
void RegisterHorseTack(platform::TypeRegistry& registry);
void RegisterUnlockableItems(platform::TypeRegistry& registry);

}  // namespace Game
