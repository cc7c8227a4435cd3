// PhysicsRaycasterHelper: a physics ray caster for scenes whose 3D objects
// must not take pointer events: it is set up like the platform's one, but
// its ray cast never reports a hit.
#pragma once

#include "platform/ui/PhysicsRaycaster.h"

namespace Game {

class PhysicsRaycasterHelper : public platform::ui::PhysicsRaycaster {
  public:
    void Raycast(const platform::ui::PointerEventData& pointer,
                 std::vector<platform::ui::RaycastResult>& results) override;
};

}  // namespace Game
