// HorseGait ("Animation::HorseGait"): the life in a horse model. It sits on
// the horse's root object and measures how fast that object travels, however
// it is moved (HorseLocomotion along a path, CourseRider along a show course,
// a scene's own placement), and from that pace picks a gait and moves the
// model's joints:
//  - walk, trot and canter with the legs in the order of each gait (walk:
//    left hind, left fore, right hind, right fore; trot: diagonal pairs;
//    canter on the right lead: left hind, then right hind with left fore,
//    then right fore), one stride per stride length travelled, with the head
//    nodding and the body rising and falling with the stride;
//  - over a fence (CourseRider calls Jump with the height of its arc) the
//    legs gather and fold, and the body pitches up on the way up and down on
//    the way down;
//  - standing, it breathes, swishes its tail, moves its head, and now and
//    then grazes or shifts its weight; the still states of an
//    AnimationController on the same object lower the head to the grass or
//    the water ("Eat", "Drink"), nuzzle ("Love") or lie the horse down
//    ("Sleep");
//  - the mane and the end of the tail (optional joints) swing after the
//    motion, lagging the neck and the stride like hair on a spring.
// Sound follows the legs: onFootfall is raised with the leg (Leg) each time
// a hoof lands in stride (walk four beats a stride, trot two pairs, canter
// three), onTakeOff when the horse leaves the ground over a fence and
// onLanding when it comes down; a scene wires them to its hoof sounds.
// Joints are authored as pivot objects that turn about swingAxis in their
// own frame; a positive turn swings a foot forward and lifts the head.
// It only writes the joints' local rotations (and the body's scale and the
// model's height), so the horse's own position stays with whoever moves it.
//
// FollowJoint ("Animation::FollowJoint") keeps a part that is not a child of
// a joint (a bridle piece, a plume, a leg wrap of the horse's tack, authored
// beside the model at rest) moving with that joint: `joint` names it by its
// path below the horse's root ("Model/Root/Spine/Neck1"). A part beside the
// horse rather than below it (a rider on its back) names the horse; one that
// keeps its own size while it follows a bone that carries a breed's build
// (the rider on the barrel) turns followScale off.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/core/BindableEvent.h"
#include "platform/core/Math.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/scene/Component.h"

namespace platform {

enum class HorseGaitKind { Stand = 0, Walk = 1, Trot = 2, Canter = 3 };

// A joint's local transform at rest, taken before anything turns it.
struct JointRest {
    Quaternion rotation{1, 0, 0, 0};
    Vector3 position{0, 0, 0};
    Vector3 scale{1, 1, 1};
    bool captured = false;
};

class HorseGait : public Component {
  public:
    enum Leg { FrontLeft = 0, FrontRight = 1, BackLeft = 2, BackRight = 3 };

    // ---- Authored: the model's joints
    Ref<SceneObject> frontLeft, frontRight, backLeft, backRight;  // shoulder and hip pivots
    Ref<SceneObject> frontLeftKnee, frontRightKnee, backLeftKnee, backRightKnee;
    Ref<SceneObject> neck;   // nods, grazes
    Ref<SceneObject> tail;   // swishes about tailAxis
    Ref<SceneObject> body;   // breathes (scaled)
    Ref<SceneObject> model;  // rises and falls with the stride, pitches over a fence
    Ref<SceneObject> mane;     // swings after the neck and the stride (optional)
    Ref<SceneObject> tailEnd;  // follows the tail's swish a moment late (optional)
    Vector3 swingAxis{0, 0, 1};
    Vector3 tailAxis{1, 0, 0};

    // ---- Authored: what the legs raise
    BindableEvent<int32_t> onFootfall;
    BindableEvent<> onTakeOff;
    BindableEvent<> onLanding;

    // ---- Authored: the paces (world units per second) and strides (world units per cycle)
    float standSpeed = 0.1f;   // below it the horse stands
    float trotSpeed = 2.4f;    // the trot begins here
    float canterSpeed = 4.0f;  // and the canter here
    float walkStride = 1.7f;
    float trotStride = 2.6f;
    float canterStride = 3.6f;
    // How far the head hangs while standing, 0 (up) .. 1 (at the grass): a hungry
    // or tired horse's idle. The game sets it; nothing here changes it.
    float headLow = 0;
    float lieDrop = 0.55f;  // how far the body sinks when the horse lies down ("Sleep")

    // ---- What it shows now
    HorseGaitKind gait() const { return gait_; }
    float speed() const { return speed_; }        // smoothed pace
    float stridePhase() const { return phase_; }  // 0..1 through the stride
    float jumpLift() const { return lift_; }      // 0 on the ground .. 1 at the top
    // The turn (degrees) of a leg's pivot and its knee now.
    float LegAngle(Leg leg) const { return legAngle_[leg]; }
    float KneeAngle(Leg leg) const { return kneeAngle_[leg]; }
    float NeckAngle() const { return neckAngle_; }
    float ManeSwing() const { return mane_.angle; }

    // The height over a fence this frame, 0..1 of the arc's top (called each
    // frame of the jump; it falls back to 0 when no call comes).
    void Jump(float lift);

    // A joint's (or any descendant's) world transform with every joint at
    // rest and every bone of the horse's skinned model where it was authored;
    // what a part authored at rest beside the model is measured from.
    Matrix4 RestWorld(const SceneObject& o) const;

    void OnStart() override;
    void LateUpdate() override;

  private:
    using Rest = JointRest;
    Ref<SceneObject>* Joint(int i);
    void Capture();
    void Measure(float dt);
    void Stride(float dt);
    void Footfalls(float before, const std::array<float, 4>& touchdown);
    void Idle(float dt);
    void Apply();
    float NextRandom();

    // A swinging angle (degrees) pulled towards a target, with some give.
    struct Spring {
        float angle = 0, velocity = 0;
        void Step(float target, float stiffness, float damping, float dt);
    };
    void Swing(float dt);

    static constexpr int kJoints = 14;
    std::array<Rest, kJoints> rest_{};
    Spring mane_, tailEnd_;
    float lastNeck_ = 0, lastBob_ = 0, lastTail_ = 0;
    Ref<SkinnedMeshRenderer> skin_;
    bool started_ = false;
    Vector3 lastPosition_{0, 0, 0};
    float speed_ = 0;
    float travelled_ = 0;  // this frame
    HorseGaitKind gait_ = HorseGaitKind::Stand;
    float phase_ = 0;
    float moving_ = 0;  // 0 standing .. 1 in stride, eased
    float lift_ = 0, liftSet_ = -1, lastLift_ = 0, pitch_ = 0;
    std::array<float, 4> legAngle_{}, kneeAngle_{};
    float neckAngle_ = 0, tailAngle_ = 0, bob_ = 0, breath_ = 0;
    // Idle life
    float clock_ = 0;
    float nextEvent_ = 2.5f;
    int32_t event_ = 0;  // 0 none, 1 graze, 2 weight shift, 3 head toss
    float eventTime_ = 0, eventLength_ = 0;
    float graze_ = 0;  // 0 head up .. 1 at the grass
    float nuzzle_ = 0, lie_ = 0;  // 0 .. 1 into a nuzzle ("Love") or lying down ("Sleep")
    uint32_t seed_ = 0;
};

class FollowJoint : public Component {
  public:
    std::string joint;  // path below the horse's root
    Ref<HorseGait> horse;     // none: the horse this part is below
    bool followScale = true;  // take on the joint's change of size too

    void OnStart() override;
    void LateUpdate() override;

  private:
    Ref<SceneObject> joint_;
    Ref<HorseGait> gait_;
    Vector3 restPosition_{0, 0, 0}, restScale_{1, 1, 1};
    Quaternion restRotation_{1, 0, 0, 0};
    bool ready_ = false;
};

}  // namespace platform
