// The game executable. Window mode by default; --headless runs on the virtual
// clock; a first word that names a command runs that command instead.
#include <cstdio>

#include "Commands.h"
#include "Options.h"
#include "platform/app/DataFolder.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/scene/Engine.h"

int main(int argc, char** argv) {
    app::Options options;
    std::string error;
    if (!app::ParseOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "horsegame: %s\n", error.c_str());
        return 2;
    }
    if (!options.dataDir.empty()) platform::DataFolder::SetOverride(options.dataDir);

    if (!options.rest.empty()) {
        if (options.rest[0] == "help") {
            std::fputs(app::UsageText().c_str(), stdout);
            return 0;
        }
        const app::Command* cmd = app::FindCommand(options.rest[0]);
        if (!cmd) {
            std::fprintf(stderr, "horsegame: unknown command '%s' (see --help)\n",
                         options.rest[0].c_str());
            return 2;
        }
        std::vector<std::string> args(options.rest.begin() + 1, options.rest.end());
        return cmd->run(options, args);
    }

    // Progress is written as it happens, so a store that cannot be written
    // must stop the game before play rather than lose it.
    std::unique_ptr<platform::PreferenceStore> prefs = platform::PreferenceStore::OpenDefault(error);
    if (!prefs) {
        std::fprintf(stderr, "horsegame: %s\n", error.c_str());
        return 1;
    }
    platform::PreferenceStore::SetCurrent(std::move(prefs));

    // Until the game's scenes are wired in, run an empty engine loop.
    platform::Engine engine;
    const long frames = options.frames.value_or(options.seconds ? long(*options.seconds * options.fps) : 60);
    for (long i = 0; i < frames; ++i) engine.Step(1.0f / float(options.fps));
    std::printf("horsegame: ran %lld frames\n", (long long)engine.time().frameCount);
    return 0;
}
