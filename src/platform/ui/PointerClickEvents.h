// PointerClickEvents and PointerClickPosition: a click (press and release
// over the same object) as an event that content wires. They work on UI
// elements and, through a PhysicsRaycaster, on 3D objects with colliders; a
// click on the collider of a child reaches them as well, since pointer events
// go to the first object from the hit up that takes them.
#pragma once

#include "platform/core/BindableEvent.h"
#include "platform/ui/PointerEvents.h"

namespace platform::ui {

class PointerClickEvents : public Component, public IPointerClickHandler {
  public:
    BindableEvent<> onClick;

    void OnPointerClick(PointerEventData& e) override;

  private:
    friend void RegisterPointerClickEvents(platform::TypeRegistry& registry);
};

// Passes the world point where the pointer's ray met the collider, for
// placing things where the player taps. Meant for 3D objects: a UI graphic
// has no such point and passes (0, 0, 0).
class PointerClickPosition : public Component, public IPointerClickHandler {
  public:
    BindableEvent<Vector3> onClick;

    void OnPointerClick(PointerEventData& e) override;

  private:
    friend void RegisterPointerClickEvents(platform::TypeRegistry& registry);
};

}  // namespace platform::ui
