// Peak resident memory and steady frame time of every shipped scene at every
// quality level, at 1280 x 720, 2340 x 1080 (a phone held sideways) and
// 2560 x 1600 (a tablet). Each case runs in a child process of its own, so
// one scene's peak is never another's inheritance: the child opens the
// window, loads the scene, steps it on the virtual clock as the game does
// (no finish per frame: the frames are paced only as the game paces them)
// and reports VmHWM from /proc/self/status.
//
//   peak_MB     the child's resident high-water mark
//   frame_ms    mean wall time of the last second of frames (also the
//               benchmark's manual time)
//
// BENCH_WINDOW=1 opens a real window (run under `xvfb-run -a -s "-screen 0
// 2560x1600x24"`); BENCH_UNPACED=1 draws through a surface that does not
// pace its frames, which is how headless runs behaved before they were
// paced, to compare against; BENCH_LOG=1 keeps the children's log lines.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>


#include "RegisteredTypes.h"
#include "ShippedScene.h"
#include "platform/app/Window.h"
#include "platform/app/WorldPicking.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/gl/ForwardRenderer.h"
#include "platform/scene/Engine.h"

using namespace platform;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kWarmFrames = 60;    // the first second: arrivals, first uploads
constexpr int kSteadyFrames = 60;  // the second second, timed
constexpr int kChildSeconds = 180;  // a child that takes longer is stopped

struct Size {
    int32_t width, height;
};
constexpr Size kSizes[] = {{1280, 720}, {2340, 1080}, {2560, 1600}};

struct Result {
    char error[200] = {};
    double peakMb = 0;
    double frameMs = 0;
};

// Forwards to the window but never paces: the driver queues as far ahead as
// it likes, as headless frames did before EndFrame paced them.
class UnpacedSurface : public RenderSurface {
  public:
    explicit UnpacedSurface(RenderSurface& inner) : inner_(inner) {}
    Vector2Int size() const override { return inner_.size(); }
    void Resize(int32_t w, int32_t h) override { inner_.Resize(w, h); }
    bool headless() const override { return inner_.headless(); }
    void Swap() override { inner_.Swap(); }
    void MakeCurrent() override { inner_.MakeCurrent(); }
    bool gles() const override { return inner_.gles(); }

  private:
    RenderSurface& inner_;
};

double PeakResidentMb() {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::strtod(line.c_str() + 6, nullptr) / 1024.0;
    return 0;
}

void Fail(Result& r, const std::string& what) {
    std::snprintf(r.error, sizeof r.error, "%s", what.c_str());
}

// Runs in the child: everything from the first SDL call on.
Result RunCase(benchmark::State& state, const std::string& scene, int32_t level, Size size) {
    Result r;
    WindowSettings ws;
    ws.headless = std::getenv("BENCH_WINDOW") == nullptr;
    ws.width = size.width;
    ws.height = size.height;
    ws.vsync = false;  // frame time is the frame's cost, not the display's rate
    ws.resizable = false;
    std::string error;
    auto window = Window::Open(ws, &error);
    if (!window) {
        Fail(r, error);
        return r;
    }
    UnpacedSurface unpaced(*window);
    RenderSurface& surface =
        std::getenv("BENCH_UNPACED") ? static_cast<RenderSurface&>(unpaced) : *window;
    {
        Engine engine;
        InstallWorldPicking(engine);
        auto& renderer = engine.AddModule<gl::ForwardRenderer>(surface, HORSE_SOURCE_DIR "/content");
        if (!renderer.ready()) {
            Fail(r, renderer.error());
            return r;
        }
        if (!bench_support::LoadShippedScene(state, engine, scene)) {
            Fail(r, "cannot load " + scene);
            return r;
        }
        QualitySettings::ForceQualityLevel(level);
        for (int i = 0; i < kWarmFrames; ++i) engine.Step(1.0f / 60);
        const auto t0 = Clock::now();
        for (int i = 0; i < kSteadyFrames; ++i) engine.Step(1.0f / 60);
        const auto t1 = Clock::now();
        r.frameMs = std::chrono::duration<double, std::milli>(t1 - t0).count() / kSteadyFrames;
        r.peakMb = PeakResidentMb();
    }
    return r;
}

// Reads the child's result, stopping it when it runs too long.
bool ReadResult(int fd, pid_t child, Result& out) {
    auto* bytes = reinterpret_cast<char*>(&out);
    size_t got = 0;
    const auto deadline = Clock::now() + std::chrono::seconds(kChildSeconds);
    while (got < sizeof out) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) {
            kill(child, SIGKILL);
            return false;
        }
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, int(left.count())) <= 0) continue;
        const ssize_t n = read(fd, bytes + got, sizeof out - got);
        if (n <= 0) return false;
        got += size_t(n);
    }
    return true;
}

void BM_Memory(benchmark::State& state, const std::string& scene, int32_t level, Size size) {
    static const std::string data = [] {
        std::string d = (std::filesystem::temp_directory_path() / "horsegame-bench-XXXXXX").string();
        return mkdtemp(d.data()) ? d : std::string();
    }();
    setenv("SDL_VIDEODRIVER", std::getenv("BENCH_WINDOW") ? "x11" : "offscreen", 0);
    setenv("ALSOFT_DRIVERS", "null", 0);
    setenv("HORSEGAME_DATA_DIR", data.c_str(), 1);
    for (auto _ : state) {
        int fds[2];
        if (pipe(fds) != 0) {
            state.SkipWithError("no pipe");
            return;
        }
        std::fflush(nullptr);
        const pid_t child = fork();
        if (child == 0) {
            close(fds[0]);
            // The scenes' log lines would bury the table; failures come back in the result.
            if (std::getenv("BENCH_LOG") == nullptr) {
                const int devnull = open("/dev/null", O_WRONLY);
                if (devnull >= 0) {
                    dup2(devnull, STDOUT_FILENO);
                    dup2(devnull, STDERR_FILENO);
                }
            }
            const Result r = RunCase(state, scene, level, size);
            ssize_t ignored = write(fds[1], &r, sizeof r);
            (void)ignored;
            _exit(0);
        }
        close(fds[1]);
        Result r;
        const bool read = child > 0 && ReadResult(fds[0], child, r);
        close(fds[0]);
        int status = 0;
        if (child > 0) waitpid(child, &status, 0);
        if (!read) {
            state.SkipWithError(("the child stopped without a result (status " +
                                 std::to_string(status) + ")")
                                    .c_str());
            return;
        }
        if (r.error[0]) {
            state.SkipWithError(r.error);
            return;
        }
        state.SetIterationTime(r.frameMs / 1000.0);
        state.counters["peak_MB"] = r.peakMb;
        state.counters["frame_ms"] = r.frameMs;
    }
}

const bool registered = [] {
    for (const std::string& scene : bench_support::ShippedScenes())
        for (int32_t level = 0; level < 3; ++level)
            for (Size size : kSizes)
                benchmark::RegisterBenchmark(
                    ("BM_Memory/" + scene + "/quality:" + std::to_string(level) + "/" +
                     std::to_string(size.width) + "x" + std::to_string(size.height))
                        .c_str(),
                    [scene, level, size](benchmark::State& st) { BM_Memory(st, scene, level, size); })
                    ->Iterations(1)
                    ->UseManualTime()
                    ->Unit(benchmark::kMillisecond);
    return true;
}();

}  // namespace
