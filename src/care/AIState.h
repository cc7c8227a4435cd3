// The horse behaviour's enumerations: behaviour states, the values sent to
// the animation controller's "state" parameter (the still states share their
// numbers with AIState), and how a waypoint circuit picks its next point.
#pragma once

#include <cstdint>

namespace Game {

enum class AIState : int32_t {
    Idle = 0,
    Eat = 1,
    Drink = 2,
    Love = 3,
    Sleep = 4,
    Roar = 5,
    FollowTarget = 6,
    FollowWayPoints = 7
};

enum class AIAnimationState : int32_t {
    Idle = 0,
    Eat = 1,
    Drink = 2,
    Love = 3,
    Sleep = 4,
    Roar = 5,
    Walk = 6,
    Run = 7
};

enum class WaypointsType : int32_t { Random = 0, Loop = 1, LoopBackwards = 2 };

}  // namespace Game
