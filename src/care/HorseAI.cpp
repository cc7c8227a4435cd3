/*
 * Drives one horse by the state in currentState, which ChangeState replaces after stopping the
 * agent and remembering the state left. Update has work only in the two moving states: it gives
 * the agent a destination and picks the gait. Reaching the target ends FollowTarget, while in
 * FollowWayPoints it only moves the circuit on by one point. OnCreate has to run before OnStart,
 * because the entry state's animation goes out through the anim found there.
 */
#include "care/HorseAI.h"

#include "platform/core/TypeRegistry.h"

namespace Game {

// The hash is computed on the first call and kept, so later animation changes do not hash the name
// again.
int32_t HorseAI::StateParameterId() {
    static const int32_t id = platform::AnimationController::StringToHash("state");
    return id;
}

// ---- Moments

void HorseAI::OnCreate() {
    agent = GetComponent<platform::NavigationAgent>();
    anim = GetComponent<platform::AnimationController>();
    if (agent) {
        // The locomotion moves the horse along the plan; the agent only steers.
        agent->updatePosition = false;
        agent->updateRotation = true;
    }
}

void HorseAI::OnStart() {
    // Going through ChangeState makes the authored currentState the lastState, and sends an
    // animation only if it differs from currentAnimationState.
    ChangeState(entryState);
}

void HorseAI::Update() {
    switch (currentState) {
        case AIState::FollowTarget:
            UpdateFollowTarget();
            break;
        case AIState::FollowWayPoints:
            UpdateFollowWayPoints();
            break;
        default:  // the still states leave the horse where it is
            break;
    }
}

// ---- States

void HorseAI::ChangeState(AIState newState) {
    StopAgent();
    // Must be read before currentState is overwritten; HorseErrands looks for FollowTarget here to
    // recognise an arrival.
    lastState = currentState;
    currentState = newState;
    EnterState(newState);
}

// ChangeState stores the state being left, so a second call undoes the first: from Eat with Sleep
// before it, the horse goes to Sleep, then back to Eat.
void HorseAI::ChangeToLastState() {
    ChangeState(lastState);
}

void HorseAI::EnterState(AIState state) {
    // Both moving states begin with Walk, and their updates then choose the gait. The other states
    // are cast by number, so each needs the same value in AIState and AIAnimationState.
    if (state == AIState::FollowTarget || state == AIState::FollowWayPoints)
        ChangeAnimationState(AIAnimationState::Walk);
    else
        ChangeAnimationState(AIAnimationState(int32_t(state)));
    StopAgent();
}

void HorseAI::ChangeAnimationState(AIAnimationState state) {
    // The moving states ask every frame, so an unchanged animation is not sent again.
    if (state == currentAnimationState) return;
    currentAnimationState = state;
    if (anim) anim->SetInteger(StateParameterId(), int32_t(state));
}

void HorseAI::UpdateFollowTarget() {
    if (!target) return;
    HeadFor(target->position());
    ChangeAnimationState(DistanceToTarget() <= kWalkDistance ? AIAnimationState::Walk
                                                             : AIAnimationState::Run);
    // With a stopping distance of 0.5 the horse has arrived at 0.5001 or nearer. Without an agent
    // this state does not end by itself.
    if (agent && DistanceToTarget() <= agent->stoppingDistance + kArrivalSlack) {
        // Idle is set before the event is raised, so a listener that orders another state is not
        // overruled by it.
        ChangeState(AIState::Idle);
        onTargetReached.Invoke();
    }
}

void HorseAI::UpdateFollowWayPoints() {
    if (!target || !wayPointsContainer) return;
    // This moves the target object itself onto the current waypoint, so the distance below is
    // measured to that waypoint.
    TargetCurrentWaypoint();
    ChangeAnimationState(AIAnimationState::Run);
    if (agent && DistanceToTarget() <= agent->stoppingDistance + kArrivalSlack) {
        // The circuit never ends by itself: on to the next point.
        wayPointsContainer->GetNextWP();
        TargetCurrentWaypoint();
    }
}

// ---- Placing and heading

void HorseAI::RespawnAIAtRandomWayPoints() {
    if (!wayPointsContainer) return;
    wayPointsContainer->SetRandomWayPoint();
    if (platform::SceneObject* wp = wayPointsContainer->currentWaypoint())
        object().position(wp->position());
}

void HorseAI::SpawnAIAtPosition(platform::Vector3 worldPosition) {
    // Re-enabling makes the agent attach to the mesh where the horse now stands.
    if (agent) agent->enabled(false);
    object().position(worldPosition);
    if (agent) agent->enabled(true);
}

void HorseAI::SpawnAIAtPosition(platform::SceneObject* targetPosition) {
    if (targetPosition) SpawnAIAtPosition(targetPosition->position());
}

void HorseAI::SetWayPointsContainer(WaypointsContainer* container) {
    wayPointsContainer = container;
}

void HorseAI::MoveTowardsTargetPosition() {
    if (target) HeadFor(target->position());
}

void HorseAI::SetTargetPosition(platform::Vector3 worldPosition) {
    // FollowTarget heads for the new place at its next update, whereas FollowWayPoints puts the
    // target back on its current waypoint.
    if (target) target->position(worldPosition);
}

void HorseAI::StopAgent() {
    if (agent) agent->speed = 0;
}

void HorseAI::HeadFor(const platform::Vector3& position) {
    if (agent) agent->SetDestination(position);
}

void HorseAI::TargetCurrentWaypoint() {
    platform::SceneObject* wp = wayPointsContainer->currentWaypoint();
    if (!wp) return;
    target->position(wp->position());
    HeadFor(target->position());
}

// A straight line that includes height, not the length of the path. Callers check target first.
float HorseAI::DistanceToTarget() const {
    return glm::distance(object().position(), target->position());
}

}  // namespace Game

namespace {
using Game::HorseAI;
}  // namespace

// The casts choose between the two SpawnAIAtPosition overloads, whose bare name would be
// ambiguous. agent and anim are left out because OnCreate looks them up.
void RegisterHorseAI(platform::TypeRegistry& registry) {
    platform::RegisterType<HorseAI>(registry, "Game::HorseAI")
        .Base<platform::Component>()
        .Field("entryState", &HorseAI::entryState)
        .Field("currentState", &HorseAI::currentState)
        .Field("lastState", &HorseAI::lastState)
        .Field("currentAnimationState", &HorseAI::currentAnimationState)
        .Field("wayPointsContainer", &HorseAI::wayPointsContainer)
        .Field("target", &HorseAI::target)
        .Field("onTargetReached", &HorseAI::onTargetReached)
        .Operation("ChangeState", &HorseAI::ChangeState)
        .Operation("ChangeToLastState", &HorseAI::ChangeToLastState)
        .Operation("ChangeAnimationState", &HorseAI::ChangeAnimationState)
        .Operation("RespawnAIAtRandomWayPoints", &HorseAI::RespawnAIAtRandomWayPoints)
        .Operation("SpawnAIAtPosition",
                   static_cast<void (HorseAI::*)(platform::Vector3)>(&HorseAI::SpawnAIAtPosition))
        .Operation("SpawnAIAtPosition", static_cast<void (HorseAI::*)(platform::SceneObject*)>(
                                            &HorseAI::SpawnAIAtPosition))
        .Operation("SetWayPointsContainer", &HorseAI::SetWayPointsContainer)
        .Operation("MoveTowardsTargetPosition", &HorseAI::MoveTowardsTargetPosition)
        .Operation("SetTargetPosition", &HorseAI::SetTargetPosition)
        .Done();
}
