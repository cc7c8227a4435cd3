/*
 * Keeps the agent's own point on the mesh, `position_`, and walks it along a list of corners.
 * Attaching projects the object onto the mesh to get that point; Repath plans from it into
 * `corners_`, where `corner_` indexes the one steered for. Update depends on its order: attach,
 * project again, replan if stale, then move and turn. The steering queries only read this state,
 * so a locomotion can use them with updatePosition off and call AdvanceAlongPath itself.
 */
#include "platform/navigation/NavigationAgent.h"

#include <algorithm>
#include <cmath>

#include "platform/core/TypeRegistry.h"
#include "platform/time/Time.h"

namespace platform {

namespace {
constexpr float kReached = 1e-3f;         // a corner this close counts as passed
constexpr float kReplanDistance = 0.01f;  // a destination moved this far is planned again

// Height is ignored, so a corner above or below the agent still counts as passed.
float Flat(const Vector3& a, const Vector3& b) {
    return glm::length(Vector2(a.x - b.x, a.z - b.z));
}
}  // namespace

void TurnTowards(SceneObject& object, const Vector3& direction, float maxDegrees) {
    const Vector2 flat(direction.x, direction.z);
    if (glm::length(flat) < 1e-5f || maxDegrees <= 0) return;
    // Our forward is +z, so the heading is measured from +z towards +x.
    const float want = glm::degrees(std::atan2(flat.x, flat.y));
    const Vector3 f = object.forward();
    const float have = glm::degrees(std::atan2(f.x, f.z));
    // Wraps the difference into -180 to 180 so the turn takes the shorter way: from -170 to 170,
    // 340 + 540 = 880 leaves 160, which gives -20. The 540 keeps fmod's input positive.
    float delta = std::fmod(want - have + 540.0f, 360.0f) - 180.0f;
    delta = std::clamp(delta, -maxDegrees, maxDegrees);
    // Built from the heading alone, so pitch and roll the object had are dropped.
    object.rotation(glm::angleAxis(glm::radians(have + delta), Vector3(0, 1, 0)));
}

// ---- Attachment -------------------------------------------------------------------

Vector3 NavigationAgent::ObjectPositionOnMesh() const {
    return object().position() - Vector3(0, baseOffset, 0);
}

bool NavigationAgent::Attach() {
    Engine* e = Engine::Current();
    if (!e || !sceneObject()) return false;
    NavMeshWorld& nav = NavMeshWorld::Of(*e);
    Vector3 on;
    if (!nav.Project(ObjectPositionOnMesh(), areaMask, on)) {
        attached_ = false;
        return false;
    }
    position_ = on;
    meshRevision_ = nav.revision();
    attached_ = true;
    if (updatePosition) object().position(on + Vector3(0, baseOffset, 0));
    return true;
}

// Attaches on demand, so merely asking can move the object onto the mesh when updatePosition is
// on.
bool NavigationAgent::isOnNavMesh() {
    if (!attached_ && isActiveAndEnabled()) Attach();
    return attached_;
}

void NavigationAgent::OnActivate() {
    // Planned from wherever the object stands now; the mesh may not be built yet.
    attached_ = false;
    ResetPath();
}

void NavigationAgent::OnDeactivate() {
    attached_ = false;
    ResetPath();
}

// If attaching fails, the object still stays at the new place, detached and without a path.
bool NavigationAgent::Warp(const Vector3& p) {
    if (!sceneObject()) return false;
    object().position(p + Vector3(0, baseOffset, 0));
    ResetPath();
    return Attach();
}

// ---- Planning -----------------------------------------------------------------------

bool NavigationAgent::SetDestination(const Vector3& target) {
    // Stored before the mesh check, so the destination is kept even when this returns false.
    destination_ = target;
    hasDestination_ = true;
    if (!isOnNavMesh()) return false;
    Repath();
    return status_ != NavMeshPathStatus::PathInvalid;
}

void NavigationAgent::ResetPath() {
    hasDestination_ = false;
    hasPath_ = false;
    status_ = NavMeshPathStatus::PathInvalid;
    corners_.clear();
    corner_ = 0;
    velocity_ = Vector3(0);
}

void NavigationAgent::Repath() {
    NavMeshWorld* nav = NavMeshWorld::Current();
    if (!nav) return;
    NavMeshPath& path = planned_;
    nav->CalculatePath(position_, destination_, areaMask, path);
    meshRevision_ = nav->revision();
    plannedFor_ = destination_;
    status_ = path.status;
    // A partial path still leads as near as the mesh allows.
    hasPath_ = status_ != NavMeshPathStatus::PathInvalid && !path.corners.empty();
    // Must come after the test of path.corners above: once swapped, that holds the previous path's
    // corners.
    corners_.swap(path.corners);
    corner_ = corners_.size() > 1 ? 1 : 0;
    SkipReachedCorners();
}

// Stops at the last corner, so `corner_` stays a valid index while there are corners;
// remainingDistance relies on that.
void NavigationAgent::SkipReachedCorners() {
    while (corner_ + 1 < corners_.size() && Flat(position_, corners_[corner_]) <= kReached)
        ++corner_;
}

std::vector<Vector3> NavigationAgent::remainingCorners() const {
    std::vector<Vector3> out;
    if (!hasPath_) return out;
    out.push_back(position_);
    for (size_t i = corner_; i < corners_.size(); ++i) out.push_back(corners_[i]);
    return out;
}

Vector3 NavigationAgent::steeringTarget() const {
    return hasPath_ && corner_ < corners_.size() ? corners_[corner_] : position_;
}

float NavigationAgent::remainingDistance() const {
    if (!hasPath_ || corners_.empty()) return 0;
    float d = glm::distance(position_, corners_[corner_]);
    for (size_t i = corner_ + 1; i < corners_.size(); ++i)
        d += glm::distance(corners_[i - 1], corners_[i]);
    return d;
}

Vector3 NavigationAgent::desiredVelocity() const {
    if (!hasPath_ || isStopped || remainingDistance() <= stoppingDistance) return Vector3(0);
    const Vector3 to = steeringTarget() - position_;
    const float len = glm::length(to);
    return len > 1e-6f ? to / len * speed : Vector3(0);
}

Vector3 NavigationAgent::AdvanceAlongPath(float distance) {
    if (!hasPath_) return position_;
    // The stopping distance comes off the budget first. With corners 3 and then 2 units ahead, a
    // stopping distance of 1 and a step of 10, the budget is 4: 3 reach the first corner and 1
    // goes towards the next, ending 1 short.
    float budget = std::min(distance, std::max(0.0f, remainingDistance() - stoppingDistance));
    while (budget > 0 && corner_ < corners_.size()) {
        const Vector3 to = corners_[corner_] - position_;
        const float len = glm::length(to);
        if (len <= budget) {
            position_ = corners_[corner_];
            budget -= len;
            if (corner_ + 1 >= corners_.size()) break;
            ++corner_;
        } else {
            // `len` is greater than a positive budget here, so the division cannot be by zero.
            position_ += to / len * budget;
            budget = 0;
        }
    }
    SkipReachedCorners();
    return position_;
}

// ---- Frame ----------------------------------------------------------------------------

void NavigationAgent::Update() {
    if (!attached_ && !Attach()) return;
    NavMeshWorld* nav = NavMeshWorld::Current();
    // The object may have been moved by someone else (a locomotion, a spawn).
    Vector3 on;
    // When the projection fails, the agent carries on from its last point on the mesh.
    if (nav && nav->Project(ObjectPositionOnMesh(), areaMask, on)) position_ = on;
    if (hasDestination_ && nav &&
        (nav->revision() != meshRevision_ ||
         glm::distance(destination_, plannedFor_) > kReplanDistance))
        Repath();
    SkipReachedCorners();

    const float dt = Time::deltaTime();
    velocity_ = desiredVelocity();
    if (updatePosition && !isStopped && speed > 0 && hasPath_ && dt > 0) {
        const Vector3 before = position_;
        AdvanceAlongPath(speed * dt);
        object().position(position_ + Vector3(0, baseOffset, 0));
        // Replaces the desired velocity with the distance really covered, so a step cut short by
        // the stopping distance reports less than `speed`.
        velocity_ = (position_ - before) / dt;
    }
    // A zero velocity makes TurnTowards return early, so a standing agent keeps its heading.
    if (updateRotation && dt > 0) TurnTowards(object(), velocity_, angularSpeed * dt);
}

void RegisterNavigationAgent(platform::TypeRegistry& registry) {
    RegisterType<NavigationAgent>(registry, "Navigation::NavigationAgent")
        .Base<Component>()
        .Field("speed", &NavigationAgent::speed)
        .Field("angularSpeed", &NavigationAgent::angularSpeed)
        .Field("stoppingDistance", &NavigationAgent::stoppingDistance)
        .Field("baseOffset", &NavigationAgent::baseOffset)
        .Field("areaMask", &NavigationAgent::areaMask)
        .Field("updatePosition", &NavigationAgent::updatePosition)
        .Field("updateRotation", &NavigationAgent::updateRotation)
        .Field("isStopped", &NavigationAgent::isStopped)
        .Property("hasPath", &NavigationAgent::hasPath)
        .Property("remainingDistance", &NavigationAgent::remainingDistance)
        .Operation("SetDestination", ValueKind::Vector3,
                   [](NavigationAgent& a, const Value& v) {
                       // A value of another type is ignored, and the planning result is not
                       // reported.
                       if (auto* p = v.get_if<Vector3>()) a.SetDestination(*p);
                   })
        .Operation("ResetPath", &NavigationAgent::ResetPath)
        .Done();
}

}  // namespace platform
