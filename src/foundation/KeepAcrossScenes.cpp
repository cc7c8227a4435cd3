/*
 * Creation is the only moment this acts: it marks its scene object persistent then, and nothing
 * here takes the mark back.
 */
#include "foundation/KeepAcrossScenes.h"

#include "platform/core/TypeRegistry.h"
#include "platform/scene/Engine.h"

namespace Game::Utility {

void KeepAcrossScenes::OnCreate() {
    platform::Engine::Get().MarkPersistent(sceneObject());
}

void RegisterKeepAcrossScenes(platform::TypeRegistry& registry) {
    platform::RegisterType<KeepAcrossScenes>(registry, "Game::Utility::KeepAcrossScenes")
        .Base<platform::Component>()
        .Done();
}

}  // namespace Game::Utility
