// Start-up: the time from starting the game's process to its first drawn
// main-menu frame, with the parts the game reports (`horsegame
// --startup-report`: the SDL and GL context, shader programs, fonts,
// content parse, scene build, sounds, textures, the first frame) and the
// page faults. Each run is a fresh process, timed from just before it is
// spawned to the moment it says the frame was finished.
//
//   BM_Startup/headless/cold   a fresh data folder: no shader cache yet
//   BM_Startup/headless/warm   a data folder a start has used before
//   BM_Startup/window/...      the same in a window (needs a display:
//                              `xvfb-run -a build/bench_startup`)
//
// Counters are medians over the runs: `to_first_frame_ms` (from the spawn),
// `<part>_ms` for each part, `faults` (minor and major). BENCH_GAME names
// another horsegame binary to time. BENCH_BASELINE names a second one (an
// older build) started right after each run, on a data folder of its own in
// the same state, so that a busy machine's noise falls on both alike:
// `baseline_to_first_frame_ms` and `baseline_faults` are its medians.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <regex>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

uint64_t MonotonicNs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return uint64_t(t.tv_sec) * 1'000'000'000ull + uint64_t(t.tv_nsec);
}

std::string GameBinary() {
    if (const char* g = std::getenv("BENCH_GAME")) return g;
    std::error_code ec;
    return (fs::read_symlink("/proc/self/exe", ec).parent_path() / "horsegame").string();
}

std::string BaselineBinary() {
    const char* b = std::getenv("BENCH_BASELINE");
    return b ? b : "";
}

struct Run {
    std::string error;
    double firstFrameMs = 0;  // from the spawn
    double faults = 0;
    std::map<std::string, double> parts;
};

// Spawns one start and reads its report from its standard error.
Run StartOnce(bool window, const std::string& dataDir, const std::string& game) {
    Run run;
    std::vector<std::string> args = {game, "--frames", "1", "--startup-report", "--data-dir", dataDir};
    if (!window) args.push_back("--headless");
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    int out[2];
    if (pipe(out) != 0) {
        run.error = "no pipe";
        return run;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDERR_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    pid_t child = 0;
    const uint64_t spawned = MonotonicNs();
    const int rc = posix_spawn(&child, game.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (rc != 0) {
        close(out[0]);
        run.error = game + " could not be started: " + std::strerror(rc);
        return run;
    }
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) != 0;) {
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) break;
        text.append(buffer, size_t(n));
    }
    close(out[0]);
    int status = 0;
    waitpid(child, &status, 0);

    static const std::regex part(R"(startup: (.+?)\s+([0-9.]+) ms(\s+(\d+) faults)?)");
    static const std::regex finished(R"(startup: finished at (\d+) ns)");
    static const std::regex faults(R"((\d+) minor and (\d+) major page faults)");
    std::smatch m;
    bool done = false;
    for (size_t at = 0; at < text.size();) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(at, end - at);
        at = end + 1;
        if (std::regex_search(line, m, finished)) {
            run.firstFrameMs = double(std::stoull(m[1]) - spawned) / 1e6;
            done = true;
        } else if (std::regex_search(line, m, faults)) {
            run.faults = std::stod(m[1]) + std::stod(m[2]);
        } else if (line.find("first frame drawn") == std::string::npos &&
                   std::regex_search(line, m, part)) {
            std::string name = m[1];
            std::replace(name.begin(), name.end(), ' ', '_');
            run.parts[name] = std::stod(m[2]);
        }
    }
    if (!done)
        run.error = "the game gave no start-up report (exit status " + std::to_string(status) +
                    "): " + text.substr(text.size() > 400 ? text.size() - 400 : 0);
    return run;
}

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

void BM_Startup(benchmark::State& state, bool window, bool warm) {
    if (window && !std::getenv("DISPLAY")) {
        state.SkipWithError("no display (run under xvfb-run -a)");
        return;
    }
    setenv("ALSOFT_DRIVERS", "null", 0);
    if (window)
        unsetenv("SDL_VIDEODRIVER");
    else
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
    std::string base = (fs::temp_directory_path() / "horsegame-startup-XXXXXX").string();
    if (!mkdtemp(base.data())) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::string game = GameBinary(), baseline = BaselineBinary();
    const std::string warmDir = base + "/warm", baselineWarmDir = base + "/baseline-warm";
    if (warm) {
        for (const auto& [binary, dir] : {std::pair{game, warmDir}, std::pair{baseline, baselineWarmDir}}) {
            if (binary.empty()) continue;
            const Run prime = StartOnce(window, dir, binary);
            if (!prime.error.empty()) {
                state.SkipWithError(prime.error.c_str());
                return;
            }
        }
    }
    std::vector<Run> runs, baselineRuns;
    int cold = 0;
    for (auto _ : state) {
        const std::string tag = std::to_string(cold++);
        Run r = StartOnce(window, warm ? warmDir : base + "/cold" + tag, game);
        if (!r.error.empty()) {
            state.SkipWithError(r.error.c_str());
            break;
        }
        state.SetIterationTime(r.firstFrameMs / 1000.0);
        runs.push_back(std::move(r));
        if (baseline.empty()) continue;
        Run b = StartOnce(window, warm ? baselineWarmDir : base + "/baseline-cold" + tag, baseline);
        if (!b.error.empty()) {
            state.SkipWithError(("baseline: " + b.error).c_str());
            break;
        }
        baselineRuns.push_back(std::move(b));
    }
    std::error_code ec;
    fs::remove_all(base, ec);
    if (runs.empty()) return;
    std::vector<double> first, faults;
    std::map<std::string, std::vector<double>> parts;
    for (const Run& r : runs) {
        first.push_back(r.firstFrameMs);
        faults.push_back(r.faults);
        for (const auto& [name, ms] : r.parts) parts[name].push_back(ms);
    }
    state.counters["to_first_frame_ms"] = Median(first);
    state.counters["faults"] = Median(faults);
    for (auto& [name, values] : parts) state.counters[name + "_ms"] = Median(values);
    if (baselineRuns.empty()) return;
    std::vector<double> baseFirst, baseFaults;
    for (const Run& r : baselineRuns) {
        baseFirst.push_back(r.firstFrameMs);
        baseFaults.push_back(r.faults);
    }
    state.counters["baseline_to_first_frame_ms"] = Median(baseFirst);
    state.counters["baseline_faults"] = Median(baseFaults);
}

const bool registered = [] {
    for (bool window : {false, true})
        for (bool warm : {false, true})
            benchmark::RegisterBenchmark(
                (std::string("BM_Startup/") + (window ? "window" : "headless") + "/" +
                 (warm ? "warm" : "cold"))
                    .c_str(),
                [window, warm](benchmark::State& st) { BM_Startup(st, window, warm); })
                ->Iterations(9)
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond);
    return true;
}();

}  // namespace
