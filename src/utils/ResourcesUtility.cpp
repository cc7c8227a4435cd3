/*
 * Gathers the engine's loaded scene objects and filters out those whose hide flags mark them as
 * internal. LoadedObjects is the common source for this list and for the header's component
 * searches.
 */
#include "utils/ResourcesUtility.h"

namespace Game {

bool ResourcesUtility::IsHidden(const platform::Object& o) {
    const int32_t flags = o.hideFlags();
    return flags == platform::HideFlags::NotEditable ||
           flags == platform::HideFlags::HideAndDontSave;
}

std::vector<platform::SceneObject*> ResourcesUtility::LoadedObjects() {
    platform::Engine* engine = platform::Engine::Current();
    // Without a current engine the list is empty, so callers can loop over it unchecked.
    return engine ? engine->AllObjects(true) : std::vector<platform::SceneObject*>{};
}

std::vector<platform::SceneObject*> ResourcesUtility::GetSceneObjectsInSceneAll() {
    std::vector<platform::SceneObject*> out;
    for (platform::SceneObject* o : LoadedObjects())
        if (!IsHidden(*o)) out.push_back(o);
    return out;
}

}  // namespace Game
