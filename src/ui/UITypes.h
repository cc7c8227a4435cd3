// UITypes: the types of src/ui (components, data assets, records and
// enumerations) and the function that registers them. RegisterUITypes
// calls the Register function of each class file; Game::RegisterAllTypes
// (game/AllTypes.h) calls it once, after the folders this one builds on.
// A new class file declares its function here and calls it from
// UITypes.cpp.
#pragma once

namespace platform {
class TypeRegistry;
}  // namespace platform

namespace Game {

// Registers every type of src/ui into `registry`; a second call does nothing.
void RegisterUITypes(platform::TypeRegistry& registry);

// One per class file, called by RegisterUITypes only.
void RegisterBackPanel(platform::TypeRegistry& registry);
void RegisterButtonSFX(platform::TypeRegistry& registry);
void RegisterNeedsMotionSensor(platform::TypeRegistry& registry);
void RegisterTab(platform::TypeRegistry& registry);
void RegisterTabElment(platform::TypeRegistry& registry);
void RegisterTabGroup(platform::TypeRegistry& registry);

}  // namespace Game

void RegisterBillBoard(platform::TypeRegistry& registry);
void RegisterRandonUIPanel(platform::TypeRegistry& registry);

namespace ZAROZURIV::UI {
void RegisterBrixUIAnimator(platform::TypeRegistry& registry);
void RegisterBrixUIFillAnimation(platform::TypeRegistry& registry);
void RegisterBrixUITextCountingAnimation(platform::TypeRegistry& registry);
void RegisterBrixUITransformAnimation(platform::TypeRegistry& registry);
}  // namespace ZAROZURIV::UI

namespace ZAROZURIV::UI::Indicators {
void RegisterIndicator(platform::TypeRegistry& registry);
}  // namespace ZAROZURIV::UI::Indicators

namespace ZAROZURIV::UI::Layout {
void RegisterFlexibleGridLayoutGroup(platform::TypeRegistry& registry);
}  // namespace ZAROZURIV::UI::Layout

namespace ZAROZURIV::Utils::MiniComponents::UI {
void RegisterAutoExpandGridLayoutGroup(platform::TypeRegistry& registry);
void RegisterScrollBarIncrementer(platform::TypeRegistry& registry);
}  // namespace ZAROZURIV::Utils::MiniComponents::UI
