// Time: the frame's clock. Scaled delta = unscaled delta x time scale; real
// time since start-up advances by the unscaled delta. In tests and headless
// runs the clock is virtual: Engine::Step(dt) advances exactly dt seconds.
#pragma once

#include <cstdint>

namespace platform {

struct TimeState {
    float deltaTime = 0;          // scaled seconds since the previous frame
    float unscaledDeltaTime = 0;  // real seconds since the previous frame
    float timeScale = 1;
    float fixedDeltaTime = 0.02f;
    double time = 0;                  // scaled seconds since start-up
    double realtimeSinceStartup = 0;  // real seconds since start-up
    int64_t frameCount = 0;
    double fixedAccumulator = 0;
};

// Static access to the current engine's clock, for game code.
class Time {
public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static float timeScale();
    static void timeScale(float scale);
    static float fixedDeltaTime();
    static double time();
    static double realtimeSinceStartup();
    static int64_t frameCount();

    // The clock these read: the running engine's (it sets its own while it
    // is current); none reads a clock that stands at zero.
    static void UseClock(TimeState* clock);
    static TimeState* clock();
};

}  // namespace platform
