/*
 * Describes the event channel assets to the type registry. An untyped abstract base comes first,
 * then the channel without a value, then for each value type a typed abstract base followed by its
 * concrete channel. The typed pairs share one helper template, so they all offer the same field
 * and operations.
 */
#include "events/EventChannels.h"

#include "platform/core/TypeRegistry.h"

namespace ZAROZURIV::Events {
namespace {

// The typed base for value type T (abstract), then its channel kind.
template <typename T, typename Channel>
bool RegisterTypedChannel(platform::TypeRegistry& registry, const std::string& valueName,
                          const std::string& channelName) {
    using Base = BaseEventChannelSO<T>;
    // The value type's name becomes part of the registered name, as in BaseEventChannelSO<int>.
    // RaiseEvent is overloaded, so each cast picks one form: without an argument, or with the
    // value to send.
    platform::RegisterType<Base>(registry,
                                 "ZAROZURIV::Events::BaseEventChannelSO<" + valueName + ">")
        .template Base<BaseEventChannelSO<>>()
        .Abstract()
        .Field("value", &Base::value)
        .Operation("RaiseEvent", static_cast<void (Base::*)()>(&Base::RaiseEvent))
        .Operation("RaiseEvent", static_cast<void (Base::*)(T)>(&Base::RaiseEvent))
        .Done();
    // The concrete channel adds no members of its own, so naming its base is enough.
    return platform::RegisterType<Channel>(registry, "ZAROZURIV::Events::" + channelName)
        .template Base<Base>()
        .Done();
}

}  // namespace

void RegisterEventChannels(platform::TypeRegistry& registry) {
    platform::RegisterType<BaseEventChannelSO<>>(registry, "ZAROZURIV::Events::BaseEventChannelSO")
        .Base<platform::DataAsset>()
        .Abstract()
        .Operation("RaiseEvent", &BaseEventChannelSO<>::RaiseEvent)
        .Done();
    // Derives straight from the untyped base and has no value, so it is registered by hand and not
    // through the helper.
    platform::RegisterType<VoidEventChannelSO>(registry, "ZAROZURIV::Events::VoidEventChannelSO")
        .Base<BaseEventChannelSO<>>()
        .Operation("RaiseEvent", &VoidEventChannelSO::RaiseEvent)
        .Done();
    RegisterTypedChannel<bool, BoolEventChannelSO>(registry, "bool", "BoolEventChannelSO");
    RegisterTypedChannel<int32_t, IntEventChannelSO>(registry, "int", "IntEventChannelSO");
    RegisterTypedChannel<float, FloatEventChannelSO>(registry, "float", "FloatEventChannelSO");
    RegisterTypedChannel<std::string, StringEventChannelSO>(registry, "string",
                                                            "StringEventChannelSO");
}

}  // namespace ZAROZURIV::Events
