// PhysicsRaycaster: finds the 3D object under the pointer for pointer events,
// through the UISystem's world picker (app/WorldPicking.h plugs in the one
// that casts its camera's ray into the physics world: the Camera on its own
// object, else the main camera). It reports nothing when no picker is set.
// eventMask: the layers it may hit.
#pragma once

#include "platform/ui/PointerEvents.h"

namespace platform {
class TypeRegistry;
}  // namespace platform

namespace platform::ui {

class PhysicsRaycaster : public PointerRaycaster {
  public:
    int32_t eventMask = -1;

    void Raycast(const PointerEventData& pointer, std::vector<RaycastResult>& results) override;

  private:
    friend void RegisterPhysicsRaycaster(platform::TypeRegistry& registry);
};

}  // namespace platform::ui
