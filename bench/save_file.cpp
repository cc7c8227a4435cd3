// The save-file codec against .NET's own formatter (Mono's BinaryFormatter) on
// a 200-entity save state shaped as the game writes it: our Write and Read in
// process, and Mono's Serialize and Deserialize timed by SaveInterop.cs (built
// with mcs here) over the same state, reported per operation with manual time.
// Compare the Ours/Mono pairs of each direction.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "RegisteredTypes.h"
#include "platform/nrbf/NrbfReader.h"
#include "platform/nrbf/NrbfWriter.h"

namespace {

namespace fs = std::filesystem;
using namespace platform;

SaveDictionary GameState() {
    SaveDictionary state;
    for (int i = 0; i < 200; ++i) {
        SaveDictionary object;
        object.Set("position", SaveVector3{float(i), 0.5f, float(-i)});
        object.Set("rotation", SaveVector3{0, float(i % 360), 0});
        SaveDictionary entity;
        entity.Set("ZAROZURIV.DataManagement.SaveSystem.GenericSaveableObject", object);
        state.Set("horse-" + std::to_string(i), entity);
    }
    SaveDictionary game;
    game.Set("debugMode", false);
    game.Set("coins", int32_t(640));
    SaveDictionary manager;
    manager.Set("gameDATA", game);
    SaveDictionary holder;
    holder.Set("ZAROZURIV.Core.GameDataManager", manager);
    state.Set("save-holder", holder);
    state.Set("currentSceneBuildIndex", int32_t(5));
    return state;
}

const std::string& Bytes() {
    static const std::string bytes = nrbf::Write(GameState());
    return bytes;
}

// Mono's nanoseconds per write and per read of the same state; negative when
// Mono is not there.
struct MonoTimes {
    double write = -1, read = -1;
};

const MonoTimes& Mono() {
    static const MonoTimes times = [] {
        MonoTimes t;
        const fs::path dir =
            fs::temp_directory_path() / ("horse-bench-save-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        const std::string exe = (dir / "SaveInterop.exe").string();
        const std::string file = (dir / "state.sav").string();
        std::ofstream(file, std::ios::binary) << Bytes();
        const std::string build = "mcs -nologo -out:" + exe +
                                  " " HORSE_SOURCE_DIR
                                  "/tests/platform/nrbf/SaveInterop.cs >/dev/null 2>&1";
        if (std::system(build.c_str()) == 0) {
            if (FILE* p = ::popen(("mono " + exe + " bench 2000 " + file).c_str(), "r")) {
                if (std::fscanf(p, "%lf %lf", &t.write, &t.read) != 2) t = {};
                ::pclose(p);
            }
        }
        std::error_code ec;
        fs::remove_all(dir, ec);
        return t;
    }();
    return times;
}

void Ours_Write(benchmark::State& state) {
    const SaveDictionary s = GameState();
    for (auto _ : state) benchmark::DoNotOptimize(nrbf::Write(s));
    state.counters["bytes"] = double(Bytes().size());
}

void Ours_Read(benchmark::State& state) {
    for (auto _ : state) {
        nrbf::ReadResult r = nrbf::Read(Bytes());
        if (!r.ok()) state.SkipWithError(r.error.message.c_str());
        benchmark::DoNotOptimize(r);
    }
}

void Mono_Write(benchmark::State& state) {
    const double ns = Mono().write;
    if (ns < 0) state.SkipWithError("Mono's mcs or mono is not installed");
    for (auto _ : state) state.SetIterationTime(ns * 1e-9);
}

void Mono_Read(benchmark::State& state) {
    const double ns = Mono().read;
    if (ns < 0) state.SkipWithError("Mono's mcs or mono is not installed");
    for (auto _ : state) state.SetIterationTime(ns * 1e-9);
}

BENCHMARK(Ours_Write);
BENCHMARK(Mono_Write)->UseManualTime()->Iterations(1);
BENCHMARK(Ours_Read);
BENCHMARK(Mono_Read)->UseManualTime()->Iterations(1);

}  // namespace
