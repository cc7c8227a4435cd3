// Colliders: box, sphere and capsule volumes that follow their object's world
// transform (position, rotation and scale). A collider is solid or a trigger;
// a trigger reports enter, stay (once per physics step) and exit to the
// components of both objects. A collider exists for physics while it is
// active and enabled. Depends on: the physics world (PhysicsWorld.h).
//
// Content names engine components by engine module: "Physics::BoxCollider",
// "Navigation::NavigationAgent", "Animation::AnimationController".
#pragma once

#include <cstdint>

#include "platform/scene/Component.h"

namespace platform {

class Rigidbody;
struct ColliderProxy;

enum class ShapeKind { Box, Sphere, Capsule };

// A collider's volume in world units (after scaling), in its own frame.
struct ShapeDesc {
    ShapeKind kind = ShapeKind::Box;
    Vector3 halfExtents{0.5f, 0.5f, 0.5f};  // box
    float radius = 0.5f;                    // sphere, capsule
    float height = 2.0f;                    // capsule, end to end
    int32_t axis = 1;                       // capsule: 0 x, 1 y, 2 z
    bool operator==(const ShapeDesc&) const = default;
};

// Axis-aligned world bounds.
struct Bounds {
    Vector3 min{0, 0, 0};
    Vector3 max{0, 0, 0};
    Vector3 center() const { return (min + max) * 0.5f; }
    Vector3 size() const { return max - min; }
    bool Contains(const Vector3& p) const {
        return p.x >= min.x && p.y >= min.y && p.z >= min.z && p.x <= max.x && p.y <= max.y &&
               p.z <= max.z;
    }
};

class Collider : public Component {
  public:
    ~Collider() override;

    // ---- Authored
    bool isTrigger = false;
    Vector3 center{0, 0, 0};  // offset in the object's local space

    // ---- Queries
    // The rigid body that moves this collider (one on the same object), if any.
    Rigidbody* attachedRigidbody() const;
    // World bounds of the volume as physics sees it (after the last sync);
    // empty bounds at the object's position while the collider is inactive.
    Bounds bounds() const;
    // The volume for a world scale; each kind of collider defines it.
    virtual ShapeDesc WorldShape(const Vector3& lossyScale) const = 0;

    // ---- Moments
    void OnActivate() override;
    void OnDeactivate() override;

  private:
    friend class PhysicsWorld;
    ColliderProxy* proxy_ = nullptr;  // set while physics knows the collider
};

class BoxCollider : public Collider {
  public:
    Vector3 size{1, 1, 1};
    ShapeDesc WorldShape(const Vector3& lossyScale) const override;
};

class SphereCollider : public Collider {
  public:
    float radius = 0.5f;
    ShapeDesc WorldShape(const Vector3& lossyScale) const override;
};

class CapsuleCollider : public Collider {
  public:
    float radius = 0.5f;
    float height = 2.0f;    // end to end, at least twice the radius
    int32_t direction = 1;  // the long axis: 0 x, 1 y, 2 z
    ShapeDesc WorldShape(const Vector3& lossyScale) const override;
};

}  // namespace platform
