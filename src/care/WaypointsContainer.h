// WaypointsContainer: a circuit of waypoints and the rule that picks the
// next one: at random, round in a loop, or to the end and back.
#pragma once

#include <vector>

#include "care/AIState.h"
#include "platform/scene/Component.h"

namespace Game {

class WaypointsContainer : public platform::Component {
  public:
    std::vector<platform::Ref<platform::SceneObject>> wayPoints;  // in circuit order
    WaypointsType type = WaypointsType::Random;
    int32_t currentWayPointIndex = 0;
    bool isLoopingBackwards = false;

    int32_t waypointsCount() const { return int32_t(wayPoints.size()); }
    // Absent when the index lies outside the list or the waypoint is gone.
    platform::SceneObject* currentWaypoint() const;

    // Any waypoint, the current one included.
    void SetRandomWayPoint();
    // Advances by `type` and returns the new current waypoint.
    platform::SceneObject* GetNextWP();
};

}  // namespace Game
