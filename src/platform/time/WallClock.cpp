#include "platform/time/WallClock.h"

#include <ctime>

namespace platform {
namespace {

int64_t g_offset = 0;
std::optional<int64_t> g_fixed;

}  // namespace

int64_t WallClock::Now() {
    const int64_t base = g_fixed ? *g_fixed : int64_t(std::time(nullptr));
    return base + g_offset;
}

int64_t WallClock::LocalDay(std::optional<int64_t> at) {
    const std::time_t t = std::time_t(at ? *at : Now());
    std::tm local{};
    if (!localtime_r(&t, &local)) return int64_t(t) / 86400;
    // Seconds east of UTC, so the day number turns at local midnight.
    const int64_t shifted = int64_t(t) + int64_t(local.tm_gmtoff);
    return shifted >= 0 ? shifted / 86400 : -((-shifted + 86399) / 86400);
}

int64_t WallClock::SecondsToNextLocalDay(std::optional<int64_t> at) {
    const int64_t t = at ? *at : Now();
    const int64_t day = LocalDay(t);
    // Step forward an hour at a time past midnight, then back to it to the second;
    // this stays right across a daylight-saving change.
    int64_t probe = t;
    while (LocalDay(probe) == day) probe += 3600;
    int64_t lo = probe - 3600, hi = probe;
    while (hi - lo > 1) {
        const int64_t mid = lo + (hi - lo) / 2;
        if (LocalDay(mid) == day) lo = mid; else hi = mid;
    }
    return hi - t > 0 ? hi - t : 1;
}

void WallClock::SetOffset(int64_t seconds) { g_offset = seconds; }
int64_t WallClock::Offset() { return g_offset; }
void WallClock::SetFixed(std::optional<int64_t> secondsSinceEpoch) { g_fixed = secondsSinceEpoch; }
void WallClock::Reset() {
    g_offset = 0;
    g_fixed.reset();
}

}  // namespace platform
