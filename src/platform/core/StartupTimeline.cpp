/*
 * Times start-up as a stack of named parts held in one process-wide state. Begin clears that
 * state; Enter and Leave charge the time and page faults since the last switch to the part that
 * was innermost, so nested work is not counted twice. Finish closes the parts still open and fills
 * in the totals that Report prints. The state has no lock, so the calls must come from one thread.
 */
#include "platform/core/StartupTimeline.h"

#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "platform/core/Log.h"

namespace platform {
namespace {

// The fault counts run from the process's start, so a part's share is the difference of two
// samples.
struct Sample {
    uint64_t ns = 0;
    long minor = 0, major = 0;
};

Sample Now() {
    Sample s;
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    s.ns = uint64_t(t.tv_sec) * 1'000'000'000ull + uint64_t(t.tv_nsec);
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    s.minor = u.ru_minflt;
    s.major = u.ru_majflt;
    return s;
}

struct State {
    bool recording = false;
    Sample begin;
    StartupTimeline::Summary summary;
    // The open parts, innermost last, each with when it last resumed.
    std::vector<std::pair<int32_t, Sample>> open;
};

State& S() {
    static State s;
    return s;
}

// An outer part entered at 0 ms, with a nested one from 10 to 30 and left at 50, is charged 10 and
// then 20 ms; the nested part gets 20, and together they make 50.
void Charge(StartupTimeline::Part& part, const Sample& from, const Sample& to) {
    part.milliseconds += double(to.ns - from.ns) / 1e6;
    part.minorFaults += to.minor - from.minor;
    part.majorFaults += to.major - from.major;
}

// Milliseconds from the process's start to now, from /proc's start time
// (clock ticks since boot) and the boot-time clock.
double SinceProcessStartMs() {
    std::ifstream in("/proc/self/stat");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t close = text.rfind(')');  // the command name may hold spaces
    if (close == std::string::npos) return 0;
    // Reading starts after the bracket and its space, at field 3; the loop takes 19 fields and
    // leaves the 22nd next.
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    // Fields from the state (the third) on; the start time is the 22nd.
    for (int i = 3; i < 22 && fields >> field;) ++i;
    unsigned long long ticks = 0;
    if (!(fields >> ticks)) return 0;
    timespec boot{};
    clock_gettime(CLOCK_BOOTTIME, &boot);
    const double nowMs = double(boot.tv_sec) * 1e3 + double(boot.tv_nsec) / 1e6;
    // At 100 ticks a second, 12345 ticks are 123450 ms.
    const double startMs = double(ticks) * 1e3 / double(sysconf(_SC_CLK_TCK));
    return nowMs > startMs ? nowMs - startMs : 0;
}

// The key must include the colon. The file gives kB, so 204800 becomes 200; a missing key gives 0.
double StatusMb(const char* key) {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(key, 0) == 0) return std::strtod(line.c_str() + std::strlen(key), nullptr) / 1024.0;
    return 0;
}

}  // namespace

void StartupTimeline::Begin() {
    State& s = S();
    s = State{};
    s.recording = true;
    s.summary.processStartMs = SinceProcessStartMs();
    // Sampled last, so that reading /proc is not counted in totalMs.
    s.begin = Now();
}

bool StartupTimeline::recording() {
    return S().recording;
}

// Pauses the enclosing part by charging it up to now. A name seen before reuses its entry, so
// repeated parts add up; the index stays valid until the next Begin because entries are only
// appended.
int32_t StartupTimeline::Enter(const char* name) {
    State& s = S();
    const Sample now = Now();
    if (!s.open.empty()) Charge(s.summary.parts[size_t(s.open.back().first)], s.open.back().second, now);
    int32_t index = -1;
    for (size_t i = 0; i < s.summary.parts.size(); ++i)
        if (s.summary.parts[i].name == name) index = int32_t(i);
    if (index < 0) {
        index = int32_t(s.summary.parts.size());
        s.summary.parts.push_back({name});
    }
    ++s.summary.parts[size_t(index)].count;
    s.open.emplace_back(index, now);
    return index;
}

// Only the innermost part can be left. A StartupPart that outlives Finish lands here too and is
// ignored.
void StartupTimeline::Leave(int32_t index) {
    State& s = S();
    if (!s.recording || s.open.empty() || s.open.back().first != index) return;
    const Sample now = Now();
    Charge(s.summary.parts[size_t(index)], s.open.back().second, now);
    s.open.pop_back();
    // The enclosing part resumes now, which keeps the nested time out of it.
    if (!s.open.empty()) s.open.back().second = now;
}

void StartupTimeline::Finish() {
    State& s = S();
    if (!s.recording) return;
    const Sample now = Now();
    while (!s.open.empty()) Leave(s.open.back().first);
    // Cleared only after the loop: Leave does nothing when not recording, so the loop would never
    // end.
    s.recording = false;
    Summary& out = s.summary;
    out.totalMs = double(now.ns - s.begin.ns) / 1e6;
    double tracked = 0;
    for (const Part& p : out.parts) tracked += p.milliseconds;
    out.untrackedMs = out.totalMs - tracked;
    out.minorFaults = now.minor;
    out.majorFaults = now.major;
    out.residentMb = StatusMb("VmRSS:");
    out.peakResidentMb = StatusMb("VmHWM:");
    out.finishedAtNs = now.ns;
}

const StartupTimeline::Summary& StartupTimeline::summary() {
    return S().summary;
}

std::string StartupTimeline::Report() {
    const Summary& s = summary();
    std::string out;
    out += fmt::format("startup: {:<28} {:8.1f} ms\n", "process start to main", s.processStartMs);
    for (const Part& p : s.parts)
        out += fmt::format("startup: {:<28} {:8.1f} ms  {:6} faults{}\n", p.name, p.milliseconds,
                           p.minorFaults + p.majorFaults,
                           p.count > 1 ? fmt::format("  ({} times)", p.count) : "");
    out += fmt::format("startup: {:<28} {:8.1f} ms\n", "other", s.untrackedMs);
    out += fmt::format(
        "startup: first frame drawn {:.1f} ms after main ({:.1f} ms after the process started); "
        "{} minor and {} major page faults; resident {:.0f} MB (peak {:.0f} MB)\n",
        s.totalMs, s.totalMs + s.processStartMs, s.minorFaults, s.majorFaults, s.residentMb,
        s.peakResidentMb);
    out += fmt::format("startup: finished at {} ns\n", s.finishedAtNs);
    return out;
}

}  // namespace platform
