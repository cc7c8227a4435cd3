// TransformUtility: placing scene objects relative to others and finding the
// nearest of several. A missing object is skipped: setters do nothing with it
// and searches pass over it.
#pragma once

#include <limits>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"

namespace Game {

class TransformUtility {
  public:
    // ---- Placing
    static void SetPositionAndRotation(platform::SceneObject* transform,
                                       const platform::SceneObject* targetTransform);
    // Only x and z move; the height stays.
    static void SetPositionIgnoreY(platform::SceneObject* transform,
                                   const platform::Vector3& position);
    // Only the height moves; x and z stay.
    static void SetPositionIgnoreXZ(platform::SceneObject* transform,
                                    const platform::Vector3& position);
    // World position and rotation, then the local scale, of the target.
    static void Match(platform::SceneObject* transform,
                      const platform::SceneObject* targetTransform);

    // ---- Distances
    // Between the world positions; positive infinity when either is missing.
    static float Distance(const platform::SceneObject* transformA,
                          const platform::SceneObject* transformB);
    // The element nearest to source, the earlier one on a tie; nullptr for a
    // missing source or a list with no object in it.
    static platform::SceneObject* GetClosest(const platform::SceneObject* source,
                                             const std::vector<platform::SceneObject*>& transforms);

    // The T carried by the candidate nearest to source among those whose
    // object has one, the earlier candidate on a tie; nullptr when none has.
    template <typename T>
    static T* GetClosest(const platform::Component* source,
                         const std::vector<platform::Component*>& candidates) {
        if (!source || !source->sceneObject()) return nullptr;
        const platform::SceneObject* from = source->sceneObject();
        T* best = nullptr;
        float bestDistance = std::numeric_limits<float>::infinity();
        for (const platform::Component* c : candidates) {
            if (!c || !c->sceneObject()) continue;
            T* t = c->sceneObject()->GetComponent<T>();
            if (!t) continue;
            const float d = Distance(from, c->sceneObject());
            if (!best || d < bestDistance) best = t, bestDistance = d;
        }
        return best;
    }
};

}  // namespace Game
