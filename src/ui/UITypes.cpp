/*
 * Runs the folder's registration functions against one registry, behind a guard that lets only the
 * first call through.
 */
#include "ui/UITypes.h"

#include "platform/core/TypeRegistry.h"

namespace Game {

// Calls are qualified: the argument would also find platform's functions of the
// same name.
void RegisterUITypes(platform::TypeRegistry& registry) {
    // The folder path is the key of the guard; a false answer returns before any type is
    // registered twice.
    if (!registry.FirstRegistration("src/ui")) return;
    // The prefixes differ because the types live in several namespaces; RegisterBillBoard and
    // RegisterRandonUIPanel are global, hence their bare leading colons.
    ZAROZURIV::Utils::MiniComponents::UI::RegisterAutoExpandGridLayoutGroup(registry);
    Game::RegisterBackPanel(registry);
    ::RegisterBillBoard(registry);
    ZAROZURIV::UI::RegisterBrixUIAnimator(registry);
    ZAROZURIV::UI::RegisterBrixUIFillAnimation(registry);
    ZAROZURIV::UI::RegisterBrixUITextCountingAnimation(registry);
    ZAROZURIV::UI::RegisterBrixUITransformAnimation(registry);
    Game::RegisterButtonSFX(registry);
    ZAROZURIV::UI::Layout::RegisterFlexibleGridLayoutGroup(registry);
    ZAROZURIV::UI::Indicators::RegisterIndicator(registry);
    Game::RegisterNeedsMotionSensor(registry);
    ::RegisterRandonUIPanel(registry);
    ZAROZURIV::Utils::MiniComponents::UI::RegisterScrollBarIncrementer(registry);
    Game::RegisterTab(registry);
    Game::RegisterTabElment(registry);
    Game::RegisterTabGroup(registry);
}

}  // namespace Game
