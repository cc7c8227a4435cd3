// AdWorker: the thread a simulated ad network answers on. The main thread
// schedules jobs at times of the engine's real clock and publishes that clock
// each frame; the worker runs every job whose time has come, in time order,
// and hands what the game must hear to the main thread's queue.
//
// Jobs touch only what they captured and the worker's own state; the main
// thread's side of a network is changed only by the work handed back. A job
// waits at least for the next publication of the clock after it was
// scheduled, so that with Settle() (headless runs and tests wait until every
// due job has answered) a result always arrives at the start of the frame
// after the first frame that reached its time, wherever it was asked for.
// Depends on: core/MainThreadQueue.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <thread>

#include "platform/core/MainThreadQueue.h"

namespace platform {

class AdWorker {
  public:
    using Job = std::function<void()>;

    explicit AdWorker(MainThreadQueue& mainThread);
    // Stops the thread; jobs not yet run are dropped.
    ~AdWorker();
    AdWorker(const AdWorker&) = delete;
    AdWorker& operator=(const AdWorker&) = delete;

    // Any thread: run `job` on the worker once the clock reaches `due`.
    void At(double due, Job job);
    // Main thread: the clock has reached `now`.
    void AdvanceTo(double now);
    double now() const;
    // Main thread: returns once no job due by the published clock waits or runs.
    void Settle();
    // Worker: hands work to the main thread (it runs at the next frame's start).
    void ToMainThread(std::function<void()> work) { mainThread_.Post(std::move(work)); }
    // Before each job the worker pauses up to this long, as a busy network
    // would (stress tests; 0 by default).
    void jitter(int32_t maxMicroseconds);

  private:
    struct Entry {
        uint64_t scheduledIn;  // the clock's publication when it was scheduled
        Job job;
    };
    void Run();
    // The first job that may run now, or end().
    std::multimap<double, Entry>::iterator DueLocked();

    MainThreadQueue& mainThread_;
    mutable std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::multimap<double, Entry> jobs_;  // equal times keep their order
    double now_ = 0;
    uint64_t publication_ = 0;
    bool running_ = false;
    bool stop_ = false;
    int32_t jitter_ = 0;
    std::thread thread_;
};

}  // namespace platform
