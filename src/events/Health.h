// Health and DamageTrigger: hit points that raise events on every hit, and a
// trigger volume that takes its damage from whatever stays inside it.
#pragma once

#include "platform/core/BindableEvent.h"
#include "platform/core/Math.h"
#include "platform/scene/Component.h"

class Health : public platform::Component {
public:
    float hp = 0;
    platform::BindableEvent<> onDamage;
    platform::BindableEvent<> onDeath;
    platform::Vector3 targetPosOffset{0, 0, 0};

    // Not clamped, and every hit at or below zero raises onDeath again.
    void Damage(float damage);
    bool isAlive() const { return hp > 0; }
    // The point others aim at.
    platform::Vector3 GetTargetPos() const;
};

class DamageTrigger : public platform::Component {
public:
    float damage = 0;  // per physics step, not scaled by time

    void OnTriggerStay(platform::Collider& other) override;
};
