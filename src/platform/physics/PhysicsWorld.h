// PhysicsWorld: the engine module that mirrors active colliders and rigid
// bodies into a Bullet world, steps it at the engine's fixed step (none while
// the time scale is 0), reports trigger moments and answers ray casts.
// Physics: the static face of it for game code, on the current engine.
//
// Transforms are mirrored lazily: before each step and before each query, and
// only when some transform changed since the last sync.
//
// Trigger moments. After each step every pair of overlapping colliders of
// which at least one is a trigger (no rigid body is needed) gets, in this
// order, exits (pairs that stopped touching), enters (new pairs), stays
// (pairs that touched before and still do; not in the step of the enter).
// Each moment runs on the active components of the trigger's object with the
// other collider, then on those of the other object with the trigger. When a
// collider is deactivated, disabled or destroyed inside a volume, the other
// side gets the exit at once; the leaving side is not told.
// Depends on: Bullet.
#pragma once

#include <cstdint>
#include <limits>
#include <memory>

#include "platform/core/Math.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Engine.h"

namespace platform {

struct RaycastHit {
    Vector3 point{0, 0, 0};
    Vector3 normal{0, 0, 0};
    float distance = 0;
    Collider* collider = nullptr;  // valid for the length of the caller's frame
    SceneObject* sceneObject() const { return collider ? collider->sceneObject() : nullptr; }
    Rigidbody* rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }
};

namespace LayerMasks {
constexpr int32_t IgnoreRaycastLayer = 2;
constexpr int32_t AllLayers = -1;
constexpr int32_t DefaultRaycastLayers = ~(1 << IgnoreRaycastLayer);
}  // namespace LayerMasks

constexpr float kInfinity = std::numeric_limits<float>::infinity();

class PhysicsWorld : public EngineModule {
  public:
    PhysicsWorld();
    ~PhysicsWorld() override;

    // The world of an engine, added on first use.
    static PhysicsWorld& Of(Engine& engine);
    // The world of the current engine, or nullptr if it has none yet.
    static PhysicsWorld* Current();

    // ---- Queries
    // The nearest hit within maxDistance on the layers of layerMask. A ray that
    // starts inside a volume does not hit that volume.
    bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                 float maxDistance = kInfinity,
                 int32_t layerMask = LayerMasks::DefaultRaycastLayers);
    // Mirrors every moved transform now.
    void SyncTransforms();

    // ---- Settings
    Vector3 gravity() const { return gravity_; }
    void gravity(const Vector3& g) { gravity_ = g; }
    bool queriesHitTriggers = true;

    // ---- Figures
    int64_t stepCount() const { return steps_; }
    size_t colliderCount() const;

    // ---- Engine module
    void OnFixedStep(Engine& engine, float dt) override;
    void OnObjectDestroyed(Engine& engine, Object& object) override;
    void OnShutdown(Engine& engine) override;

    // ---- Registration (colliders and bodies call these on activation)
    void Add(Collider& c);
    void Remove(Collider& c);
    void Add(Rigidbody& b);
    void Remove(Rigidbody& b);
    // Drops a collider that is freed without deactivation; nobody is told.
    void Forget(Collider& c);

    struct Impl;

  private:
    std::unique_ptr<Impl> impl_;
    Vector3 gravity_{0, -9.81f, 0};
    int64_t steps_ = 0;
};

class Physics {
  public:
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity,
                        int32_t layerMask = LayerMasks::DefaultRaycastLayers);
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                        float maxDistance = kInfinity,
                        int32_t layerMask = LayerMasks::DefaultRaycastLayers);
    static bool Raycast(const Ray& ray, float maxDistance = kInfinity,
                        int32_t layerMask = LayerMasks::DefaultRaycastLayers);
    static void SyncTransforms();
    static Vector3 gravity();
    static void gravity(const Vector3& g);
};

}  // namespace platform
