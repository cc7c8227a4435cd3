/*
 * Forwards each static call to the clock of whichever engine is current at that moment, or to one
 * shared idle state when there is none, so reads work without an engine.
 */
#include "platform/time/Time.h"

#include "platform/scene/Engine.h"

namespace platform {
namespace {
TimeState& T() {
    static TimeState idle;  // when no engine runs (static helpers in tests)
    Engine* e = Engine::Current();
    return e ? e->time() : idle;
}
}  // namespace

float Time::deltaTime() { return T().deltaTime; }
float Time::unscaledDeltaTime() { return T().unscaledDeltaTime; }
float Time::timeScale() { return T().timeScale; }
// Negative scales are stored as 0, so -0.5 stops scaled time instead of reversing it.
void Time::timeScale(float s) { T().timeScale = s < 0 ? 0 : s; }
float Time::fixedDeltaTime() { return T().fixedDeltaTime; }
double Time::time() { return T().time; }
double Time::realtimeSinceStartup() { return T().realtimeSinceStartup; }
int64_t Time::frameCount() { return T().frameCount; }

}  // namespace platform
