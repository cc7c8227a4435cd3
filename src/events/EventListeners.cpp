/*
 * Connects listener components to event channel assets and registers the listener types. The
 * listener without a value attaches a handler to its channel on activation, remembers that
 * channel, and detaches from the same one on deactivation. The typed listeners are only registered
 * here, each after the base template instance that holds its channel and its event.
 */
#include "events/EventListeners.h"

#include "platform/core/TypeRegistry.h"

namespace ZAROZURIV::Events {

void VoidEventListener::OnActivate() {
    VoidEventChannelSO* c = channel.get();
    if (!c) return;
    // The listener itself is the key that Detach later uses. The callback holds a handle instead
    // of a raw pointer, so a raise that comes after the listener is gone finds null and does
    // nothing.
    c->onEventRaised.Attach(this, [self = platform::Ref<VoidEventListener>(this)] {
        if (auto* s = self.get()) s->HandleOnEventRaised();
    });
    // The channel field can be reassigned while the listener is active, so the one really attached
    // to is kept apart.
    attached_ = channel;
}

// Detaches through attached_, not channel; otherwise a channel swapped in the meantime would keep
// the old callback. A channel that no longer exists, or was never attached, is skipped.
void VoidEventListener::OnDeactivate() {
    if (VoidEventChannelSO* c = attached_.get()) c->onEventRaised.Detach(this);
    attached_.reset();
}

namespace {

template <typename Listener, typename Base>
bool RegisterTypedListener(platform::TypeRegistry& registry, const std::string& baseName,
                           const std::string& listenerName) {
    // The channel and event fields belong to the typed base, so they are registered there and the
    // concrete listener adds nothing.
    platform::RegisterType<Base>(registry, baseName)
        .template Base<BaseEventListener<>>()
        .Abstract()
        .Field("channel", &Base::channel)
        .Field("onEventRaised", &Base::onEventRaised)
        .Done();
    return platform::RegisterType<Listener>(registry, listenerName).template Base<Base>().Done();
}

}  // namespace

void RegisterEventListeners(platform::TypeRegistry& registry) {
    platform::RegisterType<BaseEventListener<>>(registry, "ZAROZURIV::Events::BaseEventListener")
        .Base<platform::Component>()
        .Abstract()
        .Done();
    // Its untyped base registers no fields, so this listener registers its own channel and event.
    platform::RegisterType<VoidEventListener>(registry, "ZAROZURIV::Events::VoidEventListener")
        .Base<BaseEventListener<>>()
        .Field("channel", &VoidEventListener::channel)
        .Field("onEventRaised", &VoidEventListener::onEventRaised)
        .Done();
    RegisterTypedListener<BoolEventListener,
                          BaseEventListener<bool, BoolEventChannelSO, BoolEvent>>(
        registry, "ZAROZURIV::Events::BaseEventListener<bool>",
        "ZAROZURIV::Events::BoolEventListener");
    RegisterTypedListener<IntEventListener,
                          BaseEventListener<int32_t, IntEventChannelSO, IntEvent>>(
        registry, "ZAROZURIV::Events::BaseEventListener<int>",
        "ZAROZURIV::Events::IntEventListener");
    RegisterTypedListener<FloatEventListener,
                          BaseEventListener<float, FloatEventChannelSO, FloatEvent>>(
        registry, "ZAROZURIV::Events::BaseEventListener<float>",
        "ZAROZURIV::Events::FloatEventListener");
    // This class lives in the namespace Event, not Events, and its registered name keeps that
    // spelling while its base's name uses Events.
    RegisterTypedListener<Event::StringEventListener,
                          BaseEventListener<std::string, StringEventChannelSO, StringEvent>>(
        registry, "ZAROZURIV::Events::BaseEventListener<string>",
        "ZAROZURIV::Event::StringEventListener");
}

}  // namespace ZAROZURIV::Events
