#include "events/BrixEvent.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"

namespace ZAROZURIV::Events {

// ---- BrixEvent

void BrixEvent::Register(BrixEventListener* listener) {
    if (!listener) return;
    if (std::find(listeners.begin(), listeners.end(), listener) != listeners.end()) return;
    listeners.emplace_back(listener);
}

void BrixEvent::Deregister(BrixEventListener* listener) {
    if (!listener) return;
    auto it = std::find(listeners.begin(), listeners.end(), listener);
    if (it != listeners.end()) listeners.erase(it);
}

void BrixEvent::Invoke() {
    // Walk down by index with the length read afresh: a response that
    // deregisters its own listener leaves the earlier entries in place, and a
    // listener registered meanwhile lands above the walk.
    for (int32_t i = int32_t(listeners.size()) - 1; i >= 0; --i) {
        if (size_t(i) >= listeners.size()) continue;  // the list shrank by more than one
        if (BrixEventListener* l = listeners[size_t(i)].get()) l->Respond();
    }
}

// ---- BrixEventListener

void BrixEventListener::OnActivate() {
    if (BrixEvent* e = brixEvent.get()) {
        e->Register(this);
        return;
    }
    platform::Log::Error(
        platform::Log::Format("BrixEventListener on '{0}' has no brixEvent to listen to",
                              sceneObject() ? sceneObject()->name() : std::string("?")),
        this);
}

void BrixEventListener::OnDeactivate() {
    if (BrixEvent* e = brixEvent.get()) e->Deregister(this);
}

void BrixEventListener::Respond() {
    response.Invoke();
}

void RegisterBrixEvent(platform::TypeRegistry& registry) {
    platform::RegisterType<BrixEvent>(registry, "ZAROZURIV::Events::BrixEvent")
        .Base<platform::DataAsset>()
        .Field("listeners", &BrixEvent::listeners)
        .Operation("Register", &BrixEvent::Register)
        .Operation("Deregister", &BrixEvent::Deregister)
        .Operation("Invoke", &BrixEvent::Invoke)
        .Done();
    platform::RegisterType<BrixEventListener>(registry, "ZAROZURIV::Events::BrixEventListener")
        .Base<platform::Component>()
        .Field("brixEvent", &BrixEventListener::brixEvent)
        .Field("response", &BrixEventListener::response)
        .Operation("Respond", &BrixEventListener::Respond)
        .Done();
}

}  // namespace ZAROZURIV::Events
