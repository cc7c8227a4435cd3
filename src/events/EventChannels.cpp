/*
 * Registers the event channel types with the engine's type registry during static initialisation.
 * The untyped base goes in first, then the channel without a value, then for each value type an
 * abstract typed base followed by its concrete channel. In this order a type is registered after
 * the one it names as its base.
 */
#include "events/EventChannels.h"

#include "platform/core/TypeRegistry.h"

namespace ZAROZURIV::Events {
namespace {

// The typed base for value type T (abstract), then its channel kind.
template <typename T, typename Channel>
bool RegisterTypedChannel(const std::string& valueName, const std::string& channelName) {
    using Base = BaseEventChannelSO<T>;
    // For T = int32_t and valueName "int" the registered name ends in "BaseEventChannelSO<int>".
    // Both RaiseEvent overloads share one operation name, and the casts choose between them by
    // signature.
    platform::RegisterType<Base>("ZAROZURIV::Events::BaseEventChannelSO<" + valueName + ">")
        .template Base<BaseEventChannelSO<>>()
        .Abstract()
        .Field("value", &Base::value)
        .Operation("RaiseEvent", static_cast<void (Base::*)()>(&Base::RaiseEvent))
        .Operation("RaiseEvent", static_cast<void (Base::*)(T)>(&Base::RaiseEvent))
        .Done();
    return platform::RegisterType<Channel>("ZAROZURIV::Events::" + channelName)
        .template Base<Base>()
        .Done();
}

const bool registered = [] {
    platform::RegisterType<BaseEventChannelSO<>>("ZAROZURIV::Events::BaseEventChannelSO")
        .Base<platform::DataAsset>()
        .Abstract()
        .Operation("RaiseEvent", &BaseEventChannelSO<>::RaiseEvent)
        .Done();
    platform::RegisterType<VoidEventChannelSO>("ZAROZURIV::Events::VoidEventChannelSO")
        .Base<BaseEventChannelSO<>>()
        .Operation("RaiseEvent", &VoidEventChannelSO::RaiseEvent)
        .Done();
    RegisterTypedChannel<bool, BoolEventChannelSO>("bool", "BoolEventChannelSO");
    RegisterTypedChannel<int32_t, IntEventChannelSO>("int", "IntEventChannelSO");
    RegisterTypedChannel<float, FloatEventChannelSO>("float", "FloatEventChannelSO");
    RegisterTypedChannel<std::string, StringEventChannelSO>("string", "StringEventChannelSO");
    return true;
}();

}  // namespace
}  // namespace ZAROZURIV::Events
