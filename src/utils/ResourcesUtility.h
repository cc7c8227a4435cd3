// ResourcesUtility: every loaded scene object or data asset of a kind,
// active or not, leaving out the engine's hidden internal objects.
#pragma once

#include <vector>

#include "platform/content/DataAsset.h"
#include "platform/scene/Engine.h"

namespace Game {

class ResourcesUtility {
public:
    template <typename T>
    static std::vector<T*> GetDataAssetsAll() {
        platform::Engine* engine = platform::Engine::Current();
        return engine ? engine->assets().FindAll<T>() : std::vector<T*>{};
    }
    template <typename T>
    static T* GetDataAssetAll() {
        const std::vector<T*> all = GetDataAssetsAll<T>();
        return all.empty() ? nullptr : all.front();
    }

    // The first T of every loaded scene object that has one and is not hidden.
    template <typename T>
    static std::vector<T*> GetObjectsInSceneAll() {
        std::vector<T*> out;
        for (platform::SceneObject* o : LoadedObjects()) {
            T* c = o->GetComponent<T>();
            if (!c || IsHidden(*o)) continue;
            out.push_back(c);
        }
        return out;
    }
    template <typename T>
    static T* GetObjectInSceneAll() {
        const std::vector<T*> all = GetObjectsInSceneAll<T>();
        return all.empty() ? nullptr : all.front();
    }

    static std::vector<platform::SceneObject*> GetSceneObjectsInSceneAll();

    // Exactly "not editable" (8) or "hidden and not saved" (61); other
    // combinations of those bits are ordinary objects.
    static bool IsHidden(const platform::Object& o);

private:
    static std::vector<platform::SceneObject*> LoadedObjects();
};

}  // namespace Game
