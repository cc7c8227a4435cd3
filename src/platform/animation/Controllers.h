// The ready-made controllers that scenes configure and the game's code never
// calls ("Animation::HorseLocomotion", "Animation::CourseRider",
// "Animation::FollowCamera"):
//  - HorseLocomotion moves a horse along its NavigationAgent's path at the
//    speed its AnimationController's state stands for (walkSpeed, runSpeed,
//    or standing still) and turns it towards where it goes. It moves the
//    horse only while the agent does not (updatePosition off).
//  - CourseRider carries the ridden horse along a show course (a line
//    through the `path` objects) at a steady speed while scaled time runs,
//    lifting it in an arc over each fence (and telling the horse's HorseGait
//    how high it is), and raises onCourseFinished at the end of the course.
//    ScoreNextJump shapes the arc over the fence ahead by how the jump was
//    judged (2 high and clean, 1 lower, 0 low enough to take the top rail),
//    and over the fences of a combination (those within
//    combinationDistance past it) alike; the take-off stays at the fence.
//  - FollowCamera keeps its object at an offset from a target and looks at
//    a point by it, both turned with the target's heading.
#pragma once

#include <vector>

#include "platform/core/BindableEvent.h"
#include "platform/scene/Component.h"

namespace platform {

class HorseLocomotion : public Component {
  public:
    float walkSpeed = 1.6f;  // world units per second
    float runSpeed = 5.0f;
    float turnSpeed = 240.0f;  // degrees per second

    // The speed of the last frame (0 when standing).
    float currentSpeed() const { return currentSpeed_; }

    void Update() override;

  private:
    float currentSpeed_ = 0;
};

class CourseRider : public Component {
  public:
    // ---- Authored
    Ref<SceneObject> horse;  // absent: this object
    std::vector<Ref<SceneObject>> path;
    std::vector<Ref<SceneObject>> fences;
    float speed = 6.0f;
    float jumpHeight = 1.2f;  // the top of the arc above the course
    float jumpLength = 4.0f;  // the arc's length along the course, centred on the fence
    // The arc's height, as a share of jumpHeight, by the judged points (0, 1, 2).
    float badHeight = 0.62f;
    float goodHeight = 0.82f;
    float perfectHeight = 1.12f;
    float combinationDistance = 0;  // fences this close past a judged one share its arc
    bool rideOnStart = true;
    BindableEvent<> onCourseFinished;

    // ---- Riding
    void StartRide();     // from the first path point
    void StopRide();      // stays where it is
    void ContinueRide();  // on from where it stopped
    bool riding() const { return riding_; }
    float distance() const { return distance_; }
    float length() const { return cumulative_.empty() ? 0 : cumulative_.back(); }
    // The lift above the course at a distance along it.
    float JumpOffset(float along) const;
    // Shapes the arc over the next fence whose arc has not begun (and its
    // combination) by the jump's points; nothing when no fence is ahead.
    void ScoreNextJump(int32_t points);
    // The arc's height over fence `index` now (jumpHeight until judged).
    float ArcHeight(int32_t index) const;

    void OnStart() override;
    void Update() override;

  private:
    void Prepare();
    void Place();

    std::vector<Vector3> points_;
    std::vector<float> cumulative_;
    std::vector<float> fenceAt_;
    std::vector<float> arcScale_;  // per fence, 1 until judged
    float distance_ = 0;
    bool riding_ = false;
};

class FollowCamera : public Component {
  public:
    Ref<SceneObject> target;
    Vector3 offset{0, 3, -6};        // from the target, turned with its heading
    Vector3 lookOffset{0, 1.5f, 0};  // the point looked at, from the target, turned likewise
    float followSpeed = 0;           // 0: keeps up exactly; else the catch-up rate per second
    bool lookAtTarget = true;

    void LateUpdate() override;
};

}  // namespace platform
