// The offscreen window the rendering benchmarks draw into: SDL's offscreen
// driver at the given size, skipping the benchmark with the reason when no
// GL context opens.
#pragma once

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/app/Window.h"

namespace bench_support {
inline std::unique_ptr<platform::Window> OpenHeadlessWindow(benchmark::State& state,
                                                            int32_t width = 1280,
                                                            int32_t height = 720) {
    platform::WindowSettings ws;
    ws.headless = true;
    ws.width = width;
    ws.height = height;
    std::string error;
    auto window = platform::Window::Open(ws, &error);
    if (!window) state.SkipWithError(error.c_str());
    return window;
}
}  // namespace bench_support
