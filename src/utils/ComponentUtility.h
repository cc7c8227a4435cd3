// ComponentUtility: component lookups below or above a component's scene
// object that leave out the object itself.
#pragma once

#include <vector>

#include "platform/scene/Component.h"

namespace Game {

class ComponentUtility {
public:
    // T on the object and its active descendants, in lookup order, minus those on the object.
    template <typename T>
    static std::vector<T*> GetComponentsInChildrenIgnoreSelf(const platform::Component* component) {
        if (!component || !component->sceneObject()) return {};
        return WithoutSelf(component->sceneObject()->GetComponentsInChildren<T>(false), component);
    }
    template <typename T>
    static T* GetComponentInChildrenIgnoreSelf(const platform::Component* component) {
        return FirstOf(GetComponentsInChildrenIgnoreSelf<T>(component));
    }

    // T on the object and its ancestors, nearest first, minus those on the object.
    template <typename T>
    static std::vector<T*> GetComponentsInParentIgnoreSelf(const platform::Component* component) {
        if (!component || !component->sceneObject()) return {};
        return WithoutSelf(component->sceneObject()->GetComponentsInParent<T>(), component);
    }
    template <typename T>
    static T* GetComponentInParentIgnoreSelf(const platform::Component* component) {
        return FirstOf(GetComponentsInParentIgnoreSelf<T>(component));
    }

private:
    // Same transform means same scene object.
    template <typename T>
    static std::vector<T*> WithoutSelf(std::vector<T*> found, const platform::Component* self) {
        std::vector<T*> out;
        out.reserve(found.size());
        for (T* c : found)
            if (c->sceneObject() != self->sceneObject()) out.push_back(c);
        return out;
    }
    template <typename T>
    static T* FirstOf(const std::vector<T*>& list) {
        return list.empty() ? nullptr : list.front();
    }
};

}  // namespace Game
