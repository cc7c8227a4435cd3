/*
 * Keeps a place in a list of waypoints and moves it on by one of three rules. currentWayPointIndex
 * holds the place, and GetNextWP changes it and returns the waypoint found there;
 * isLoopingBackwards carries the direction from one call to the next for the there-and-back rule.
 * HorseAI reads the current waypoint every frame of its circuit and asks for the next on reaching
 * it. The registration at the end also covers the two state enums used by HorseAI.
 */
#include "care/WaypointsContainer.h"

#include "platform/core/Random.h"
#include "platform/core/TypeRegistry.h"

namespace Game {

platform::SceneObject* WaypointsContainer::currentWaypoint() const {
    // The index is a registered field and can hold a number outside the list, so it is checked at
    // each read. An empty list gives null for every index.
    if (currentWayPointIndex < 0 || currentWayPointIndex >= waypointsCount()) return nullptr;
    return wayPoints[size_t(currentWayPointIndex)].get();
}

void WaypointsContainer::SetRandomWayPoint() {
    // The draw does not exclude the current index, so the same waypoint can come up twice in a
    // row.
    currentWayPointIndex = platform::Random::Range(0, waypointsCount());
}

platform::SceneObject* WaypointsContainer::GetNextWP() {
    const int32_t n = waypointsCount();
    // A reference, so the steps below change the stored index directly.
    int32_t& i = currentWayPointIndex;
    switch (type) {
        case WaypointsType::Random:
            SetRandomWayPoint();
            break;
        case WaypointsType::Loop:
            // Four waypoints give 0, 1, 2, 3, 0. An index past the end also returns to 0, and so
            // does an empty list, for which the result is then null.
            i = i < n - 1 ? i + 1 : 0;
            break;
        case WaypointsType::LoopBackwards:
            // To the end and back: turn at either end, else go on the way we go.
            if (i >= n - 1 && !isLoopingBackwards) {
                isLoopingBackwards = true;
                --i;
            } else if (i <= 0) {
                isLoopingBackwards = false;
                ++i;
            } else {
                i += isLoopingBackwards ? -1 : 1;
            }
            break;
        default:  // a value without a rule keeps its waypoint
            break;
    }
    // Can be null when the list is empty or the entry is unset, so callers have to check it.
    return currentWaypoint();
}

}  // namespace Game

namespace {
using Game::WaypointsContainer;
}  // namespace

// The names given here are the ones the enum values are registered under. AIState and
// AIAnimationState share their first six, the still states that HorseAI casts from one enum to the
// other; only the moving ones differ.
void RegisterWaypointsContainer(platform::TypeRegistry& registry) {
    platform::RegisterEnum<Game::AIState>(registry, "Game::AIState",
                                          {{"Idle", Game::AIState::Idle},
                                           {"Eat", Game::AIState::Eat},
                                           {"Drink", Game::AIState::Drink},
                                           {"Love", Game::AIState::Love},
                                           {"Sleep", Game::AIState::Sleep},
                                           {"Roar", Game::AIState::Roar},
                                           {"FollowTarget", Game::AIState::FollowTarget},
                                           {"FollowWayPoints", Game::AIState::FollowWayPoints}});
    platform::RegisterEnum<Game::AIAnimationState>(registry, "Game::AIAnimationState",
                                                   {{"Idle", Game::AIAnimationState::Idle},
                                                    {"Eat", Game::AIAnimationState::Eat},
                                                    {"Drink", Game::AIAnimationState::Drink},
                                                    {"Love", Game::AIAnimationState::Love},
                                                    {"Sleep", Game::AIAnimationState::Sleep},
                                                    {"Roar", Game::AIAnimationState::Roar},
                                                    {"Walk", Game::AIAnimationState::Walk},
                                                    {"Run", Game::AIAnimationState::Run}});
    platform::RegisterEnum<Game::WaypointsType>(
        registry, "Game::WaypointsType",
        {{"Random", Game::WaypointsType::Random},
         {"Loop", Game::WaypointsType::Loop},
         {"LoopBackwards", Game::WaypointsType::LoopBackwards}});
    // waypointsCount and currentWaypoint are worked out from the list and the index, so they are
    // registered as properties and not as fields.
    platform::RegisterType<WaypointsContainer>(registry, "Game::WaypointsContainer")
        .Base<platform::Component>()
        .Field("wayPoints", &WaypointsContainer::wayPoints)
        .Field("type", &WaypointsContainer::type)
        .Field("currentWayPointIndex", &WaypointsContainer::currentWayPointIndex)
        .Field("isLoopingBackwards", &WaypointsContainer::isLoopingBackwards)
        .Property("waypointsCount", &WaypointsContainer::waypointsCount)
        .Property("currentWaypoint", &WaypointsContainer::currentWaypoint)
        .Operation("SetRandomWayPoint", &WaypointsContainer::SetRandomWayPoint)
        .Operation("GetNextWP", &WaypointsContainer::GetNextWP)
        .Done();
}
