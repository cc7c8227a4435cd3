// UITypes: the types of src/platform/ui (components, data assets, records and
// enumerations) and the function that registers them. RegisterUITypes
// calls the Register function of each class file; Game::RegisterAllTypes
// (game/AllTypes.h) calls it once, after the folders this one builds on.
// A new class file declares its function here and calls it from
// UITypes.cpp.
#pragma once

namespace platform {

class TypeRegistry;

// Registers every type of src/platform/ui into `registry`; a second call does nothing.
void RegisterUITypes(platform::TypeRegistry& registry);

}  // namespace platform

// One per class file, called by RegisterUITypes only.

namespace platform::ui {
void RegisterButton(platform::TypeRegistry& registry);
void RegisterButtonSound(platform::TypeRegistry& registry);
void RegisterCanvas(platform::TypeRegistry& registry);
void RegisterCanvasGroup(platform::TypeRegistry& registry);
void RegisterGraphic(platform::TypeRegistry& registry);
void RegisterImage(platform::TypeRegistry& registry);
void RegisterLayoutGroup(platform::TypeRegistry& registry);
void RegisterPhysicsRaycaster(platform::TypeRegistry& registry);
void RegisterPointerClickEvents(platform::TypeRegistry& registry);
void RegisterRectTransform(platform::TypeRegistry& registry);
void RegisterScrollRect(platform::TypeRegistry& registry);
void RegisterScrollbar(platform::TypeRegistry& registry);
void RegisterSelectable(platform::TypeRegistry& registry);
void RegisterSlider(platform::TypeRegistry& registry);
void RegisterText(platform::TypeRegistry& registry);
void RegisterToggle(platform::TypeRegistry& registry);
}  // namespace platform::ui
