// Rigidbody: a body simulated by the physics world at each fixed step. Its
// volume is the first active collider on the same object (without one it is a
// point mass with unit inertia). A kinematic body follows its transform; a
// dynamic one writes its transform after each step, and moving its transform
// from code teleports it. Forces and torques added between two steps act
// during the next step only.
#pragma once

#include "platform/scene/Component.h"

namespace platform {

struct BodyProxy;

class Rigidbody : public Component {
  public:
    ~Rigidbody() override;

    // ---- Authored
    float mass = 1.0f;
    float drag = 0.0f;          // linear damping, per second
    float angularDrag = 0.05f;  // angular damping, per second
    bool useGravity = true;
    bool isKinematic = false;

    // ---- Forces (world space; ignored while the body is inactive)
    void AddForce(const Vector3& force);
    void AddTorque(const Vector3& torque);

    // ---- State
    Vector3 velocity() const;
    void velocity(const Vector3& v);
    Vector3 angularVelocity() const;  // radians per second, world axes
    void angularVelocity(const Vector3& w);

    // ---- Moments
    void OnActivate() override;
    void OnDeactivate() override;

  private:
    friend class PhysicsWorld;
    BodyProxy* proxy_ = nullptr;
};

}  // namespace platform
