// BrixUtils: the toolkit's scene queries, the same as ResourcesUtility's.
#pragma once

#include <vector>

#include "utils/ResourcesUtility.h"

namespace ZAROZURIV::Utils {

class BrixUtils {
public:
    template <typename T>
    static std::vector<T*> GetObjectsInSceneAll() {
        return Game::ResourcesUtility::GetObjectsInSceneAll<T>();
    }
    static std::vector<platform::SceneObject*> GetSceneObjectsInSceneAll() {
        return Game::ResourcesUtility::GetSceneObjectsInSceneAll();
    }
};

}  // namespace ZAROZURIV::Utils
