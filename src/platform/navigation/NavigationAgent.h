// NavigationAgent: plans a path on the navigation mesh to its destination and
// steers along it. Each frame it takes its object's position as its own
// (snapped to the mesh), plans again when the destination or the mesh
// changed, and gives its steering target (the next corner), desired velocity
// and remaining distance. With updatePosition it moves its object along the
// path at `speed`, stopping `stoppingDistance` short of the end; with
// updateRotation it turns the object towards its velocity at `angularSpeed`.
// Enabling it (again) re-attaches it to the mesh where its object now stands
// and drops the old path.
#pragma once

#include <vector>

#include "platform/navigation/NavMesh.h"
#include "platform/scene/Component.h"

namespace platform {

class NavigationAgent : public Component {
  public:
    // ---- Authored
    float speed = 3.5f;           // world units per second
    float angularSpeed = 120.0f;  // degrees per second
    float stoppingDistance = 0.0f;
    float baseOffset = 0.0f;  // the object stands this far above the mesh
    int32_t areaMask = NavMeshAreas::AllAreas;
    bool updatePosition = true;
    bool updateRotation = true;
    bool isStopped = false;

    // ---- Destination
    // False when the agent or the destination is off the mesh.
    bool SetDestination(const Vector3& target);
    Vector3 destination() const { return destination_; }
    void destination(const Vector3& target) { SetDestination(target); }
    void ResetPath();
    // Moves the agent (and its object) to the mesh point nearest `position`.
    bool Warp(const Vector3& position);

    // ---- State
    bool isOnNavMesh();
    bool hasPath() const { return hasPath_; }
    NavMeshPathStatus pathStatus() const { return status_; }
    // The corners still ahead, from the agent's position to the end.
    std::vector<Vector3> remainingCorners() const;
    Vector3 steeringTarget() const;
    Vector3 desiredVelocity() const;
    Vector3 velocity() const { return velocity_; }
    // Along the path; 0 without one.
    float remainingDistance() const;
    // Where the agent is on the mesh.
    Vector3 nextPosition() const { return position_; }

    // Moves the agent up to `distance` along its path, never closer to the end
    // than the stopping distance, and returns where it is now (on the mesh).
    // The locomotion moves the object there; the agent moves it itself only
    // when updatePosition is on.
    Vector3 AdvanceAlongPath(float distance);

    // ---- Moments
    void OnActivate() override;
    void OnDeactivate() override;
    void Update() override;

  private:
    bool Attach();
    void Repath();
    void SkipReachedCorners();
    Vector3 ObjectPositionOnMesh() const;

    bool attached_ = false;
    bool hasDestination_ = false;
    bool hasPath_ = false;
    NavMeshPathStatus status_ = NavMeshPathStatus::PathInvalid;
    uint64_t meshRevision_ = 0;
    Vector3 position_{0, 0, 0};
    Vector3 destination_{0, 0, 0};
    Vector3 plannedFor_{0, 0, 0};
    std::vector<Vector3> corners_;
    NavMeshPath planned_;  // swapped with corners_ so that replanning reuses storage
    size_t corner_ = 0;  // the corner steered for
    Vector3 velocity_{0, 0, 0};
};

// Turns `object` about the world up axis towards `direction` by at most
// maxDegrees (used by the agent and the ready-made locomotion).
void TurnTowards(SceneObject& object, const Vector3& direction, float maxDegrees);

}  // namespace platform
