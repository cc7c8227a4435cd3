/*
 * Poses a rider's bones from the gait, stride phase and jump lift of a horse. LateUpdate eases
 * these into weights, combines the weights into a seat lift, a lean and a thigh spread, and writes
 * them as offsets from the rest pose. Capture must store that rest before the first turn, since
 * the offsets build on it and never on last frame's pose.
 */
#include "platform/animation/RiderPose.h"

#include <algorithm>
#include <cmath>

#include "platform/core/TypeRegistry.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/Time.h"

namespace platform {
namespace {

constexpr float kTau = 6.2831853f;

// At rate 5 a 0.02 s frame covers a tenth of the gap; the cap at 1 stops a long frame from
// overshooting.
float Ease(float from, float to, float rate, float dt) {
    return from + (to - from) * std::min(1.0f, rate * dt);
}

}  // namespace

Ref<SceneObject>* RiderPose::Bone(int i) {
    // The order fixes the indices used by rest_ and turn: 0 hips, 1 spine, 2 head, 3 and 4 upper
    // arms, 5 and 6 thighs.
    Ref<SceneObject>* all[kBones] = {&hips,         &spine,          &head,     &upperArmLeft,
                                     &upperArmRight, &thighLeft, &thighRight};
    return all[i];
}

void RiderPose::OnStart() {
    Capture();
}

void RiderPose::Capture() {
    for (int i = 0; i < kBones; ++i)
        if (SceneObject* o = Bone(i)->get(); o && !rest_[i].captured)
            rest_[i] = {o->localRotation(), o->localPosition(), o->localScale(), true};
    started_ = true;
}

void RiderPose::LateUpdate() {
    if (!started_) Capture();
    const float dt = Time::deltaTime();
    const HorseGait* gait = horse.get();
    if (dt <= 0 || !gait) return;
    const HorseGaitKind g = gait->gait();
    trot_ = Ease(trot_, g == HorseGaitKind::Trot ? 1.0f : 0.0f, 5, dt);
    canter_ = Ease(canter_, g == HorseGaitKind::Canter ? 1.0f : 0.0f, 5, dt);
    walk_ = Ease(walk_, g == HorseGaitKind::Walk ? 1.0f : 0.0f, 5, dt);
    const float phase = gait->stridePhase();
    // Up on one diagonal's beat, down on the other's.
    const float post = 0.5f - 0.5f * std::cos(kTau * phase);
    // A lift of 0.02 or less gives 0 and 0.42 or more gives 1, smoothed at both ends, so the
    // target is a full fold well before the top of the arc.
    const float t = std::clamp((gait->jumpLift() - 0.02f) / 0.4f, 0.0f, 1.0f);
    const float target = t * t * (3 - 2 * t);
    fold_ = Ease(fold_, target, 14, dt);
    // Posting fades out as the fold comes in; a full fold lifts the seat 1.3 times riseHeight,
    // 0.117 by default.
    rise_ = riseHeight * (trot_ * post * (1 - fold_) + 1.3f * fold_);
    lean_ = 6 * trot_ + 4 * canter_ * std::sin(kTau * phase) + 2 * walk_ * std::sin(2 * kTau * phase) +
            foldAngle * fold_;

    // The thighs open by the angle that carries the knee out to the horse's side.
    if (const SceneObject* barrel = gait->body.get()) {
        const float girth = glm::length(Vector3(barrel->localToWorldMatrix()[2]));
        const SceneObject* knee = thighLeft && !thighLeft->children().empty()
                                      ? thighLeft->children().front().get()
                                      : nullptr;
        const float thigh = knee ? std::max(0.1f, glm::length(knee->localPosition())) : 0.4f;
        const float out = sidePerScale * (girth - fitBarrelScale);
        // With a girth of 1.0 and the defaults, out is 0.0527; over a thigh of 0.4 that is about
        // 7.6 degrees. The clamp stops at 30 degrees either way.
        spread_ = glm::degrees(std::asin(std::clamp(out / thigh, -0.5f, 0.5f)));
    }

    const Vector3 about = glm::length(axis) > 0 ? glm::normalize(axis) : Vector3(0, 0, -1);
    auto turn = [&](int i, float degrees, const Vector3& move, const Vector3& around) {
        SceneObject* o = Bone(i)->get();
        if (!o || !rest_[i].captured) return;
        // Turning from the stored rest each frame keeps the angles from adding up.
        o->localRotation(rest_[i].rotation * glm::angleAxis(glm::radians(degrees), around));
        o->localPosition(rest_[i].position + move);
    };
    // Outwards is away from the body's middle: about the forward axis, each side its way.
    const Vector3 forward = glm::normalize(glm::cross(about, Vector3(0, 1, 0)));
    turn(5, spread_, Vector3(0), forward);
    turn(6, -spread_, Vector3(0), forward);
    // The seat goes up and, folded, back over the stirrups.
    turn(0, 0, Vector3(-0.06f * fold_, rise_, 0), about);
    turn(1, lean_, Vector3(0), about);
    // The head stays level with the horizon as the body leans.
    turn(2, -0.75f * lean_, Vector3(0), about);
    const float reach = 28 * fold_;
    turn(3, -reach, Vector3(0), about);
    turn(4, -reach, Vector3(0), about);
}

void RegisterRiderPose(platform::TypeRegistry& registry) {
    RegisterType<RiderPose>(registry, "Animation::RiderPose")
        .Base<Component>()
        .Field("horse", &RiderPose::horse)
        .Field("hips", &RiderPose::hips)
        .Field("spine", &RiderPose::spine)
        .Field("head", &RiderPose::head)
        .Field("upperArmLeft", &RiderPose::upperArmLeft)
        .Field("upperArmRight", &RiderPose::upperArmRight)
        .Field("thighLeft", &RiderPose::thighLeft)
        .Field("thighRight", &RiderPose::thighRight)
        .Field("fitBarrelScale", &RiderPose::fitBarrelScale)
        .Field("sidePerScale", &RiderPose::sidePerScale)
        .Field("axis", &RiderPose::axis)
        .Field("riseHeight", &RiderPose::riseHeight)
        .Field("foldAngle", &RiderPose::foldAngle)
        .Property("rise", &RiderPose::rise)
        .Property("fold", &RiderPose::fold)
        .Done();
}

}  // namespace platform
