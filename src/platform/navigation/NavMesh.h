// NavMeshWorld: the engine module that builds a navigation mesh (Recast) from
// the active walkable surfaces and carving obstacles of the loaded scenes, and
// answers path and nearest-point queries on it (Detour). The mesh is rebuilt
// at the start of the frame after a surface or obstacle appears or goes (so
// once after a scene load), before a query that finds it out of date, or on
// request (Build). Moving a surface or obstacle needs a Build.
// NavMesh: the static face of it for game code, on the current engine.
//
// Content names these components "Navigation::NavMeshWalkable",
// "Navigation::NavMeshObstacle" and "Navigation::NavigationAgent" (engine
// components are named by engine module, as "Physics::BoxCollider").
//
// Areas: 16 areas, 0..15; an area mask has bit n for area n. Area 0 is
// "Walkable", 1 "Not Walkable" (such surfaces carve like obstacles), 2 "Jump".
// Depends on: Recast/Detour.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/Engine.h"

namespace platform {

class NavMeshWalkable;
class NavMeshObstacle;

namespace NavMeshAreas {
constexpr int32_t Walkable = 0;
constexpr int32_t NotWalkable = 1;
constexpr int32_t Jump = 2;
constexpr int32_t kCount = 16;
constexpr int32_t AllAreas = -1;
}  // namespace NavMeshAreas

struct NavMeshBuildSettings {
    float agentRadius = 0.5f;  // walls and obstacles keep this far from paths
    float agentHeight = 2.0f;  // clearance needed above the floor
    float agentClimb = 0.4f;   // the highest step walked up
    float agentSlope = 45.0f;  // the steepest walkable slope, degrees
    float cellSize = 0.25f;    // voxel size across, world units
    float cellHeight = 0.1f;   // voxel size up
};

enum class NavMeshPathStatus { PathComplete = 0, PathPartial = 1, PathInvalid = 2 };

class NavMeshPath {
  public:
    // From the start (on the mesh) through each turn to the end.
    std::vector<Vector3> corners;
    NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;

    void ClearCorners() { corners.clear(); }
    // The sum of the distances between consecutive corners.
    float Length() const;
};

struct NavMeshHit {
    Vector3 position{0, 0, 0};
    float distance = 0;
    int32_t mask = 0;  // the area bit of the polygon found
    bool hit = false;
};

class NavMeshWorld : public EngineModule {
  public:
    NavMeshWorld();
    ~NavMeshWorld() override;

    // The navigation of an engine, added on first use.
    static NavMeshWorld& Of(Engine& engine);
    static NavMeshWorld* Current();

    NavMeshBuildSettings settings;

    // ---- Building
    // From the active surfaces and obstacles now. False (logged) when the
    // geometry gives no mesh; queries then find nothing.
    bool Build();
    void MarkDirty() { dirty_ = true; }
    bool dirty() const { return dirty_; }
    // Counts builds, so that agents know when to plan again.
    uint64_t revision() const { return revision_; }
    int32_t polygonCount() const;

    // ---- Queries (build first if out of date)
    // True only for a complete path; an unreachable target leaves a partial
    // path to the nearest reachable place (status PathPartial) and gives false.
    bool CalculatePath(const Vector3& source, const Vector3& target, int32_t areaMask,
                       NavMeshPath& path);
    // The nearest point of the mesh within maxDistance of position, on the areas of areaMask.
    bool SamplePosition(const Vector3& position, NavMeshHit& hit, float maxDistance,
                        int32_t areaMask);
    // Where an agent standing at position is on the mesh (searched in a box
    // of the agent's reach around it).
    bool Project(const Vector3& position, int32_t areaMask, Vector3& onMesh);

    void SetAreaCost(int32_t area, float cost);
    float GetAreaCost(int32_t area) const;

    // ---- Engine module
    void OnInput(Engine&) override;

    // ---- Registration (surfaces and obstacles call these on activation)
    void Add(NavMeshWalkable& w);
    void Remove(NavMeshWalkable& w);
    void Add(NavMeshObstacle& o);
    void Remove(NavMeshObstacle& o);

    struct Impl;

  private:
    bool EnsureBuilt();

    std::unique_ptr<Impl> impl_;
    bool dirty_ = true;
    uint64_t revision_ = 0;
};

class NavMesh {
  public:
    static constexpr int32_t AllAreas = NavMeshAreas::AllAreas;
    static bool CalculatePath(const Vector3& source, const Vector3& target, int32_t areaMask,
                              NavMeshPath& path);
    static bool SamplePosition(const Vector3& position, NavMeshHit& hit, float maxDistance,
                               int32_t areaMask);
    // Rebuilds the current engine's mesh now.
    static bool Build();
};

}  // namespace platform
