/*
 * Hands the component's scene object to the engine as persistent when the component is created, so
 * that a scene change leaves it in place.
 */
#include "foundation/KeepAcrossScenes.h"

#include "platform/core/TypeRegistry.h"
#include "platform/scene/Engine.h"

namespace Game::Utility {

void KeepAcrossScenes::OnCreate() {
    platform::Engine::Get().MarkPersistent(sceneObject());
}

static const bool registered =
    platform::RegisterType<KeepAcrossScenes>("Game::Utility::KeepAcrossScenes")
        .Base<platform::Component>()
        .Done();

}  // namespace Game::Utility
