// Event channels: data assets that carry a value from whoever raises them to
// every listener attached at that moment, across scenes. BaseEventChannelSO<>
// is the root of every channel; BaseEventChannelSO<T> adds the stored value.
#pragma once

#include <cstdint>

#include "platform/content/DataAsset.h"
#include "platform/core/Callback.h"

namespace ZAROZURIV::Events {

template <typename... T>
class BaseEventChannelSO;

template <>
class BaseEventChannelSO<> : public platform::DataAsset {
public:
    virtual void RaiseEvent() = 0;
};

template <typename T>
class BaseEventChannelSO<T> : public BaseEventChannelSO<> {
public:
    // The value last raised; the authored value until the first raise.
    T value{};
    platform::Callback<T> onEventRaised;

    // Stores the value first, so a later RaiseEvent() sends it again.
    void RaiseEvent(T newValue) {
        value = std::move(newValue);
        RaiseEvent();
    }
    // The functions attached when the raise starts get the stored value.
    void RaiseEvent() override { onEventRaised.Raise(value); }
};

}  // namespace ZAROZURIV::Events
