#include "platform/app/WorldPicking.h"

#include <cmath>

#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/ui/UISystem.h"

namespace platform {

bool PickWorld(const Camera& camera, Vector2 point, int32_t layerMask, ui::RaycastResult& hit) {
    if (camera.targetTexture() || !camera.pixelRect().Contains(point)) return false;
    const int32_t mask = layerMask & camera.cullingMask;
    if (mask == 0) return false;
    const Ray ray = camera.ScreenPointToRay({point.x, point.y, 0});
    // The ray leaves the near plane at an angle, so the far plane is further off
    // along it than along the view axis.
    const float cosine = glm::dot(ray.direction, camera.forward());
    if (!(cosine > 0)) return false;
    const float reach = (camera.farClipPlane - camera.nearClipPlane) / cosine;
    RaycastHit h;
    if (!Physics::Raycast(ray, h, reach, mask) || !h.sceneObject()) return false;
    hit.object = h.sceneObject();
    hit.distance = h.distance;
    hit.worldPosition = h.point;
    return true;
}

void InstallWorldPicking(Engine& engine) {
    ui::UISystem::Install(engine).SetWorldPicker([](const ui::PointerRaycaster& caster,
                                                    Vector2 point, int32_t mask,
                                                    ui::RaycastResult& hit) {
        const Camera* camera =
            caster.sceneObject() ? caster.sceneObject()->GetComponent<Camera>() : nullptr;
        if (camera && !camera->enabled()) return false;  // its own camera is off
        if (!camera) camera = Camera::main();
        return camera && PickWorld(*camera, point, mask, hit);
    });
}

}  // namespace platform
