// PassCounters: how many fragments each pass of a frame rasterised, from the
// driver's pipeline statistics (GL_ARB_pipeline_statistics_query), and how
// many of them passed the depth test and were shaded (an occlusion query).
// A software rasteriser counts invocations before its depth test, so only the
// second count shows what drawing front to back saves. Off by
// default, so the game never pays for it; a benchmark turns it on through
// ForwardRenderer::countPasses and reads ForwardRenderer::passFragments() after
// a finished frame. The renderer brackets each pass with Begin/End; passes
// follow one another (the driver allows one such query at a time), and a
// pass may run several times in a frame (a camera per target): they add up.
// Depends on: Gl.h.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/render/gl/Gl.h"

namespace platform::gl {

// Depth: the 3D view's depth-only pre-pass, where one runs.
enum class FramePass : int32_t { Shadow = 0, Depth = 1, Scene = 2, Post = 3, Ui = 4 };
constexpr int32_t kFramePasses = 5;

// Fragment-shader invocations of one frame, per pass, and the fragments that
// passed the depth test.
struct PassFragments {
    std::array<uint64_t, kFramePasses> fragments{};
    std::array<uint64_t, kFramePasses> shaded{};
    bool measured = false;  // false: counting is off or the driver lacks the queries
    uint64_t of(FramePass p) const { return fragments[size_t(p)]; }
    uint64_t shadedOf(FramePass p) const { return shaded[size_t(p)]; }
    uint64_t total() const {
        uint64_t sum = 0;
        for (uint64_t f : fragments) sum += f;
        return sum;
    }
    uint64_t shadedTotal() const {
        uint64_t sum = 0;
        for (uint64_t f : shaded) sum += f;
        return sum;
    }
};

class PassCounters {
  public:
    PassCounters() = default;
    ~PassCounters();
    PassCounters(const PassCounters&) = delete;
    PassCounters& operator=(const PassCounters&) = delete;

    // Turning on checks the driver once; without the extension it stays off.
    void enabled(bool on);
    bool enabled() const { return on_; }

    void Begin(FramePass pass);
    void End();
    // Reads the frame's queries (waiting for the GPU) into last() and starts
    // the next frame's count.
    void FinishFrame();
    const PassFragments& last() const { return last_; }

    // A pass bracketed for the length of a scope; does nothing while counting is off.
    class Scope {
      public:
        Scope(PassCounters* c, FramePass p) : c_(c && c->on_ ? c : nullptr) {
            if (c_) c_->Begin(p);
        }
        ~Scope() {
            if (c_) c_->End();
        }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

      private:
        PassCounters* c_;
    };

  private:
    struct Query {
        GLuint invocations = 0, passed = 0;
        FramePass pass = FramePass::Scene;
    };
    bool on_ = false;
    bool open_ = false;
    std::vector<Query> queries_;  // kept from frame to frame, grown as passes need
    size_t used_ = 0;
    PassFragments last_;
};

}  // namespace platform::gl
