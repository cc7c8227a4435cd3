// The channel kinds: no value, bool, int, float and string.
#pragma once

#include <cstdint>
#include <string>

#include "events/BaseEventChannelSO.h"

namespace ZAROZURIV::Events {

class VoidEventChannelSO : public BaseEventChannelSO<> {
public:
    platform::Callback<> onEventRaised;

    void RaiseEvent() override { onEventRaised.Raise(); }
};

class BoolEventChannelSO : public BaseEventChannelSO<bool> {};
class IntEventChannelSO : public BaseEventChannelSO<int32_t> {};
class FloatEventChannelSO : public BaseEventChannelSO<float> {};
class StringEventChannelSO : public BaseEventChannelSO<std::string> {};

}  // namespace ZAROZURIV::Events
