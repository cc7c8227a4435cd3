// WallClock: the calendar time outside the game, for anything that follows
// real days and hours while the game is closed (daily limits, needs that
// grow over time, streaks). Frame timing never uses it; that is Time's job.
//
// Game code reads Now() (seconds since 1970, UTC) and LocalDay() (the number
// of the local calendar day). Tests and scenarios move it with SetOffset()
// or pin it with SetFixed(); the game's --clock-offset option sets the offset
// at start-up, so a restart "a day later" is a command line, not a wait.
// Code that stores a time stamp must not trust it to be in the past: the
// player's clock can be set back.
#pragma once

#include <cstdint>
#include <optional>

namespace platform {

class WallClock {
public:
    // Seconds since 1970-01-01 UTC: the system clock, plus the offset, or the fixed time.
    static int64_t Now();
    // Days since 1970-01-01 in the local time zone for the given time (Now() by default),
    // so a day changes at local midnight as a player expects.
    static int64_t LocalDay(std::optional<int64_t> at = std::nullopt);
    // Seconds from the given time until the next local midnight (at least 1).
    static int64_t SecondsToNextLocalDay(std::optional<int64_t> at = std::nullopt);

    static void SetOffset(int64_t seconds);
    static int64_t Offset();
    // A fixed time (the offset still applies on top); nullopt returns to the system clock.
    static void SetFixed(std::optional<int64_t> secondsSinceEpoch);
    // Back to the system clock with no offset (tests call this in their tear-down).
    static void Reset();
};

}  // namespace platform
