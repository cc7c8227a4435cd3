// AsyncOperation: work that finishes over several frames (a scene load), as a
// routine sees it: `co_await WaitUntilDone{op}` resumes the frame after `done`
// turns true. The services that start such work derive their handles from it,
// so routines wait on them without knowing the services.
#pragma once

namespace platform {

struct AsyncOperation {
    bool done = false;
    float progress = 0.0f;  // 0..1
};

}  // namespace platform
