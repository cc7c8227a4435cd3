// WorldPicking: the camera-and-physics half of pointer events on 3D objects,
// plugged into the UISystem as its world picker. The UI layer knows neither
// cameras nor physics, so the glue lives here, above both.
//
// A PhysicsRaycaster casts the ray of its camera (the Camera on its own
// object, else the main camera) through the pointer into the physics world,
// from the near plane to the far plane, on the layers of its event mask that
// the camera draws. The nearest collider hit takes the pointer; the UISystem
// asks only when no UI graphic is under it. A point outside the camera's
// viewport, or a camera that draws into a texture, picks nothing.
//
// Depends on: ui/UISystem, render/Camera, physics/PhysicsWorld.
#pragma once

#include "platform/ui/PointerEvents.h"

namespace platform {

class Camera;
class Engine;

// Installs the UISystem when it is missing, then its world picker.
void InstallWorldPicking(Engine& engine);

// The nearest collider on the ray of `camera` through a screen point, on the
// layers of layerMask that the camera draws; false when there is none.
bool PickWorld(const Camera& camera, Vector2 screenPoint, int32_t layerMask,
               ui::RaycastResult& hit);

}  // namespace platform
