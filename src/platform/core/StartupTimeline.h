// StartupTimeline: where the time from process start to the first drawn
// frame goes. Code that does start-up work wraps it in a StartupPart
// ("shader programs", "sounds"...); parts nest, and a nested part's time is
// taken out of the part around it, so the parts add up to the whole. The
// game finishes the timeline once its first frame is drawn (horsegame
// --startup-report prints it); after that parts cost one flag test.
//
//   { platform::StartupPart part("textures"); ...decode and upload... }
//   platform::StartupTimeline::Finish();   // after the first frame
//   std::fputs(platform::StartupTimeline::Report().c_str(), stderr);
//
// Used from the main thread only (work on other threads is not a part).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

class StartupTimeline {
  public:
    struct Part {
        std::string name;
        double milliseconds = 0;  // exclusive of the parts nested in it
        long minorFaults = 0;     // page faults while it ran, likewise
        long majorFaults = 0;
        int32_t count = 0;  // times it was entered
    };
    struct Summary {
        double processStartMs = 0;  // process start, as ms before Begin() (from /proc, 10 ms steps)
        double totalMs = 0;         // Begin() to Finish()
        double untrackedMs = 0;     // time in no part
        long minorFaults = 0, majorFaults = 0;  // the process's, at Finish()
        double residentMb = 0, peakResidentMb = 0;
        uint64_t finishedAtNs = 0;  // CLOCK_MONOTONIC at Finish(), for a launcher's own clock
        std::vector<Part> parts;    // in the order first entered
    };

    // Starts the timeline (main calls it first thing); parts before it are not kept.
    static void Begin();
    static bool recording();
    static void Finish();
    static const Summary& summary();
    // A table of the parts, one a line, then the whole and the page faults.
    static std::string Report();

    // For StartupPart.
    static int32_t Enter(const char* name);
    static void Leave(int32_t index);
};

class StartupPart {
  public:
    explicit StartupPart(const char* name)
        : index_(StartupTimeline::recording() ? StartupTimeline::Enter(name) : -1) {}
    ~StartupPart() {
        if (index_ >= 0) StartupTimeline::Leave(index_);
    }
    StartupPart(const StartupPart&) = delete;
    StartupPart& operator=(const StartupPart&) = delete;

  private:
    int32_t index_;
};

}  // namespace platform
