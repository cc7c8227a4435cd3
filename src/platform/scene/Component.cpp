/*
 * Passes a component's requests on to the running engine, which keeps the routines and timers and
 * decides when the component is active. Stopping and cancelling do nothing when no engine is
 * current, while starting work goes through Engine::Get(), which aborts without one. The end of
 * the file describes Component to the type registry.
 */
#include "platform/scene/Component.h"

#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"
#include "platform/scene/Engine.h"

namespace platform {

Component::~Component() = default;

void Component::enabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // Before the owner is live only the flag changes; RefreshComponent() reads it when the object
    // goes live.
    if (owner_ && owner_->live())
        if (Engine* e = Engine::Current()) e->RefreshComponent(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    // The engine sets activated_ just before OnActivate(), so a routine can start there but not
    // yet in OnCreate().
    if (!activated_) {
        Log::Error(Log::Format("Routine couldn't be started because the object '{0}' is inactive!",
                               owner_ ? owner_->name() : std::string("?")),
                   this);
        return {};
    }
    return Engine::Get().routines().Start(std::move(routine), this);
}

void Component::StopRoutine(RoutineHandle handle) {
    if (Engine* e = Engine::Current()) e->routines().Stop(handle);
}

void Component::StopAllRoutines() {
    if (Engine* e = Engine::Current()) e->routines().StopAll(this);
}

void Component::Invoke(const std::string& op, float delay) {
    Engine::Get().AddTimer(this, op, delay, 0, false);
}

void Component::InvokeRepeating(const std::string& op, float first, float period) {
    Engine::Get().AddTimer(this, op, first, period, true);
}

void Component::CancelInvoke() {
    if (Engine* e = Engine::Current()) e->CancelTimers(this, nullptr);
}

void Component::CancelInvoke(const std::string& op) {
    if (Engine* e = Engine::Current()) e->CancelTimers(this, &op);
}

bool Component::IsInvoking(const std::string& op) const {
    Engine* e = Engine::Current();
    return e && e->HasTimer(this, op);
}

const std::string& Component::tag() const {
    // Gives the returned reference something lasting to point to when there is no owner.
    static const std::string none;
    return owner_ ? owner_->tag() : none;
}

}  // namespace platform

namespace platform {
void RegisterComponent(platform::TypeRegistry& registry) {
    RegisterType<Component>(registry, "platform::Component")
        .Abstract()
        .Property("enabled", &Component::enabled)
        .Property("isActiveAndEnabled", &Component::isActiveAndEnabled)
        .Operation("enabled", &Component::enabled)
        .Done();
}
}  // namespace platform
