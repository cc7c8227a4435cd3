// The game executable. Window mode by default; --headless runs on the virtual
// clock; a first word that names a command runs that command instead. The
// commands that need only the preference store and the save code (prefs,
// save), --help, --version and option errors are answered here, without the
// game's library; playing and `validate` open it (GameLibrary.h).
#include <csignal>
#include <cstdio>
#include <filesystem>

#include "Commands.h"
#include "GameLibrary.h"
#include "Options.h"
#include "platform/app/ContentFolder.h"
#include "platform/app/DataFolder.h"

int main(int argc, char** argv) {
    // Over a file-size limit (ulimit -f) a write would otherwise kill the game
    // with SIGXFSZ and no word; ignored, it fails and the failure is reported.
    std::signal(SIGXFSZ, SIG_IGN);
    app::RememberArguments(argc, argv);
    app::Options options;
    std::string error;
    if (!app::ParseOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "horsegame: %s\n", error.c_str());
        return 2;
    }
    if (!options.dataDir.empty()) platform::DataFolder::SetOverride(options.dataDir);
    platform::ContentFolder::SetOverride(options.contentDir);
    if (!options.recordAudio.empty() && !options.headless) {
        std::fprintf(stderr,
                     "horsegame: --record-audio needs --headless (it follows the virtual clock)\n");
        return 2;
    }

    if (!options.rest.empty()) {
        if (options.rest[0] == "help") {
            std::fputs(app::UsageText().c_str(), stdout);
            return 0;
        }
        if (options.rest[0] == "version") {
            std::printf("horsegame %s\ncontent: %s\n", HORSE_VERSION, options.contentDir.c_str());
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

    std::error_code ec;
    if (!std::filesystem::is_directory(options.contentDir, ec)) {
        // When none was named, every place the game looked.
        std::string looked;
        const auto candidates = platform::ContentFolder::Candidates();
        if (!candidates.empty() && candidates.front() == options.contentDir)
            for (size_t i = 1; i < candidates.size(); ++i) looked += ", nor " + candidates[i];
        std::fprintf(stderr,
                     "horsegame: the content folder '%s' does not exist%s (see --content)\n",
                     options.contentDir.c_str(), looked.c_str());
        return 2;
    }
    return app::RunInGameLibrary(argc, argv);
}
