// What a quick command of the game executable costs from start to exit:
// `horsegame prefs get`, `prefs list` and `save dump` (the build folder's
// horsegame, beside this benchmark) against the sqlite3 shell reading the
// same preference file. Each iteration starts the process and waits for it,
// output thrown away, as a shell or a script would; the process start,
// the dynamic loader and the libraries mapped are what the numbers show.
// Compare Horsegame_PrefsGet with Sqlite3_Get.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

// Starts argv (PATH searched) with output to /dev/null; the exit code, or -1.
int Run(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return -1;
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

// A data folder with a few preferences and a save file, made once by the
// game executable itself.
struct Fixture {
    std::string game, data, save, database;
    bool ok = false;

    Fixture() {
        std::error_code ec;
        const fs::path here = fs::read_symlink("/proc/self/exe", ec).parent_path();
        game = (here / "horsegame").string();
        const fs::path dir =
            fs::temp_directory_path() / ("horse-bench-commands-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        data = (dir / "data").string();
        save = (dir / "state.sav").string();
        database = data + "/preferences.sqlite";
        const std::string json = (dir / "state.json").string();
        std::ofstream(json) << R"({"dict": {"coins": {"int": 640}, "currentSceneBuildIndex": {"int": 5},
            "horse": {"dict": {"position": {"vec3": [1, 0.5, -1]}, "name": "Pebble"}}}})";
        ok = Run({game, "--data-dir", data, "prefs", "set", "--new", "int", "Coins", "640"}) == 0 &&
             Run({game, "--data-dir", data, "prefs", "set", "--new", "string", "Name", "Pebble"}) ==
                 0 &&
             Run({game, "save", "write", save, json}) == 0;
    }
    ~Fixture() {
        std::error_code ec;
        fs::remove_all(fs::path(data).parent_path(), ec);
    }
};

const Fixture& Files() {
    static const Fixture fixture;
    return fixture;
}

void Time(benchmark::State& state, const std::vector<std::string>& args) {
    if (!Files().ok) {
        state.SkipWithError("the game executable could not set up its data folder");
        return;
    }
    if (Run(args) != 0) {
        state.SkipWithError((args[0] + " did not run (is it installed?)").c_str());
        return;
    }
    for (auto _ : state)
        if (Run(args) != 0) state.SkipWithError("the command failed");
}

void Horsegame_PrefsGet(benchmark::State& state) {
    Time(state, {Files().game, "--data-dir", Files().data, "prefs", "get", "int", "Coins"});
}
void Horsegame_PrefsList(benchmark::State& state) {
    Time(state, {Files().game, "--data-dir", Files().data, "prefs", "list"});
}
void Horsegame_SaveDump(benchmark::State& state) {
    Time(state, {Files().game, "save", "dump", Files().save});
}
void Horsegame_Version(benchmark::State& state) { Time(state, {Files().game, "--version"}); }
void Sqlite3_Get(benchmark::State& state) {
    Time(state, {"sqlite3", Files().database,
                 "SELECT value FROM prefs WHERE key = 'InTEgeRCoinsInTEgeR'"});
}
void Sqlite3_List(benchmark::State& state) {
    Time(state, {"sqlite3", Files().database, "SELECT * FROM prefs"});
}

BENCHMARK(Horsegame_PrefsGet)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(Horsegame_PrefsList)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(Horsegame_SaveDump)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(Horsegame_Version)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(Sqlite3_Get)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(Sqlite3_List)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
