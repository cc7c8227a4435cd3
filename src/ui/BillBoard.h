// BillBoard: late each frame, turns its scene object so that it faces along
// the main camera's view (parallel to it, not towards the camera's
// position), so flat world labels and icons read square-on.
//
// Scene use: on a world-space canvas or sprite object; no fields. Needs the
// main camera (tagged "MainCamera"); without one the object keeps its rotation.
#pragma once

#include "platform/scene/Component.h"

namespace platform {
class TypeRegistry;
}  // namespace platform

class BillBoard : public platform::Component {
  public:
    void LateUpdate() override;

  private:
    friend void RegisterBillBoard(platform::TypeRegistry& registry);
};
