/*
 * Reads and writes go through T() to the clock set last, or to a default one while none is set.
 */
#include "platform/time/Time.h"

namespace platform {
namespace {
TimeState* g_clock = nullptr;

TimeState& T() {
    static TimeState idle;  // when no engine runs (static helpers in tests)
    return g_clock ? *g_clock : idle;
}
}  // namespace

// Only the pointer is kept, so the clock must stay alive until another or null is set.
void Time::UseClock(TimeState* clock) { g_clock = clock; }
TimeState* Time::clock() { return g_clock; }

float Time::deltaTime() { return T().deltaTime; }
float Time::unscaledDeltaTime() { return T().unscaledDeltaTime; }
float Time::timeScale() { return T().timeScale; }
// Negative scales become 0.
void Time::timeScale(float s) { T().timeScale = s < 0 ? 0 : s; }
float Time::fixedDeltaTime() { return T().fixedDeltaTime; }
double Time::time() { return T().time; }
double Time::realtimeSinceStartup() { return T().realtimeSinceStartup; }
int64_t Time::frameCount() { return T().frameCount; }

}  // namespace platform
