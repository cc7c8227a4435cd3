// RiderPose ("Animation::RiderPose"): the rider on a horse, posed from the
// horse's HorseGait. It sits on the rider's skeleton (bones as scene objects,
// skinned by a SkinnedMeshRenderer) and each frame, after the horse has
// moved, turns and lifts the bones from their rest:
//  - in the trot the rider rises out of the saddle once a stride and sits
//    again (a rising trot), the body inclined a little forward;
//  - in the canter the seat swings with the stride; in the walk it sways;
//  - over a fence the rider folds: the seat lifts out of the saddle, the
//    upper body lowers over the horse's neck, the hands follow its mouth and
//    the head stays up, looking ahead;
//  - the thighs open or close to the girth of the horse, read off the
//    scale of its barrel bone (the horse's `body` joint).
// A scene puts the rider's root on the horse's back with FollowJoint; this
// only moves the rider's own bones. Turns are about `axis` in each bone's
// frame (positive leans forward).
#pragma once

#include <array>

#include "platform/animation/HorseGait.h"
#include "platform/core/Math.h"
#include "platform/scene/Component.h"

namespace platform {

class RiderPose : public Component {
  public:
    // ---- Authored
    Ref<HorseGait> horse;
    Ref<SceneObject> hips, spine, head, upperArmLeft, upperArmRight, thighLeft, thighRight;
    Vector3 axis{0, 0, -1};
    float riseHeight = 0.09f;  // how far the seat leaves the saddle in the trot
    float foldAngle = 38;      // the upper body's lean over a fence (degrees)
    // Girth: the barrel bone's world scale the rest pose straddles, and how
    // far out (world units) the horse's side comes per unit of that scale.
    float fitBarrelScale = 0.83f;
    float sidePerScale = 0.31f;

    // ---- What it shows now
    float rise() const { return rise_; }  // the seat's lift out of the saddle
    float fold() const { return fold_; }  // 0 upright .. 1 folded over a fence
    float lean() const { return lean_; }  // the upper body's lean now (degrees)
    float spread() const { return spread_; }  // the thighs' turn outwards (degrees)

    void OnStart() override;
    void LateUpdate() override;

  private:
    using Rest = JointRest;
    static constexpr int kBones = 7;
    Ref<SceneObject>* Bone(int i);
    void Capture();
    std::array<Rest, kBones> rest_{};
    float trot_ = 0, canter_ = 0, walk_ = 0;  // eased weights of each gait
    float rise_ = 0, fold_ = 0, lean_ = 0, spread_ = 0;
    bool started_ = false;
};

}  // namespace platform
