// HorseAI: the state machine of a free-standing horse. In the still states
// the horse stays put and plays the matching animation; in FollowTarget it
// heads for the target object, walking within 3 units and running beyond,
// and goes Idle on arrival; in FollowWayPoints it runs the waypoint circuit
// of its container for as long as the state lasts.
//
// The horse's object also carries a NavigationAgent, which plans and turns
// the horse but never moves it, and an AnimationController, whose integer
// "state" parameter the locomotion reads to move the horse along the path.
// Nothing here sets an agent speed other than 0.
#pragma once

#include "care/AIState.h"
#include "care/WaypointsContainer.h"
#include "platform/animation/AnimationController.h"
#include "platform/core/BindableEvent.h"
#include "platform/navigation/NavigationAgent.h"

namespace Game {

class HorseAI : public platform::Component {
  public:
    // Within this distance of the target the horse walks; beyond it, it runs.
    static constexpr float kWalkDistance = 3.0f;
    // The locomotion halts the horse the stopping distance short of the path's
    // end; rounding can leave it a hair further, which must still count as there.
    static constexpr float kArrivalSlack = 1e-4f;

    // ---- Authored
    AIState entryState = AIState::Idle;
    AIState currentState = AIState::Idle;
    AIState lastState = AIState::Idle;
    AIAnimationState currentAnimationState = AIAnimationState::Idle;
    platform::Ref<WaypointsContainer> wayPointsContainer;
    platform::Ref<platform::SceneObject> target;
    // Raised once per arrival in FollowTarget, after the switch to Idle.
    platform::BindableEvent<> onTargetReached;

    // ---- Found on creation
    platform::Ref<platform::NavigationAgent> agent;
    platform::Ref<platform::AnimationController> anim;

    // The identifier of the controller's "state" parameter, shared by every horse.
    static int32_t StateParameterId();

    // ---- Operations (scene bindings and AIHelper)
    void ChangeState(AIState newState);
    void ChangeToLastState();
    void ChangeAnimationState(AIAnimationState state);
    void RespawnAIAtRandomWayPoints();
    void SpawnAIAtPosition(platform::Vector3 worldPosition);
    void SpawnAIAtPosition(platform::SceneObject* targetPosition);
    void SetWayPointsContainer(WaypointsContainer* container);
    void MoveTowardsTargetPosition();
    void SetTargetPosition(platform::Vector3 worldPosition);

    // ---- Moments
    void OnCreate() override;
    void OnStart() override;
    void Update() override;

  private:
    void EnterState(AIState state);
    void UpdateFollowTarget();
    void UpdateFollowWayPoints();
    void StopAgent();
    void HeadFor(const platform::Vector3& position);
    // Puts the target on the container's current waypoint and heads there.
    void TargetCurrentWaypoint();
    float DistanceToTarget() const;
};

}  // namespace Game
