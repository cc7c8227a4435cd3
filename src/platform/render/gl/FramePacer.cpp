#include "platform/render/gl/FramePacer.h"

#include "platform/core/Log.h"

namespace platform::gl {
namespace {
// A frame of the heaviest scene takes tens of milliseconds on the software
// rasteriser; a fence still unsignalled after this long is taken as lost (a
// reset context) rather than waited on for ever.
constexpr GLuint64 kWaitStepNs = 100'000'000;  // 0.1 s
constexpr int kWaitSteps = 100;                // 10 s in all
}  // namespace

FramePacer::~FramePacer() {
    Reset();
}

void FramePacer::Reset() {
    for (GLsync f : fences_) glDeleteSync(f);
    fences_.clear();
}

bool FramePacer::Wait(GLsync fence) {
    // The first wait flushes, so the fence itself reaches the driver's queue.
    GLbitfield flags = GL_SYNC_FLUSH_COMMANDS_BIT;
    for (int i = 0; i < kWaitSteps; ++i) {
        const GLenum r = glClientWaitSync(fence, flags, kWaitStepNs);
        if (r == GL_ALREADY_SIGNALED || r == GL_CONDITION_SATISFIED) return true;
        if (r == GL_WAIT_FAILED) return false;
        flags = 0;
    }
    return false;
}

void FramePacer::EndFrame() {
    ++ended_;
    // Frames already finished leave the queue without blocking.
    while (!fences_.empty()) {
        const GLenum r = glClientWaitSync(fences_.front(), 0, 0);
        if (r != GL_ALREADY_SIGNALED && r != GL_CONDITION_SATISFIED) break;
        glDeleteSync(fences_.front());
        fences_.pop_front();
    }
    GLsync fence = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    if (!fence) {
        // Without a fence the frame is finished here: slower, but still bounded.
        glFinish();
        Reset();
        return;
    }
    fences_.push_back(fence);
    // The fence is flushed now so that the driver starts on the frame while
    // the next one is built.
    glFlush();
    bool blocked = false;
    while (int32_t(fences_.size()) > maxInFlight_) {
        blocked = true;
        if (!Wait(fences_.front()) && !warnedStuck_) {
            warnedStuck_ = true;
            Log::Warning("Renderer: a frame's fence never signalled; frames are no longer paced by it");
        }
        glDeleteSync(fences_.front());
        fences_.pop_front();
    }
    if (blocked) ++waits_;
}

}  // namespace platform::gl
