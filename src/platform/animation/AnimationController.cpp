/*
 * Holds integer parameters addressed by name or hash and derives the current animation state from
 * one of them. Build turns the configured lists into slots on first use; from then on the slots
 * hold the live values while parameters keeps the defaults. currentState matches the value of
 * stateParameter against states on each call, so changing state is just a SetInteger, which also
 * restarts the state time that Update advances.
 */
#include "platform/animation/AnimationController.h"

#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"
#include "platform/time/Time.h"

namespace platform {

int32_t AnimationController::StringToHash(std::string_view name) {
    // CRC-32 (IEEE), so identifiers are stable across runs and builds.
    uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char ch : name) {
        crc ^= ch;
        // The subtraction gives a mask of all ones when the low bit is set and zero otherwise, so
        // the polynomial is applied without a branch.
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    // The result is often negative as a signed number: "123456789" gives 0xCBF43926, which is
    // -873187034.
    return int32_t(~crc);
}

// Runs once, so editing the configured lists directly afterwards adds no slot. Of two entries with
// the same hash the first wins.
void AnimationController::Build() const {
    if (built_) return;
    built_ = true;
    slots_.clear();
    for (auto& p : parameters)
        if (!Find(StringToHash(p.name)))
            slots_.push_back({StringToHash(p.name), p.name, p.defaultValue});
    // The state parameter works without being declared: it gets a slot that starts at 0.
    if (!stateParameter.empty() && !Find(StringToHash(stateParameter)))
        slots_.push_back({StringToHash(stateParameter), stateParameter, 0});
}

const AnimationController::Slot* AnimationController::Find(int32_t id) const {
    for (auto& s : slots_)
        if (s.id == id) return &s;
    return nullptr;
}

void AnimationController::AddParameter(const std::string& name, int32_t defaultValue) {
    // Must come before the push to parameters; otherwise Build would make the slot itself and the
    // push to slots_ would double it.
    Build();
    if (Find(StringToHash(name))) return;
    parameters.push_back({name, defaultValue});
    slots_.push_back({StringToHash(name), name, defaultValue});
}

bool AnimationController::HasParameter(int32_t id) const {
    Build();
    return Find(id) != nullptr;
}

void AnimationController::SetInteger(std::string_view name, int32_t value) {
    Build();
    // Checked here as well so that the warning can show the name; the overload below knows only
    // the hash.
    if (!Find(StringToHash(name))) {
        Log::Warning(Log::Format("Parameter '{0}' does not exist.", name), this);
        return;
    }
    SetInteger(StringToHash(name), value);
}

void AnimationController::SetInteger(int32_t id, int32_t value) {
    Build();
    auto* slot = const_cast<Slot*>(Find(id));
    if (!slot) {
        Log::Warning(Log::Format("Parameter 'Hash {0}' does not exist.", id), this);
        return;
    }
    // Setting the same value again leaves the state time running.
    if (slot->value != value && slot->name == stateParameter) stateTime_ = 0;
    slot->value = value;
    // Raised on each successful set, even without a change, and after the slot is written, so a
    // handler reads the new value.
    onIntegerSet.Raise(id, value);
}

int32_t AnimationController::GetInteger(std::string_view name) const {
    return GetInteger(StringToHash(name));
}

int32_t AnimationController::GetInteger(int32_t id) const {
    Build();
    const Slot* s = Find(id);
    // Unlike SetInteger, a missing parameter gives no warning and reads as 0.
    return s ? s->value : 0;
}

const AnimationStateInfo* AnimationController::currentState() const {
    const int32_t v = GetInteger(stateParameter);
    // The first match wins. A value no state lists gives null, which the callers below turn into
    // an empty name and no motion.
    for (auto& s : states)
        if (s.value == v) return &s;
    return nullptr;
}

std::string AnimationController::currentStateName() const {
    const AnimationStateInfo* s = currentState();
    return s ? s->name : std::string();
}

AnimationMotion AnimationController::motion() const {
    const AnimationStateInfo* s = currentState();
    return s ? s->motion : AnimationMotion::None;
}

void AnimationController::Update() {
    stateTime_ += Time::deltaTime();
}

void RegisterAnimationController(platform::TypeRegistry& registry) {
    RegisterEnum<AnimationMotion>(registry, "Animation::AnimationMotion",
                                  {{"None", AnimationMotion::None},
                                   {"Walk", AnimationMotion::Walk},
                                   {"Run", AnimationMotion::Run}});
    RegisterRecord<AnimatorParameter>(registry, "Animation::AnimatorParameter")
        .Field("name", &AnimatorParameter::name)
        .Field("defaultValue", &AnimatorParameter::defaultValue)
        .Done();
    // The registered name differs from the C++ type name, so renaming one does not rename the
    // other.
    RegisterRecord<AnimationStateInfo>(registry, "Animation::AnimationState")
        .Field("value", &AnimationStateInfo::value)
        .Field("name", &AnimationStateInfo::name)
        .Field("motion", &AnimationStateInfo::motion)
        .Done();
    RegisterType<AnimationController>(registry, "Animation::AnimationController")
        .Base<Component>()
        .Field("parameters", &AnimationController::parameters)
        .Field("stateParameter", &AnimationController::stateParameter)
        .Field("states", &AnimationController::states)
        .Property("currentStateName", &AnimationController::currentStateName)
        .Done();
}

}  // namespace platform
