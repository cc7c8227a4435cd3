/*
 * Turns authored collider sizes and a world scale into world-unit shapes, and registers the
 * collider types and Rigidbody with their fields. Each WorldShape works on absolute values, so a
 * mirrored (negative) scale gives the same volume as a positive one. The results depend only on
 * the collider's fields and the scale passed in.
 */
#include "platform/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/TypeRegistry.h"
#include "platform/physics/Rigidbody.h"

namespace platform {

ShapeDesc BoxCollider::WorldShape(const Vector3& s) const {
    ShapeDesc d;
    d.kind = ShapeKind::Box;
    // Size (1, 2, 1) under scale (-2, 1, 1) gives half extents (1, 1, 0.5).
    d.halfExtents = glm::abs(size * s) * 0.5f;
    return d;
}

ShapeDesc SphereCollider::WorldShape(const Vector3& s) const {
    ShapeDesc d;
    d.kind = ShapeKind::Sphere;
    const Vector3 a = glm::abs(s);
    // A sphere cannot stretch, so the largest axis decides: radius 0.5 under scale (1, -3, 2)
    // becomes 1.5.
    d.radius = std::abs(radius) * std::max({a.x, a.y, a.z});
    return d;
}

ShapeDesc CapsuleCollider::WorldShape(const Vector3& s) const {
    ShapeDesc d;
    d.kind = ShapeKind::Capsule;
    // Clamped because the axis also indexes the scale vector below.
    d.axis = std::clamp(direction, 0, 2);
    const Vector3 a = glm::abs(s);
    // The radius follows the larger of the two cross axes, the length the long one.
    const float cross = d.axis == 0   ? std::max(a.y, a.z)
                        : d.axis == 1 ? std::max(a.x, a.z)
                                      : std::max(a.x, a.y);
    d.radius = std::abs(radius) * cross;
    // The height never falls below the two end caps. Radius 0.5 and height 2 along y under scale
    // (3, 1, 1) give radius 1.5 and height 3, which is a sphere.
    d.height = std::max(std::abs(height) * a[d.axis], 2 * d.radius);
    return d;
}

void RegisterCollider(platform::TypeRegistry& registry) {
    RegisterType<Collider>(registry, "Physics::Collider")
        .Base<Component>()
        .Field("isTrigger", &Collider::isTrigger)
        .Field("center", &Collider::center)
        .Done();
    RegisterType<BoxCollider>(registry, "Physics::BoxCollider")
        .Base<Collider>()
        .Field("size", &BoxCollider::size)
        .Done();
    RegisterType<SphereCollider>(registry, "Physics::SphereCollider")
        .Base<Collider>()
        .Field("radius", &SphereCollider::radius)
        .Done();
    RegisterType<CapsuleCollider>(registry, "Physics::CapsuleCollider")
        .Base<Collider>()
        .Field("radius", &CapsuleCollider::radius)
        .Field("height", &CapsuleCollider::height)
        .Field("direction", &CapsuleCollider::direction)
        .Done();
    RegisterType<Rigidbody>(registry, "Physics::Rigidbody")
        .Base<Component>()
        .Field("mass", &Rigidbody::mass)
        .Field("drag", &Rigidbody::drag)
        .Field("angularDrag", &Rigidbody::angularDrag)
        .Field("useGravity", &Rigidbody::useGravity)
        .Field("isKinematic", &Rigidbody::isKinematic)
        .Operation("AddForce", &Rigidbody::AddForce)
        .Operation("AddTorque", &Rigidbody::AddTorque)
        .Done();
}

}  // namespace platform
