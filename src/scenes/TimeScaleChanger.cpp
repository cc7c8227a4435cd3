/*
 * Sets the game's speed from a scene control and pauses the audio listener in the same call.
 */
#include "scenes/TimeScaleChanger.h"

#include <algorithm>
#include <limits>

#include "platform/audio/AudioSystem.h"
#include "platform/core/TypeRegistry.h"
#include "platform/time/Time.h"

namespace ZAROZURIV::Utils::MiniComponents::Misc {

void TimeScaleChanger::SetTimeScale(float value) {
    // Not a number counts as a stop.
    const float v = value > 0 ? std::min(value, 1.0f) : 0.0f;
    platform::Time::timeScale(v);
    // v is never negative here and denorm_min is the smallest positive float, so this holds only
    // at 0; a speed of 0.001 keeps its sound.
    platform::AudioListener::pause(v < std::numeric_limits<float>::denorm_min());
}

void RegisterTimeScaleChanger(platform::TypeRegistry& registry) {
    platform::RegisterType<TimeScaleChanger>(
        registry, "ZAROZURIV::Utils::MiniComponents::Misc::TimeScaleChanger")
        .Base<platform::Component>()
        .Operation("SetTimeScale", &TimeScaleChanger::SetTimeScale)
        .Done();
}

}  // namespace ZAROZURIV::Utils::MiniComponents::Misc
