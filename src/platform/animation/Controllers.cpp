/*
 * Moves horses and a camera frame by frame from the scaled delta time. HorseLocomotion steps along
 * a path its agent owns, while CourseRider caches its own course: Prepare turns the path and
 * fences into distances along one line, Update advances distance_, and Place derives position,
 * heading and lift from that single number. ScoreNextJump changes only the arc scales JumpOffset
 * reads, so a score shows at the next Place.
 */
#include "platform/animation/Controllers.h"

#include <algorithm>
#include <cmath>

#include "platform/animation/AnimationController.h"
#include "platform/animation/HorseGait.h"
#include "platform/core/TypeRegistry.h"
#include "platform/navigation/NavigationAgent.h"
#include "platform/time/Time.h"

namespace platform {

// ---- HorseLocomotion ------------------------------------------------------------------

void HorseLocomotion::Update() {
    // Cleared first, so every early return below leaves the horse reported as standing.
    currentSpeed_ = 0;
    auto* agent = GetComponent<NavigationAgent>();
    auto* anim = GetComponent<AnimationController>();
    const float dt = Time::deltaTime();
    // dt must be above zero because the speed below is divided by it.
    if (!agent || !anim || !agent->isActiveAndEnabled() || agent->updatePosition || dt <= 0) return;
    const AnimationMotion m = anim->motion();
    const float speed = m == AnimationMotion::Walk  ? walkSpeed
                        : m == AnimationMotion::Run ? runSpeed
                                                    : 0.0f;
    if (speed <= 0 || !agent->hasPath() || agent->isStopped) return;
    const Vector3 before = agent->nextPosition();
    const Vector3 after = agent->AdvanceAlongPath(speed * dt);
    object().position(after + Vector3(0, agent->baseOffset, 0));
    // Taken from the two points, not from the state, so it reads lower when the agent covers less
    // than speed * dt.
    currentSpeed_ = glm::distance(before, after) / dt;
    // Almost on the steering target this vector has no usable direction; the step just made then
    // gives the heading.
    const Vector3 ahead = agent->steeringTarget() - after;
    TurnTowards(object(), glm::length(ahead) > 1e-4f ? ahead : after - before, turnSpeed * dt);
}

// ---- CourseRider ------------------------------------------------------------------------

void CourseRider::Prepare() {
    // cumulative_ runs parallel to points_: points (0,0,0), (3,0,0), (3,0,4) give 0, 3, 7.
    // Clearing arcScale_ also forgets earlier scores.
    points_.clear();
    cumulative_.clear();
    fenceAt_.clear();
    arcScale_.clear();
    for (auto& p : path)
        if (p) points_.push_back(p->position());
    float sum = 0;
    for (size_t i = 0; i < points_.size(); ++i) {
        if (i) sum += glm::distance(points_[i - 1], points_[i]);
        cumulative_.push_back(sum);
    }
    // Each fence sits where the course passes nearest to it.
    for (auto& f : fences) {
        // A skipped fence gets no entry, so indexes into fenceAt_ and arcScale_ count only the
        // fences present.
        if (!f || points_.size() < 2) continue;
        const Vector3 q = f->position();
        float best = 1e30f, at = 0;
        for (size_t i = 1; i < points_.size(); ++i) {
            const Vector3 a = points_[i - 1], ab = points_[i] - a;
            const float len2 = glm::dot(ab, ab);
            // The clamp keeps the nearest point on the segment; a zero-length segment uses its
            // start instead of dividing by zero.
            const float u = len2 > 0 ? std::clamp(glm::dot(q - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
            const float d = glm::distance(a + ab * u, q);
            // Halfway along the second segment of 0, 3, 7 gives 3 + 0.5 * 4 = 5. On a tie the
            // earlier segment wins.
            if (d < best) best = d, at = cumulative_[i - 1] + u * std::sqrt(len2);
        }
        fenceAt_.push_back(at);
        arcScale_.push_back(1.0f);
    }
}

// Each arc is a parabola, full at the fence and zero half a jumpLength away. With length 4 and
// height 1.2, one unit from an unscored fence gives u = 0.5 and a lift of 0.9. Overlapping arcs
// take the higher, not the sum.
float CourseRider::JumpOffset(float along) const {
    float lift = 0;
    const float half = jumpLength * 0.5f;
    if (half <= 0) return 0;
    for (size_t i = 0; i < fenceAt_.size(); ++i) {
        const float u = (along - fenceAt_[i]) / half;
        if (std::abs(u) < 1) lift = std::max(lift, jumpHeight * arcScale_[i] * (1 - u * u));
    }
    return lift;
}

void CourseRider::ScoreNextJump(int32_t points) {
    const float half = jumpLength * 0.5f;
    const float scale = points >= 2 ? perfectHeight : points == 1 ? goodHeight : badHeight;
    // The list's size stands for "none found". Fences need not be in course order, so the whole
    // list is searched for the nearest one ahead.
    size_t first = fenceAt_.size();
    for (size_t i = 0; i < fenceAt_.size(); ++i)
        if (fenceAt_[i] - half > distance_ && (first == fenceAt_.size() || fenceAt_[i] < fenceAt_[first]))
            first = i;
    if (first == fenceAt_.size()) return;
    // Measured from the first fence, not from neighbour to neighbour: with fences at 10, 15 and 19
    // and a distance of 6, only 10 and 15 share the scale.
    for (size_t i = 0; i < fenceAt_.size(); ++i)
        if (fenceAt_[i] >= fenceAt_[first] && fenceAt_[i] - fenceAt_[first] <= combinationDistance)
            arcScale_[i] = scale;
}

float CourseRider::ArcHeight(int32_t index) const {
    if (index < 0 || size_t(index) >= arcScale_.size()) return jumpHeight;
    return jumpHeight * arcScale_[size_t(index)];
}

void CourseRider::Place() {
    SceneObject* h = horse ? horse.get() : sceneObject();
    if (!h || points_.empty()) return;
    // Finds the segment holding distance_: at 5 on 0, 3, 7, i is 2 and u is 0.5. The bound keeps i
    // on the last segment at the course's end.
    size_t i = 1;
    while (i + 1 < points_.size() && cumulative_[i] < distance_) ++i;
    Vector3 at = points_[0], dir(0, 0, 1);
    if (points_.size() > 1) {
        const float seg = cumulative_[i] - cumulative_[i - 1];
        const float u =
            seg > 0 ? std::clamp((distance_ - cumulative_[i - 1]) / seg, 0.0f, 1.0f) : 0.0f;
        at = glm::mix(points_[i - 1], points_[i], u);
        dir = points_[i] - points_[i - 1];
    }
    // A scale above 1 lifts the horse past jumpHeight, so the share handed to the gait is capped
    // at 1.
    const float lift = JumpOffset(distance_);
    h->position(at + Vector3(0, lift, 0));
    // A limit of 360 degrees lets the horse face the segment at once.
    TurnTowards(*h, dir, 360.0f);
    // The horse's model gathers its legs over the fence (the model may sit under a rider).
    if (auto* gait = h->GetComponentInChildren<HorseGait>())
        gait->Jump(jumpHeight > 0 ? std::min(1.0f, lift / jumpHeight) : 0);
}

void CourseRider::StartRide() {
    // Rebuilt on each start, so path objects or fences moved since the last ride count.
    Prepare();
    distance_ = 0;
    riding_ = !points_.empty();
    Place();
}

void CourseRider::StopRide() {
    riding_ = false;
}

void CourseRider::ContinueRide() {
    // An existing course is kept, and with it distance_ and the scores. A finished ride stays
    // finished, since distance_ equals length().
    if (points_.empty()) Prepare();
    riding_ = !points_.empty() && distance_ < length();
}

void CourseRider::OnStart() {
    if (rideOnStart) StartRide();
}

void CourseRider::Update() {
    if (!riding_) return;
    const float dt = Time::deltaTime();
    if (dt <= 0) return;
    // A negative speed counts as zero, and the cap puts the last Place exactly on the final point.
    distance_ = std::min(length(), distance_ + std::max(0.0f, speed) * dt);
    Place();
    if (distance_ >= length()) {
        // Cleared before the event, so a listener that calls StartRide is not undone here.
        riding_ = false;
        onCourseFinished.Invoke();
    }
}

// ---- FollowCamera ---------------------------------------------------------------------------

void FollowCamera::LateUpdate() {
    SceneObject* t = target.get();
    if (!t) return;
    const Vector3 f = t->forward();
    // Only x and z count, so a pitching target does not tilt the camera: forward (1,0,0) turns an
    // offset of (0,0,-6) into (-6,0,0).
    const float heading = std::atan2(f.x, f.z);
    const Quaternion turn = glm::angleAxis(heading, Vector3(0, 1, 0));
    const Vector3 want = t->position() + turn * offset;
    const float dt = Time::deltaTime();
    // Exponential smoothing closes the same share of the gap at any frame rate: at followSpeed 2,
    // half a second covers about 63 percent towards a still target, in one step or several.
    if (followSpeed > 0 && dt >= 0)
        object().position(glm::mix(object().position(), want, 1.0f - std::exp(-followSpeed * dt)));
    else
        object().position(want);
    // The look point turns too: a point ahead of a horse going north must stay
    // ahead of it going south, not swing behind it and tip the camera down.
    if (lookAtTarget) object().LookAt(t->position() + turn * lookOffset);
}

void RegisterControllers(platform::TypeRegistry& registry) {
    RegisterType<HorseLocomotion>(registry, "Animation::HorseLocomotion")
        .Base<Component>()
        .Field("walkSpeed", &HorseLocomotion::walkSpeed)
        .Field("runSpeed", &HorseLocomotion::runSpeed)
        .Field("turnSpeed", &HorseLocomotion::turnSpeed)
        .Done();
    RegisterType<CourseRider>(registry, "Animation::CourseRider")
        .Base<Component>()
        .Field("horse", &CourseRider::horse)
        .Field("path", &CourseRider::path)
        .Field("fences", &CourseRider::fences)
        .Field("speed", &CourseRider::speed)
        .Field("jumpHeight", &CourseRider::jumpHeight)
        .Field("jumpLength", &CourseRider::jumpLength)
        .Field("badHeight", &CourseRider::badHeight)
        .Field("goodHeight", &CourseRider::goodHeight)
        .Field("perfectHeight", &CourseRider::perfectHeight)
        .Field("combinationDistance", &CourseRider::combinationDistance)
        .Field("rideOnStart", &CourseRider::rideOnStart)
        .Field("onCourseFinished", &CourseRider::onCourseFinished)
        .Property("riding", &CourseRider::riding)
        .Operation("StartRide", &CourseRider::StartRide)
        .Operation("StopRide", &CourseRider::StopRide)
        .Operation("ContinueRide", &CourseRider::ContinueRide)
        .Operation("ScoreNextJump", &CourseRider::ScoreNextJump)
        .Done();
    RegisterType<FollowCamera>(registry, "Animation::FollowCamera")
        .Base<Component>()
        .Field("target", &FollowCamera::target)
        .Field("offset", &FollowCamera::offset)
        .Field("lookOffset", &FollowCamera::lookOffset)
        .Field("followSpeed", &FollowCamera::followSpeed)
        .Field("lookAtTarget", &FollowCamera::lookAtTarget)
        .Done();
}

}  // namespace platform
