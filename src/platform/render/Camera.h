// Camera: a view of the scene from its object's position along its object's
// forward (+z local), y up, x to the right. It draws into its viewport rect of
// the screen, or of its target texture when it has one.
//
// Coordinate spaces:
// - viewport: x and y from 0 to 1 across the camera's rect (0, 0 bottom-left);
//   z the distance in front of the camera along forward() in world units
//   (negative behind it; x and y of a point behind the camera come out mirrored,
//   as the perspective divide has them).
// - screen: pixels of the screen (Screen::width/height) or of the target
//   texture, origin at the bottom-left, y up; z carried through unchanged.
// The view matrix mirrors z (OpenGL looks along -z), so the projection is the
// usual OpenGL one with clip-space z from -1 (near) to 1 (far).
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/render/RenderTexture.h"
#include "platform/scene/Component.h"

namespace platform {

// A rectangle: x, y of its bottom-left corner, then its size.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    bool operator==(const Rect&) const = default;
    bool Contains(const Vector2& p) const {
        return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
    }
};

enum class CameraClearFlags : int32_t { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

class Camera : public Component {
  public:
    float fieldOfView = 60;  // vertical, degrees
    // Below this aspect (width / height; 0: never) the camera widens its
    // vertical angle to keep the width it shows at this aspect, so a view
    // framed for 16:9 is not cut at the sides on a 4:3 tablet.
    float keepWidthAspect = 0;
    // The vertical angle in use: fieldOfView, widened as above.
    float effectiveFieldOfView() const;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    Rect rect{0, 0, 1, 1};  // normalised viewport rect on its target
    float depth = 0;        // cameras draw in increasing depth order
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 0};
    bool orthographic = false;
    float orthographicSize = 5;  // half the view height in world units
    int32_t cullingMask = -1;    // layers drawn (bit n for layer n)

    // ---- Target
    RenderTexture* targetTexture() const { return targetTexture_.get(); }
    void targetTexture(RenderTexture* texture) { targetTexture_ = texture; }
    // Size of the target in pixels: the target texture or the screen.
    Vector2Int targetSize() const;
    Rect pixelRect() const;
    int32_t pixelWidth() const;
    int32_t pixelHeight() const;
    float aspect() const;  // of the pixel rect

    // ---- Matrices
    Matrix4 worldToCameraMatrix() const;
    Matrix4 projectionMatrix() const;

    // ---- Conversions
    Vector3 forward() const;
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
    Vector3 ScreenToViewportPoint(const Vector3& screen) const;
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    // From the near plane through the point, direction of unit length.
    Ray ViewportPointToRay(const Vector3& viewport) const;
    Ray ScreenPointToRay(const Vector3& screen) const;

    // ---- Lookup
    static constexpr const char* kMainCameraTag = "MainCamera";
    // The first enabled camera tagged "MainCamera" on an active object of the
    // running engine's loaded scenes; nullptr when there is none.
    static Camera* main();
    // Enabled cameras on active objects, ordered by depth (stable otherwise).
    static std::vector<Camera*> allCameras();

  private:
    Ref<RenderTexture> targetTexture_;
};

}  // namespace platform
