// FramePacer: keeps the driver from running far ahead of the GPU. Without a
// swap to stall on (headless runs, and some drivers even with one), Mesa's
// software rasteriser accepts frame after frame and holds every queued
// frame's commands and uploads in memory; a show scene then grows to
// gigabytes and stalls when the queue finally drains.
//
// The surface calls EndFrame() once all of a frame's GL work is submitted.
// It fences the frame and, when more than maxInFlight frames are unfinished,
// waits for the oldest. With the default of one, frame N starts once frame
// N-2 is done while frame N-1 may still be drawing: the bound a
// double-buffered swap gives, and the overlap that keeps the CPU and the
// rasteriser busy together.
// Needs the GL context that drew the frames to be current in every call and
// when the pacer is destroyed.
// Depends on: Gl.h (fence syncs, core in GL 3.2 and GLES 3.0).
#pragma once

#include <cstdint>
#include <deque>

#include "platform/render/gl/Gl.h"

namespace platform::gl {

class FramePacer {
  public:
    explicit FramePacer(int32_t maxInFlight = 1) : maxInFlight_(maxInFlight < 1 ? 1 : maxInFlight) {}
    ~FramePacer();
    FramePacer(const FramePacer&) = delete;
    FramePacer& operator=(const FramePacer&) = delete;

    void EndFrame();
    // Drops the fences without waiting (the context is going away).
    void Reset();

    int32_t maxInFlight() const { return maxInFlight_; }
    // Frames fenced and not yet known to be finished, after the last EndFrame.
    int32_t framesInFlight() const { return int32_t(fences_.size()); }
    uint64_t framesEnded() const { return ended_; }
    // How many EndFrame calls had to block for an older frame.
    uint64_t waits() const { return waits_; }

  private:
    // True when the fence signalled within the time allowed.
    bool Wait(GLsync fence);

    int32_t maxInFlight_;
    std::deque<GLsync> fences_;
    uint64_t ended_ = 0;
    uint64_t waits_ = 0;
    bool warnedStuck_ = false;
};

}  // namespace platform::gl
