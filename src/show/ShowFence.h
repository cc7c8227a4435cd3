// ShowFence ("Game::ShowFence"): a fence of a show course as the run shows
// each jump over it. It sits on the fence's root (the object the run's jump
// zone names); the arena's JumpShow tells it, as the horse goes over, how
// the jump was judged:
//  - Rub(): the horse brushed the top rail; the rail rattles in its cups for
//    rattleTime scaled seconds and stays up.
//  - Knock(): the top rail comes down: its Rigidbody (kinematic while it sits
//    in the cups) is let go with the horse's push, falls, rolls on the
//    ground and raises dust where it lands. Once it lies still (or after
//    settleTime at the latest) it is made kinematic again where it lies, so a
//    course of fallen rails costs the physics nothing.
// A fence is knocked at most once per run. The scene authors the rail, its
// collider and body, and the dust.
#pragma once

#include "platform/animation/ParticleEffect.h"
#include "platform/core/BindableEvent.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Component.h"

namespace Game {

class ShowFence : public platform::Component {
  public:
    // ---- Authored
    platform::Ref<platform::SceneObject> topRail;  // carries the Rigidbody that falls
    platform::Ref<platform::ParticleEffect> dust;  // moved to where the rail lands
    float rattleTime = 0.7f;                       // scaled seconds
    float rattleAngle = 5.0f;                      // degrees at the start of a rattle
    float knockSpeed = 2.6f;                       // the push along the course, units per second
    float knockLift = 1.2f;                        // and upward
    float settleTime = 4.0f;                       // scaled seconds a fallen rail may roll
    platform::BindableEvent<> onRubbed;
    platform::BindableEvent<> onKnocked;

    // ---- The jump over it
    void Rub();
    void Knock();
    bool rubbed() const { return rubbed_; }
    bool knocked() const { return knocked_; }
    bool rattling() const { return rattle_ > 0; }
    bool settled() const { return settled_; }
    // Where the horse must reach before the rail reacts: the top rail, or the fence.
    platform::Vector3 railPosition() const;
    // The top rail's height above the fence's foot, and how far it is from
    // where it rested in the cups (what a knock moved it).
    float railHeight() const;
    float railTravel() const;

    void OnStart() override;
    void Update() override;

  private:
    void Fall(float dt);

    platform::Vector3 railRest_{0, 0, 0};
    platform::Vector3 railRestWorld_{0, 0, 0};
    platform::Quaternion railRestRotation_{1, 0, 0, 0};
    float rattle_ = 0;  // time left
    float fallen_ = 0, still_ = 0;  // since the knock; lying still
    bool rubbed_ = false, knocked_ = false, landed_ = false, settled_ = false;
};

}  // namespace Game
