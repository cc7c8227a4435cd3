#include "platform/animation/HorseGait.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/animation/AnimationController.h"
#include "platform/core/TypeRegistry.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/Time.h"

namespace platform {
namespace {

constexpr float kTau = 6.2831853f;

struct GaitShape {
    std::array<float, 4> touchdown;  // phase at which each foot lands (FL, FR, BL, BR)
    float duty;                      // share of the stride a foot bears weight
    float swing, knee;               // degrees
    float nod, bob;                  // head degrees, body height
    float beats;                     // nods and bobs per stride
};

// The footfalls of each gait, in the leg order of Leg.
GaitShape Shape(HorseGaitKind g) {
    switch (g) {
        case HorseGaitKind::Walk:  // four beats: LH, LF, RH, RF
            // A duty of 0.62 with landings a quarter stride apart keeps two or three feet on the
            // ground at once.
            return {{0.25f, 0.75f, 0.0f, 0.5f}, 0.62f, 22, 38, 5, 0.02f, 2};
        case HorseGaitKind::Trot:  // two beats in diagonal pairs: LF+RH, RF+LH
            return {{0.0f, 0.5f, 0.5f, 0.0f}, 0.5f, 28, 58, 1.5f, 0.05f, 2};
        case HorseGaitKind::Canter:  // right lead: LH; RH+LF; RF; a moment of suspension
            // The last foot lands at 0.55 and lifts at 0.97, so no foot bears weight from there to
            // the end of the stride.
            return {{0.3f, 0.55f, 0.0f, 0.3f}, 0.42f, 36, 62, 7, 0.07f, 1};
        case HorseGaitKind::Stand:
            break;
    }
    // A duty of 1 keeps Stride in its ground branch, so it never divides by 1 - duty here.
    return {{0, 0, 0, 0}, 1, 0, 0, 0, 0, 1};
}

// Closes the share rate * dt of the gap: at rate 10 and dt 0.02, a fifth of it. The cap at 1 makes
// a long frame land on the target instead of overshooting.
float Ease(float from, float to, float rate, float dt) {
    return from + (to - from) * std::min(1.0f, rate * dt);
}

// Rises from 0 at edge0 to 1 at edge1, level at both ends. The edges must differ, as their
// distance is the divisor.
float Smooth(float edge0, float edge1, float x) {
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

}  // namespace

Ref<SceneObject>* HorseGait::Joint(int i) {
    Ref<SceneObject>* all[kJoints] = {
        &frontLeft,     &frontRight, &backLeft, &backRight, &frontLeftKnee, &frontRightKnee,
        &backLeftKnee,  &backRightKnee, &neck,  &tail,      &body,          &model,
        &mane,          &tailEnd};
    return all[i];
}

void HorseGait::Spring::Step(float target, float stiffness, float damping, float dt) {
    // Semi-implicit steps of at most 1/60 s stay stable at any frame rate.
    for (float left = dt; left > 0; left -= 1.0f / 60) {
        const float h = std::min(left, 1.0f / 60);
        velocity += (stiffness * (target - angle) - damping * velocity) * h;
        angle += velocity * h;
    }
    angle = std::clamp(angle, -40.0f, 40.0f);
}

void HorseGait::Swing(float dt) {
    // The mane is flung back as the neck lifts and the body rises, and settles.
    const float neckSpeed = (neckAngle_ - lastNeck_) / dt, rise = (bob_ - lastBob_) / dt;
    lastNeck_ = neckAngle_;
    lastBob_ = bob_;
    mane_.Step(std::clamp(-0.08f * neckSpeed - 60.0f * rise, -18.0f, 18.0f), 90, 9, dt);
    // The tail's end trails its swish.
    tailEnd_.Step(0.6f * (tailAngle_ - lastTail_) / dt * -0.12f, 70, 8, dt);
    lastTail_ = tailAngle_;
}

// The clamp keeps a real lift from being negative, which leaves -1 free to mean that no call came
// this frame.
void HorseGait::Jump(float lift) {
    liftSet_ = std::clamp(lift, 0.0f, 1.0f);
}

void HorseGait::OnStart() {
    Capture();
}

void HorseGait::Capture() {
    for (int i = 0; i < kJoints; ++i) {
        SceneObject* o = Joint(i)->get();
        if (!o || rest_[i].captured) continue;
        rest_[i] = {o->localRotation(), o->localPosition(), o->localScale(), true};
    }
    skin_ = object().GetComponentInChildren<SkinnedMeshRenderer>(true);
    lastPosition_ = object().position();
    // Each horse idles to its own rhythm, the same in every run.
    seed_ = uint32_t(std::hash<std::string>{}(object().name())) | 1u;
    nextEvent_ = 2.0f + 4.0f * NextRandom();
    started_ = true;
}

// A linear congruential step that relies on unsigned wrap-around. The upper 24 bits fit a float
// exactly, so the result is at least 0 and stays below 1.
float HorseGait::NextRandom() {
    seed_ = seed_ * 1664525u + 1013904223u;
    return float(seed_ >> 8) / float(1u << 24);
}

void HorseGait::Measure(float dt) {
    const Vector3 now = object().position();
    Vector3 step = now - lastPosition_;
    lastPosition_ = now;
    // Height is left out, so the arc over a fence does not count as pace.
    step.y = 0;
    travelled_ = glm::length(step);
    // A teleport (a respawn, a scene placing the horse) is not a gallop.
    if (travelled_ > 20.0f * std::max(dt, 1e-3f) + 1.0f) travelled_ = 0;
    const float raw = dt > 0 ? travelled_ / dt : 0;
    // Only the pace is smoothed; Stride uses the raw distance, so the feet keep step with the
    // ground.
    speed_ = Ease(speed_, raw, 10.0f, dt);
    // Pick the gait from the pace, with a little hysteresis so it does not flicker.
    const float s = speed_;
    // Relies on the enum running from slow to fast. With canterSpeed 4, the canter starts above
    // 4.0 but holds until the pace drops to 3.6.
    auto above = [&](float edge, HorseGaitKind g) {
        return gait_ >= g ? s > edge * 0.9f : s > edge;
    };
    if (above(canterSpeed, HorseGaitKind::Canter))
        gait_ = HorseGaitKind::Canter;
    else if (above(trotSpeed, HorseGaitKind::Trot))
        gait_ = HorseGaitKind::Trot;
    else if (above(standSpeed, HorseGaitKind::Walk))
        gait_ = HorseGaitKind::Walk;
    else
        gait_ = HorseGaitKind::Stand;
}

void HorseGait::Stride(float dt) {
    const GaitShape g = Shape(gait_);
    const float stride = gait_ == HorseGaitKind::Canter ? canterStride
                         : gait_ == HorseGaitKind::Trot ? trotStride
                                                        : walkStride;
    const float before = phase_;
    if (gait_ != HorseGaitKind::Stand && stride > 0)
        phase_ = std::fmod(phase_ + travelled_ / stride, 1.0f);
    Footfalls(before, g.touchdown);
    moving_ = Ease(moving_, gait_ == HorseGaitKind::Stand ? 0.0f : 1.0f, 6.0f, dt);
    for (int leg = 0; leg < 4; ++leg) {
        float q = std::fmod(phase_ - g.touchdown[leg] + 2.0f, 1.0f);
        float angle, knee = 0;
        if (q < g.duty) {
            angle = g.swing * (1 - 2 * q / g.duty);  // the hoof on the ground, carried back
        } else {
            const float s = (q - g.duty) / (1 - g.duty);  // the hoof in the air, brought forward
            angle = -g.swing + 2 * g.swing * (0.5f - 0.5f * std::cos(3.14159265f * s));
            knee = -g.knee * std::sin(3.14159265f * s);
        }
        legAngle_[leg] = angle * moving_;
        kneeAngle_[leg] = knee * moving_;
    }
    neckAngle_ = g.nod * std::sin(kTau * g.beats * phase_) * moving_;
    bob_ = g.bob * std::sin(kTau * g.beats * phase_) * moving_;
    tailAngle_ = 10 * std::sin(kTau * phase_) * moving_;
}

void HorseGait::Footfalls(float before, const std::array<float, 4>& touchdown) {
    // Only hooves that carry the horse land: not while it settles into a
    // stand, not in the air over a fence.
    if (gait_ == HorseGaitKind::Stand || moving_ < 0.5f || lift_ > 0 || phase_ == before) return;
    for (int leg = 0; leg < 4; ++leg) {
        // Did the phase pass this foot's touchdown, (before, phase_], across the wrap too?
        const float t = touchdown[leg];
        const bool crossed =
            before < phase_ ? (before < t && t <= phase_) : (t > before || t <= phase_);
        if (crossed) onFootfall.Invoke(leg);
    }
}

void HorseGait::Idle(float dt) {
    clock_ += dt;
    const float still = 1 - moving_;
    breath_ = 0.014f * std::sin(kTau * clock_ / 3.4f);
    tailAngle_ += still * (7 * std::sin(kTau * clock_ / 2.6f) + 3 * std::sin(kTau * clock_ / 0.9f));
    neckAngle_ += still * 3 * std::sin(kTau * clock_ / 6.5f);

    // What the horse is doing, if its animation controller says.
    float hold = std::clamp(headLow, 0.0f, 1.0f), lie = 0, nuzzle = 0;
    bool events = true;
    if (auto* anim = GetComponent<AnimationController>()) {
        const std::string state = anim->currentStateName();
        if (state == "Eat" || state == "Drink") hold = 1, events = false;
        if (state == "Sleep") hold = 0.35f, lie = 1, events = false;
        if (state == "Love") nuzzle = 1, events = false;
    }

    // Now and then, while standing: graze, shift the weight, toss the head.
    if (event_ == 0 && events && moving_ < 0.05f && clock_ >= nextEvent_) {
        const float r = NextRandom();
        event_ = r < 0.45f ? 1 : r < 0.8f ? 2 : 3;
        eventLength_ = event_ == 1 ? 5.0f + 3 * NextRandom() : event_ == 2 ? 0.9f : 1.2f;
        eventTime_ = 0;
    }
    if (event_ != 0) {
        eventTime_ += dt;
        const float u = std::clamp(eventTime_ / eventLength_, 0.0f, 1.0f);
        if (event_ == 1) hold = std::max(hold, Smooth(0, 0.15f, u) * (1 - Smooth(0.85f, 1, u)));
        if (event_ == 2) {
            const int leg = (seed_ >> 4) & 1 ? BackLeft : BackRight;
            kneeAngle_[leg] += -35 * std::sin(3.14159265f * u) * still;
            legAngle_[leg] += 8 * std::sin(3.14159265f * u) * still;
        }
        if (event_ == 3) neckAngle_ += 12 * std::sin(kTau * u) * (1 - u) * still;
        if (u >= 1 || moving_ > 0.3f) {
            event_ = 0;
            nextEvent_ = clock_ + 3.0f + 6.0f * NextRandom();
        }
    }
    graze_ = Ease(graze_, hold * still, 2.5f, dt);
    neckAngle_ -= 62 * graze_;
    // A nuzzle: the head low and rubbing up and down; lying down: legs folded under.
    nuzzle_ = Ease(nuzzle_, nuzzle * still, 3.0f, dt);
    neckAngle_ -= nuzzle_ * (28 + 12 * std::sin(kTau * clock_ / 1.3f));
    lie_ = Ease(lie_, lie * still, 1.2f, dt);
}

void HorseGait::Apply() {
    // Over a fence: fold the forelegs up and back, tuck the hind legs, pitch with the arc.
    const float tuck = Smooth(0.05f, 0.55f, lift_);
    for (int leg = 0; leg < 4; ++leg) {
        const bool front = leg == FrontLeft || leg == FrontRight;
        legAngle_[leg] = glm::mix(legAngle_[leg], front ? 65.0f : -30.0f, tuck);
        kneeAngle_[leg] = glm::mix(kneeAngle_[leg], front ? -125.0f : 95.0f, tuck);
        // Lying: forelegs folded under the chest, hind legs under the belly.
        legAngle_[leg] = glm::mix(legAngle_[leg], front ? 80.0f : -75.0f, lie_);
        kneeAngle_[leg] = glm::mix(kneeAngle_[leg], front ? -150.0f : 140.0f, lie_);
    }
    const Vector3 axis = glm::length(swingAxis) > 0 ? glm::normalize(swingAxis) : Vector3(0, 0, 1);
    auto turn = [&](int i, float degrees, const Vector3& about) {
        SceneObject* o = Joint(i)->get();
        if (!o || !rest_[i].captured) return;
        o->localRotation(rest_[i].rotation * glm::angleAxis(glm::radians(degrees), about));
    };
    for (int leg = 0; leg < 4; ++leg) {
        turn(leg, legAngle_[leg], axis);
        turn(4 + leg, kneeAngle_[leg], axis);
    }
    turn(8, neckAngle_, axis);
    const Vector3 tailAbout =
        glm::length(tailAxis) > 0 ? glm::normalize(tailAxis) : Vector3(1, 0, 0);
    turn(9, tailAngle_ + 25 * tuck, tailAbout);
    turn(12, mane_.angle, axis);
    turn(13, tailEnd_.angle, tailAbout);
    if (SceneObject* b = body.get(); b && rest_[10].captured) {
        // A skinned model's body bone rests at that model's scale (its girth),
        // which changes with the breed shown.
        Vector3 rest = rest_[10].scale;
        if (const SkinnedMeshRenderer* skin = skin_.get())
            if (auto m = skin->skinnedModel())
                if (const int32_t i = m->FindBone(b->name()); i >= 0) rest = m->bones[size_t(i)].scale;
        b->localScale(rest * Vector3(1, 1 + breath_, 1 + breath_));
    }
    if (SceneObject* m = model.get(); m && rest_[11].captured) {
        m->localPosition(rest_[11].position + Vector3(0, bob_ - lieDrop * lie_, 0));
        m->localRotation(rest_[11].rotation * glm::angleAxis(glm::radians(pitch_), axis));
    }
}

Matrix4 HorseGait::RestWorld(const SceneObject& o) const {
    Matrix4 chain(1.0f);
    const SceneObject* at = &o;
    const SkinnedMeshRenderer* skin = skin_.get();
    if (!started_) skin = object().GetComponentInChildren<SkinnedMeshRenderer>(true);
    for (; at && at != sceneObject(); at = at->parent()) {
        if (Matrix4 authored; skin && skin->AuthoredLocal(*at, authored)) {
            chain = authored * chain;
            continue;
        }
        Vector3 p = at->localPosition(), sc = at->localScale();
        Quaternion r = at->localRotation();
        for (int i = 0; i < kJoints; ++i)
            if (rest_[i].captured && const_cast<HorseGait*>(this)->Joint(i)->get() == at) {
                p = rest_[i].position, r = rest_[i].rotation, sc = rest_[i].scale;
                break;
            }
        chain = glm::translate(Matrix4(1.0f), p) * glm::mat4_cast(r) *
                glm::scale(Matrix4(1.0f), sc) * chain;
    }
    // Not below this horse: its transform as it stands.
    if (!at) return o.localToWorldMatrix();
    return object().localToWorldMatrix() * chain;
}

void HorseGait::LateUpdate() {
    if (!started_) Capture();
    const float dt = Time::deltaTime();
    if (dt <= 0) return;  // paused: the pose holds
    Measure(dt);
    // The jump's height comes from the rider each frame; without it the horse lands.
    const float target = liftSet_ >= 0 ? liftSet_ : 0.0f;
    liftSet_ = -1;
    lastLift_ = lift_;
    lift_ = target;
    if (lastLift_ <= 0 && lift_ > 0) onTakeOff.Invoke();
    if (lastLift_ > 0 && lift_ <= 0) onLanding.Invoke();
    pitch_ = Ease(pitch_, std::clamp((lift_ - lastLift_) / dt * 9.0f, -22.0f, 22.0f), 12, dt);
    Stride(dt);
    Idle(dt);
    Swing(dt);
    Apply();
}

// ---- FollowJoint ---------------------------------------------------------------------------

void FollowJoint::OnStart() {
    restPosition_ = object().localPosition();
    restRotation_ = object().localRotation();
    restScale_ = object().localScale();
    SceneObject* parent = object().parent();
    gait_ = horse ? horse.get() : parent ? parent->GetComponentInParent<HorseGait>() : nullptr;
    joint_ = gait_ && !joint.empty() ? gait_->object().Find(joint) : nullptr;
    ready_ = gait_ && joint_;
}

void FollowJoint::LateUpdate() {
    if (!ready_ || !gait_ || !joint_) return;
    SceneObject* parent = object().parent();
    if (!parent) return;
    // Where the part stands at rest, carried by how far the joint has moved
    // from its own rest, seen from the part's parent as it stands now.
    const Matrix4 restLocal = glm::translate(Matrix4(1.0f), restPosition_) *
                              glm::mat4_cast(restRotation_) * glm::scale(Matrix4(1.0f), restScale_);
    const Matrix4 local = parent->worldToLocalMatrix() * joint_->localToWorldMatrix() *
                          glm::inverse(gait_->RestWorld(*joint_)) * gait_->RestWorld(*parent) *
                          restLocal;
    object().localPosition(Vector3(local[3]));
    const Vector3 sx(local[0]), sy(local[1]), sz(local[2]);
    const Vector3 scale(glm::length(sx), glm::length(sy), glm::length(sz));
    if (scale.x <= 0 || scale.y <= 0 || scale.z <= 0) return;
    object().localRotation(glm::quat_cast(glm::mat3(sx / scale.x, sy / scale.y, sz / scale.z)));
    object().localScale(followScale ? scale : restScale_);
}

void RegisterHorseGait(platform::TypeRegistry& registry) {
    RegisterType<FollowJoint>(registry, "Animation::FollowJoint")
        .Base<Component>()
        .Field("joint", &FollowJoint::joint)
        .Field("horse", &FollowJoint::horse)
        .Field("followScale", &FollowJoint::followScale)
        .Done();
    RegisterEnum<HorseGaitKind>(registry, "Animation::HorseGaitKind",
                                {{"Stand", HorseGaitKind::Stand},
                                 {"Walk", HorseGaitKind::Walk},
                                 {"Trot", HorseGaitKind::Trot},
                                 {"Canter", HorseGaitKind::Canter}});
    RegisterType<HorseGait>(registry, "Animation::HorseGait")
        .Base<Component>()
        .Field("frontLeft", &HorseGait::frontLeft)
        .Field("frontRight", &HorseGait::frontRight)
        .Field("backLeft", &HorseGait::backLeft)
        .Field("backRight", &HorseGait::backRight)
        .Field("frontLeftKnee", &HorseGait::frontLeftKnee)
        .Field("frontRightKnee", &HorseGait::frontRightKnee)
        .Field("backLeftKnee", &HorseGait::backLeftKnee)
        .Field("backRightKnee", &HorseGait::backRightKnee)
        .Field("neck", &HorseGait::neck)
        .Field("tail", &HorseGait::tail)
        .Field("body", &HorseGait::body)
        .Field("model", &HorseGait::model)
        .Field("mane", &HorseGait::mane)
        .Field("tailEnd", &HorseGait::tailEnd)
        .Field("swingAxis", &HorseGait::swingAxis)
        .Field("tailAxis", &HorseGait::tailAxis)
        .Field("standSpeed", &HorseGait::standSpeed)
        .Field("trotSpeed", &HorseGait::trotSpeed)
        .Field("canterSpeed", &HorseGait::canterSpeed)
        .Field("walkStride", &HorseGait::walkStride)
        .Field("trotStride", &HorseGait::trotStride)
        .Field("canterStride", &HorseGait::canterStride)
        .Field("headLow", &HorseGait::headLow)
        .Field("lieDrop", &HorseGait::lieDrop)
        .Field("onFootfall", &HorseGait::onFootfall)
        .Field("onTakeOff", &HorseGait::onTakeOff)
        .Field("onLanding", &HorseGait::onLanding)
        .Property("gait", &HorseGait::gait)
        .Property("speed", &HorseGait::speed)
        .Property("jumpLift", &HorseGait::jumpLift)
        .Done();
}

}  // namespace platform
