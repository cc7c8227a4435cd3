// The game library's entry point: what the horsegame executable opens the
// library for (GameLibrary.h). It receives the executable's command line,
// which the executable has already checked (option errors, --help,
// --version and its own commands never reach here), and either runs a
// command the library holds (`validate`) or plays the game.
#include <csignal>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <type_traits>

#include "Commands.h"
#include "GameLibrary.h"
#include "GameLoop.h"
#include "Options.h"
#include "game/AllTypes.h"
#include "platform/app/ContentFolder.h"
#include "platform/app/DataFolder.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/StartupTimeline.h"
#include "platform/core/TypeRegistry.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/time/WallClock.h"

namespace {

int Run(int argc, char** argv) {
    app::Options options;
    std::string error;
    if (!app::ParseOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "horsegame: %s\n", error.c_str());
        return 2;
    }
    // As soon as the library knows it is asked for, so the report covers its
    // whole start; the time before (process start, the executable) comes from /proc.
    if (options.startupReport) platform::StartupTimeline::Begin();
    // Before anything reads content: `validate` and the game itself load it.
    // (The executable's own commands load none, and register nothing.)
    Game::RegisterAllTypes(platform::TypeRegistry::Instance());
    if (!options.dataDir.empty()) platform::DataFolder::SetOverride(options.dataDir);
    platform::ContentFolder::SetOverride(options.contentDir);
    platform::WallClock::SetOffset(options.clockOffset);
    if (options.headless) platform::AudioSystem::UseNullBackend();
    if (!options.recordAudio.empty()) platform::AudioDevice::UseCapture();

    if (!options.rest.empty()) {
        const app::Command* cmd = app::FindCommand(options.rest[0]);
        if (!cmd) {
            std::fprintf(stderr, "horsegame: the game's library has no command '%s'\n",
                         options.rest[0].c_str());
            return 2;
        }
        std::vector<std::string> args(options.rest.begin() + 1, options.rest.end());
        return cmd->run(options, args);
    }

    // One game per data folder: two would write over each other's progress.
    if (!platform::DataFolder::Lock(error)) {
        std::fprintf(stderr, "horsegame: %s\n", error.c_str());
        return 1;
    }
    // Progress is written as it happens, so a store that cannot be written
    // must stop the game before play rather than lose it.
    std::unique_ptr<platform::PreferenceStore> prefs =
        platform::PreferenceStore::OpenDefault(error);
    if (!prefs) {
        std::fprintf(stderr, "horsegame: %s\n", error.c_str());
        return 1;
    }
    platform::PreferenceStore::SetCurrent(std::move(prefs));

    // A failure the game cannot carry on from (a preference write that did not
    // reach the disk) ends the run with its reason rather than an abort.
    try {
        return app::RunGame(options);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "horsegame: stopped: %s\n", e.what());
        return 1;
    }
}

}  // namespace

// Named as kGameEntryName says; exported whatever the library's default visibility.
extern "C" __attribute__((visibility("default"))) int horsegame_run(int argc, char** argv) {
    static_assert(std::is_same_v<decltype(&horsegame_run), app::GameEntryFn>);
    return Run(argc, argv);
}
