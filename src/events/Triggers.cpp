// BrixTrigger, Health and DamageTrigger.
#include "events/BrixTrigger.h"
#include "events/Health.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/Collider.h"
#include "platform/scene/SceneObject.h"

// ---- BrixTrigger

bool BrixTrigger::Matches(platform::Collider& other) const {
    // A collider without a scene object never matches, whatever the target tag.
    const platform::SceneObject* o = other.sceneObject();
    return o && o->CompareTag(targetTag);
}

// Entering does not lock the trigger, so with triggerOnce the first visit can still raise its stay
// and exit events.
void BrixTrigger::OnTriggerEnter(platform::Collider& other) {
    if (hasTriggered) return;
    if (Matches(other)) onTriggerEnter.Invoke();
}

void BrixTrigger::OnTriggerStay(platform::Collider& other) {
    if (hasTriggered) return;
    if (Matches(other)) onTriggerStay.Invoke();
}

void BrixTrigger::OnTriggerExit(platform::Collider& other) {
    if (hasTriggered) return;
    if (!Matches(other)) return;
    // Only a matching exit locks the trigger. The flag is set before the event, so a response that
    // clears it leaves the trigger armed.
    hasTriggered = triggerOnce;
    onTriggerExit.Invoke();
}

// ---- Health

void Health::Damage(float amount) {
    // With hp 10, a hit of 6 leaves 4 and raises only onDamage; a second leaves -2 and raises
    // onDeath as well.
    hp -= amount;
    onDamage.Invoke();
    // Read again: a response to onDamage may have healed.
    if (hp <= 0) onDeath.Invoke();
}

// The offset is added as it stands, without the object's rotation. With no scene object the result
// is the offset from the origin.
platform::Vector3 Health::GetTargetPos() const {
    const platform::SceneObject* o = sceneObject();
    return (o ? o->position() : platform::Vector3(0, 0, 0)) + targetPosOffset;
}

// ---- DamageTrigger

void DamageTrigger::OnTriggerStay(platform::Collider& other) {
    platform::SceneObject* o = other.sceneObject();
    if (!o) return;
    // The damage goes to the Health found on the object of the collider inside; objects without
    // one are ignored. A damage of 2 at 50 physics steps a second takes 100 hp a second.
    if (Health* h = o->GetComponent<Health>()) h->Damage(damage);
}

void RegisterTriggers(platform::TypeRegistry& registry) {
    platform::RegisterType<BrixTrigger>(registry, "BrixTrigger")
        .Base<platform::Component>()
        .Field("triggerOnce", &BrixTrigger::triggerOnce)
        .Field("targetTag", &BrixTrigger::targetTag)
        .Field("onTriggerEnter", &BrixTrigger::onTriggerEnter)
        .Field("onTriggerStay", &BrixTrigger::onTriggerStay)
        .Field("onTriggerExit", &BrixTrigger::onTriggerExit)
        .Field("hasTriggered", &BrixTrigger::hasTriggered)
        .Operation("ResetTrigger", &BrixTrigger::ResetTrigger)
        .Done();
    // isAlive is registered as a property because it is worked out from hp and has no storage of
    // its own.
    platform::RegisterType<Health>(registry, "Health")
        .Base<platform::Component>()
        .Field("hp", &Health::hp)
        .Field("onDamage", &Health::onDamage)
        .Field("onDeath", &Health::onDeath)
        .Field("targetPosOffset", &Health::targetPosOffset)
        .Property("isAlive", &Health::isAlive)
        .Operation("Damage", &Health::Damage)
        .Done();
    platform::RegisterType<DamageTrigger>(registry, "DamageTrigger")
        .Base<platform::Component>()
        .Field("damage", &DamageTrigger::damage)
        .Done();
}
