// CanvasGroup: alpha, interactable and blocksRaycasts for a whole subtree.
// Down the hierarchy the groups combine: the alphas multiply, and an element
// is interactable (and a raycast target) only when every group above it says
// so. A group with ignoreParentGroups stops the walk: groups above it do not
// count. Disabled group components do not count.
//
// blocksRaycasts true (the default) lets the subtree's graphics take the
// pointer, which also stops the pointer for everything drawn beneath them; a
// full-screen image under a blocking group therefore blocks all pointer input.
// With it false the subtree is transparent to the pointer.
#pragma once

#include "platform/scene/Component.h"

namespace platform {
class TypeRegistry;
}  // namespace platform

namespace platform::ui {

class CanvasGroup : public Component {
  public:
    float alpha() const { return alpha_; }
    void alpha(float v);  // kept within 0..1
    bool interactable() const { return interactable_; }
    void interactable(bool v) { interactable_ = v; }
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void blocksRaycasts(bool v) { blocksRaycasts_ = v; }
    bool ignoreParentGroups() const { return ignoreParentGroups_; }
    void ignoreParentGroups(bool v) { ignoreParentGroups_ = v; }

    // The combined values for an object (its own groups included).
    static float EffectiveAlpha(const SceneObject& object);
    static bool AllowsInteraction(const SceneObject& object);
    static bool AllowsRaycasts(const SceneObject& object);

  private:
    float alpha_ = 1;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;

    friend void RegisterCanvasGroup(platform::TypeRegistry& registry);
};

}  // namespace platform::ui
