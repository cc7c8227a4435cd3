/*
 * Looks up the toolkit's services once on creation and keeps references, so later accessor calls
 * do no searching. The accessors return nothing before that, or when the search found no such
 * component.
 */
#include "foundation/GameManager.h"

#include "platform/core/TypeRegistry.h"
#include "platform/scene/SceneObject.h"
#include "scenes/BrixSceneManager.h"

namespace ZAROZURIV::Core {

void GameManager::OnCreate() {
    // The singleton step comes first and may destroy this object as a duplicate.
    Singleton<GameManager>::OnCreate();
    // Also when the step above destroyed this object as a duplicate.
    gameDataManager_ = object().GetComponentInChildren<Core::GameDataManager>();
    brixSceneManager_ = object().GetComponentInChildren<LevelManagement::BrixSceneManager>();
}

LevelManagement::BrixSceneManager* GameManager::BrixSceneManager() const {
    return brixSceneManager_.get();
}

void RegisterGameManager(platform::TypeRegistry& registry) {
    platform::RegisterType<GameManager>(registry, "ZAROZURIV::Core::GameManager")
        .Base<platform::Component>()
        .Field("destroyOnLoad", &GameManager::destroyOnLoad)
        .Done();
}

}  // namespace ZAROZURIV::Core
