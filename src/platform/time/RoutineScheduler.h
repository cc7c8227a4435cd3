// RoutineScheduler: owns started routines and resumes them at their moments of
// the frame. Steady state allocates nothing: wait lists keep their capacity.
#pragma once

#include <coroutine>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/time/Routine.h"

namespace platform {

struct AsyncOperation;

// What a routine runs on (a component): the scheduler keeps the handles of
// the routines each owner has running, so they all stop with it.
class RoutineOwner {
private:
    friend class RoutineScheduler;
    std::vector<RoutineHandle> routines_;
};

class RoutineScheduler {
public:
    RoutineScheduler();
    ~RoutineScheduler();

    // Takes ownership and runs the routine at once until its first wait.
    RoutineHandle Start(Routine routine, RoutineOwner* owner);
    // Ends a routine; safe from inside the routine itself (it ends at its next wait).
    void Stop(RoutineHandle h);
    void StopAll(RoutineOwner* owner);
    bool IsRunning(RoutineHandle h) const;
    size_t activeCount() const { return active_; }

    // Moments of the frame.
    void ResumeFrame();  // next frame, seconds, loads
    void ResumeEndOfFrame();

    // Called by the waits.
    void WaitTimed(Routine::Handle h, double seconds, bool real);
    void WaitNextFrame(Routine::Handle h);
    void WaitEndOfFrame(Routine::Handle h);
    void WaitLoad(Routine::Handle h, std::shared_ptr<AsyncOperation> load);
    void Finished(RoutineHandle root);

    double scaledTime() const { return scaledTime_; }
    double realTime() const { return realTime_; }
    void SetTimes(double scaled, double real, int64_t frame) {
        scaledTime_ = scaled;
        realTime_ = real;
        frame_ = frame;
    }

private:
    struct Slot {
        Routine::Handle frame;
        RoutineOwner* owner = nullptr;
        uint32_t generation = 1;
        int running = 0;
        bool inUse = false;
        bool finished = false;
        bool stopped = false;
    };
    struct Waiting {
        std::coroutine_handle<> handle;
        RoutineHandle root;
        double due = 0;
        bool real = false;
        std::shared_ptr<AsyncOperation> load;
        int64_t madeInFrame = 0;
    };

    bool Live(RoutineHandle h) const;
    void Resume(const Waiting& w);
    void Release(uint32_t slot);
    void ReleaseIfDone(uint32_t slot);
    static void RunList(RoutineScheduler& s, std::vector<Waiting>& list, std::vector<Waiting>& work);

    std::vector<Slot> slots_;
    std::vector<uint32_t> free_;
    std::vector<Waiting> nextFrame_, nextFrameWork_;
    std::vector<Waiting> endOfFrame_, endOfFrameWork_;
    std::vector<Waiting> timed_;
    std::vector<Waiting> loads_;
    size_t active_ = 0;
    double scaledTime_ = 0, realTime_ = 0;
    int64_t frame_ = 0;
};

}  // namespace platform
