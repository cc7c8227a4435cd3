/*
 * Ties a listener component to a channel without a value for as long as the component is active,
 * and registers the listener types. OnActivate attaches a callback to the channel's event, the
 * callback passes each raise to HandleOnEventRaised, and that invokes the listener's own bindable
 * event. OnDeactivate undoes the attachment.
 */
#include "events/EventListeners.h"

#include "platform/core/TypeRegistry.h"

namespace ZAROZURIV::Events {

// Without a channel nothing is attached and attached_ is not set, so the matching OnDeactivate has
// nothing to detach.
void VoidEventListener::OnActivate() {
    VoidEventChannelSO* c = channel.get();
    if (!c) return;
    // The pointer is the key that Detach uses later. The callback holds a Ref instead of the bare
    // pointer and tests it, so a raise that finds the listener gone does nothing.
    c->onEventRaised.Attach(this, [self = platform::Ref<VoidEventListener>(this)] {
        if (auto* s = self.get()) s->HandleOnEventRaised();
    });
    attached_ = channel;
}

// The channel may itself be gone by now, hence the test before detaching.
void VoidEventListener::OnDeactivate() {
    if (VoidEventChannelSO* c = attached_.get()) c->onEventRaised.Detach(this);
    attached_.reset();
}

namespace {

// Base is registered before Listener, which names it as its base.
template <typename Listener, typename Base>
bool RegisterTypedListener(const std::string& baseName, const std::string& listenerName) {
    platform::RegisterType<Base>(baseName)
        .template Base<BaseEventListener<>>()
        .Abstract()
        .Field("channel", &Base::channel)
        .Field("onEventRaised", &Base::onEventRaised)
        .Done();
    return platform::RegisterType<Listener>(listenerName).template Base<Base>().Done();
}

const bool registered = [] {
    platform::RegisterType<BaseEventListener<>>("ZAROZURIV::Events::BaseEventListener")
        .Base<platform::Component>()
        .Abstract()
        .Done();
    platform::RegisterType<VoidEventListener>("ZAROZURIV::Events::VoidEventListener")
        .Base<BaseEventListener<>>()
        .Field("channel", &VoidEventListener::channel)
        .Field("onEventRaised", &VoidEventListener::onEventRaised)
        .Done();
    RegisterTypedListener<BoolEventListener,
                          BaseEventListener<bool, BoolEventChannelSO, BoolEvent>>(
        "ZAROZURIV::Events::BaseEventListener<bool>", "ZAROZURIV::Events::BoolEventListener");
    RegisterTypedListener<IntEventListener,
                          BaseEventListener<int32_t, IntEventChannelSO, IntEvent>>(
        "ZAROZURIV::Events::BaseEventListener<int>", "ZAROZURIV::Events::IntEventListener");
    RegisterTypedListener<FloatEventListener,
                          BaseEventListener<float, FloatEventChannelSO, FloatEvent>>(
        "ZAROZURIV::Events::BaseEventListener<float>", "ZAROZURIV::Events::FloatEventListener");
    // This listener's registered name says Event, not Events, matching the namespace its class is
    // declared in.
    RegisterTypedListener<Event::StringEventListener,
                          BaseEventListener<std::string, StringEventChannelSO, StringEvent>>(
        "ZAROZURIV::Events::BaseEventListener<string>", "ZAROZURIV::Event::StringEventListener");
    return true;
}();

}  // namespace
}  // namespace ZAROZURIV::Events
