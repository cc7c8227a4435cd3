// The geometry the navigation mesh is built from: walkable surfaces (boxes
// whose upward faces can be walked, on one area) and carving obstacles (boxes
// that cut their footprint, widened by the agent's radius, out of the mesh).
// Both are boxes in their object's local space, taking its position,
// rotation and scale when the mesh is built.
#pragma once

#include "platform/scene/Component.h"

namespace platform {

class NavMeshWalkable : public Component {
  public:
    Vector3 center{0, 0, 0};
    Vector3 size{10, 0.2f, 10};
    int32_t area = 0;  // 0..15; see NavMeshAreas

    void OnActivate() override;
    void OnDeactivate() override;

  private:
    friend class NavMeshWorld;
    bool registered_ = false;
};

class NavMeshObstacle : public Component {
  public:
    Vector3 center{0, 0, 0};
    Vector3 size{1, 1, 1};

    void OnActivate() override;
    void OnDeactivate() override;

  private:
    friend class NavMeshWorld;
    bool registered_ = false;
};

}  // namespace platform
