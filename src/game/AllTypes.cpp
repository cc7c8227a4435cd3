/*
 * Fills one registry by calling the register function of each folder in turn, the engine's modules
 * first and the game's subsystems after them. Nothing is discovered automatically: a new folder
 * needs both its include and its call here, or its types stay unknown to a registry filled this
 * way.
 */
#include "game/AllTypes.h"

#include "ads/AdTypes.h"
#include "care/CareTypes.h"
#include "customisation/CustomisationTypes.h"
#include "events/EventTypes.h"
#include "foundation/FoundationTypes.h"
#include "horse/HorseTypes.h"
#include "levels/LevelTypes.h"
#include "platform/ads/AdTypes.h"
#include "platform/animation/AnimationTypes.h"
#include "platform/app/AppTypes.h"
#include "platform/audio/AudioTypes.h"
#include "platform/content/ContentTypes.h"
#include "platform/core/TypeRegistry.h"
#include "platform/input/InputTypes.h"
#include "platform/navigation/NavigationTypes.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/render/RenderTypes.h"
#include "platform/scene/SceneTypes.h"
#include "platform/ui/UITypes.h"
#include "progress/ProgressTypes.h"
#include "quests/QuestTypes.h"
#include "scenes/SceneTypes.h"
#include "show/ShowTypes.h"
#include "ui/UITypes.h"
#include "utils/UtilityTypes.h"

namespace Game {

void RegisterAllTypes(platform::TypeRegistry& registry) {
    // Asked before anything is registered, so a repeated call returns here and adds no type twice.
    if (!registry.FirstRegistration("all")) return;
    // The engine, bottom-up (core, time, prefs and nrbf register no types).
    platform::RegisterSceneTypes(registry);
    platform::RegisterContentTypes(registry);
    platform::RegisterInputTypes(registry);
    platform::RegisterPhysicsTypes(registry);
    platform::RegisterNavigationTypes(registry);
    platform::RegisterAudioTypes(registry);
    platform::RegisterUITypes(registry);
    platform::RegisterRenderTypes(registry);
    platform::RegisterAnimationTypes(registry);
    platform::RegisterAdTypes(registry);
    platform::RegisterAppTypes(registry);
    // The game's subsystems, each after those it builds on (qualified: the
    // argument would also find the engine's RegisterUITypes and the like).
    Game::RegisterFoundationTypes(registry);
    Game::RegisterEventTypes(registry);
    Game::RegisterUtilityTypes(registry);
    Game::RegisterUITypes(registry);
    Game::RegisterHorseTypes(registry);
    Game::RegisterLevelTypes(registry);
    // RegisterAdTypes, like RegisterUITypes above and RegisterSceneTypes below, exists in both
    // namespaces with the same parameter. Unqualified, the call would be ambiguous and would not
    // compile.
    Game::RegisterAdTypes(registry);
    Game::RegisterSceneTypes(registry);
    Game::RegisterShowTypes(registry);
    Game::RegisterCareTypes(registry);
    Game::RegisterQuestTypes(registry);
    Game::RegisterProgressTypes(registry);
    Game::RegisterCustomisationTypes(registry);
}

}  // namespace Game
