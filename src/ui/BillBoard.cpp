#include "ui/BillBoard.h"

#include <cmath>

#include "platform/core/TypeRegistry.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneObject.h"

void RegisterBillBoard(platform::TypeRegistry& registry) {
    platform::RegisterType<BillBoard>(registry, "BillBoard").Base<platform::Component>().Done();
}

void BillBoard::LateUpdate() {
    const platform::Camera* camera = platform::Camera::main();
    if (!camera) return;
    platform::Vector3 forward = camera->forward();
    if (!(glm::length(forward) > 1e-6f)) return;
    forward = glm::normalize(forward);
    // Look along the camera's forward with the world's up (z when looking straight up or down).
    platform::Vector3 up(0, 1, 0);
    if (std::abs(glm::dot(forward, up)) > 0.9999f) up = platform::Vector3(0, 0, 1);
    object().rotation(glm::quatLookAtLH(forward, up));
}
