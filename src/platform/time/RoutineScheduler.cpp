/*
 * Runs coroutines as routines: a started one takes a slot that owns its frame, and each wait
 * stores the suspended handle in a list that ResumeFrame or ResumeEndOfFrame later hands back to
 * Resume. A child awaited by another routine shares the root's slot, so stopping and finishing are
 * decided per root. SetTimes has to give the new times and frame number before ResumeFrame,
 * because waits stamped with the current frame are held back. A slot is released only when no
 * resume of it is on the stack.
 */
#include "platform/time/RoutineScheduler.h"

#include <exception>

#include "platform/core/Log.h"
#include "platform/time/AsyncOperation.h"

namespace platform {

// ---- Routine and its waits ------------------------------------------------

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    auto& p = h.promise();
    p.finished = true;
    // A child hands control straight to its awaiting parent; only a root, which has no
    // continuation, marks its slot finished. The frame stays suspended here until its owner
    // destroys it.
    if (p.continuation) return p.continuation;
    if (p.scheduler) p.scheduler->Finished(p.root);
    return std::noop_coroutine();
}

// On return the coroutine goes on to its final suspend, so a parent awaiting it resumes as if the
// child had returned normally.
void Routine::promise_type::unhandled_exception() {
    // Game code raises no errors; an escaping exception is a bug worth a log line,
    // not a crash of the frame loop.
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(Log::Format("Routine ended by an exception: {0}", e.what()));
    } catch (...) {
        Log::Error("Routine ended by an exception");
    }
}

void WaitSeconds::await_suspend(Routine::Handle h) const {
    h.promise().scheduler->WaitTimed(h, seconds, false);
}
void WaitRealSeconds::await_suspend(Routine::Handle h) const {
    h.promise().scheduler->WaitTimed(h, seconds, true);
}
void NextFrame::await_suspend(Routine::Handle h) const { h.promise().scheduler->WaitNextFrame(h); }
void EndOfFrame::await_suspend(Routine::Handle h) const {
    h.promise().scheduler->WaitEndOfFrame(h);
}
// A null or finished operation does not suspend at all, so the routine goes on in the same frame.
bool WaitUntilDone::await_ready() const noexcept { return !load || load->done; }
void WaitUntilDone::await_suspend(Routine::Handle h) const {
    h.promise().scheduler->WaitLoad(h, load);
}

// ---- Scheduler --------------------------------------------------------------

RoutineScheduler::RoutineScheduler() {
    slots_.emplace_back();  // slot 0 means "no routine"
    nextFrame_.reserve(64);
    nextFrameWork_.reserve(64);
}

RoutineScheduler::~RoutineScheduler() {
    for (uint32_t i = 1; i < slots_.size(); ++i)
        if (slots_[i].inUse && slots_[i].frame) slots_[i].frame.destroy();
}

RoutineHandle RoutineScheduler::Start(Routine routine, RoutineOwner* owner) {
    if (!routine.valid()) return {};
    uint32_t slot;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
    } else {
        slot = uint32_t(slots_.size());
        slots_.emplace_back();
    }
    Slot& s = slots_[slot];
    s.frame = routine.release();
    s.owner = owner;
    s.inUse = true;
    s.finished = false;
    s.stopped = false;
    s.running = 0;
    const RoutineHandle h{slot, s.generation};
    auto& p = s.frame.promise();
    p.scheduler = this;
    p.root = h;
    ++active_;
    // The handle is listed before the first run, because a routine that never waits is released
    // inside Resume, and Release must find it in the list to remove it.
    if (owner) owner->routines_.push_back(h);
    Resume(Waiting{s.frame, h, 0, false, nullptr});
    return h;  // stays harmless to stop after the routine ended
}

// Release raises the slot's generation, so a handle {1, 1} kept after its routine ended does not
// match the slot's next tenant, {1, 2}.
bool RoutineScheduler::Live(RoutineHandle h) const {
    return h.slot != 0 && h.slot < slots_.size() && slots_[h.slot].inUse &&
           slots_[h.slot].generation == h.generation;
}

bool RoutineScheduler::IsRunning(RoutineHandle h) const {
    return Live(h) && !slots_[h.slot].finished && !slots_[h.slot].stopped;
}

void RoutineScheduler::Stop(RoutineHandle h) {
    if (!Live(h)) return;
    Slot& s = slots_[h.slot];
    s.stopped = true;
    // While the routine is running this does nothing, and Resume releases the slot once control
    // comes back.
    ReleaseIfDone(h.slot);
}

void RoutineScheduler::StopAll(RoutineOwner* owner) {
    if (!owner) return;
    // Stop() may run destructors of routine frames, which must not touch the list.
    auto list = std::move(owner->routines_);
    owner->routines_.clear();
    for (auto h : list) Stop(h);
}

void RoutineScheduler::Finished(RoutineHandle root) {
    if (!Live(root)) return;
    slots_[root.slot].finished = true;
    // Released by the resume that is on the stack right now.
}

void RoutineScheduler::ReleaseIfDone(uint32_t slot) {
    Slot& s = slots_[slot];
    if (s.running == 0 && (s.finished || s.stopped)) Release(slot);
}

void RoutineScheduler::Release(uint32_t slot) {
    Slot& s = slots_[slot];
    // What is needed later is copied and the slot freed before the frame is destroyed, since
    // destructors in the frame may start or stop routines and so reuse this slot or move slots_.
    Routine::Handle frame = s.frame;
    RoutineOwner* owner = s.owner;
    const RoutineHandle h{slot, s.generation};
    s.frame = nullptr;
    s.owner = nullptr;
    s.inUse = false;
    ++s.generation;
    free_.push_back(slot);
    --active_;
    if (owner) {
        auto& list = owner->routines_;
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i] == h) {
                list[i] = list.back();
                list.pop_back();
                break;
            }
    }
    if (frame) frame.destroy();
}

void RoutineScheduler::Resume(const Waiting& w) {
    if (!Live(w.root)) return;
    const uint32_t slot = w.root.slot;
    if (slots_[slot].stopped) {
        ReleaseIfDone(slot);
        return;
    }
    ++slots_[slot].running;
    w.handle.resume();
    // The slot is looked up again by index, as the routine may have started others and made slots_
    // reallocate.
    --slots_[slot].running;
    ReleaseIfDone(slot);
}

void RoutineScheduler::WaitTimed(Routine::Handle h, double seconds, bool real) {
    const double now = real ? realTime_ : scaledTime_;
    timed_.push_back(Waiting{h, h.promise().root, now + double(seconds), real, nullptr, frame_});
}
void RoutineScheduler::WaitNextFrame(Routine::Handle h) {
    nextFrame_.push_back(Waiting{h, h.promise().root, 0, false, nullptr, frame_});
}
void RoutineScheduler::WaitEndOfFrame(Routine::Handle h) {
    // No frame stamp here: a wait made earlier in a frame ends at the next ResumeEndOfFrame, even
    // in that same frame.
    endOfFrame_.push_back(Waiting{h, h.promise().root, 0, false, nullptr});
}
void RoutineScheduler::WaitLoad(Routine::Handle h, std::shared_ptr<AsyncOperation> load) {
    loads_.push_back(Waiting{h, h.promise().root, 0, false, std::move(load), frame_});
}

void RoutineScheduler::RunList(RoutineScheduler& s, std::vector<Waiting>& list,
                               std::vector<Waiting>& work) {
    // Waits made while the list runs belong to the next round.
    work.swap(list);
    for (size_t i = 0; i < work.size(); ++i) s.Resume(work[i]);
    work.clear();
}

void RoutineScheduler::ResumeFrame() {
    // Next-frame waits made earlier in this very frame (in Update) wait on.
    nextFrameWork_.swap(nextFrame_);
    for (size_t i = 0; i < nextFrameWork_.size(); ++i) {
        const Waiting& w = nextFrameWork_[i];
        if (w.madeInFrame < frame_)
            Resume(w);
        else
            nextFrame_.push_back(w);
    }
    nextFrameWork_.clear();

    // A wait is first checked in the frame after the one that made it, so even a
    // zero-second wait lasts a frame. Waits made while this runs are appended
    // and not visited (n is fixed).
    constexpr double kSlack = 1e-6;  // float deltas summed in double
    size_t keep = 0;
    // n also counts waits the next-frame pass has just made; their frame stamp keeps them from
    // resuming now.
    size_t n = timed_.size();
    for (size_t i = 0; i < n; ++i) {
        // Copied, because Resume can append to timed_ and move its storage.
        Waiting w = timed_[i];
        if (!Live(w.root)) continue;
        const double now = w.real ? realTime_ : scaledTime_;
        if (w.madeInFrame < frame_ && now + kSlack >= w.due)
            Resume(w);
        else
            timed_[keep++] = w;
    }
    // With three waits of which the second was due, keep is 2 and n is 3: one stale place goes,
    // and waits appended during the loop close up behind the kept ones.
    timed_.erase(timed_.begin() + ptrdiff_t(keep), timed_.begin() + ptrdiff_t(n));

    keep = 0;
    n = loads_.size();
    for (size_t i = 0; i < n; ++i) {
        Waiting w = std::move(loads_[i]);
        if (!Live(w.root)) continue;
        if (w.madeInFrame < frame_ && (!w.load || w.load->done))
            Resume(w);
        else
            loads_[keep++] = std::move(w);
    }
    loads_.erase(loads_.begin() + ptrdiff_t(keep), loads_.begin() + ptrdiff_t(n));
}

void RoutineScheduler::ResumeEndOfFrame() { RunList(*this, endOfFrame_, endOfFrameWork_); }

}  // namespace platform
