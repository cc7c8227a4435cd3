// CameraView: what the UI helpers ask of the main camera, with the names and
// meaning of the camera's own conversions:
// - forward(): the camera's viewing direction in the world;
// - WorldToViewportPoint: x and y from 0 to 1 across the view (0, 0 at the
//   bottom-left), z the depth in front of the camera (negative behind it);
// - ViewportToScreenPoint: x and y in screen pixels (origin bottom-left), z
//   carried through.
// The rendering layer installs the main camera's view with SetMain; while
// none is installed, main() is null and the helpers leave things as they are.
#pragma once

#include "platform/core/Math.h"

namespace platform {

class CameraView {
  public:
    virtual ~CameraView() = default;
    virtual Vector3 forward() const = 0;
    virtual Vector3 WorldToViewportPoint(const Vector3& world) const = 0;
    virtual Vector3 ViewportToScreenPoint(const Vector3& viewport) const = 0;

    // The main camera's view, or null. The view must outlive its installation.
    static CameraView* main() { return main_; }
    static void SetMain(CameraView* view) { main_ = view; }

  private:
    static inline CameraView* main_ = nullptr;
};

}  // namespace platform
