// The bindable event kinds the event toolkit passes around: one per value
// type, each nothing more than the engine's BindableEvent of that type.
#pragma once

#include <cstdint>
#include <string>

#include "platform/core/BindableEvent.h"
#include "platform/core/Math.h"
#include "platform/scene/SceneObject.h"

namespace ZAROZURIV::Events {

using BoolEvent = platform::BindableEvent<bool>;
using IntEvent = platform::BindableEvent<int32_t>;
using FloatEvent = platform::BindableEvent<float>;
using StringEvent = platform::BindableEvent<std::string>;
// Carries a handle, so a wired call never sees a dangling object.
using SceneObjectEvent = platform::BindableEvent<platform::Ref<platform::SceneObject>>;
using PositionEvent = platform::BindableEvent<platform::Vector3>;

}  // namespace ZAROZURIV::Events
