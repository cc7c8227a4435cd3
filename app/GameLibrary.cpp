#include "GameLibrary.h"

#include <dlfcn.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "Commands.h"

#ifndef HORSE_GAME_LIBRARY
#define HORSE_GAME_LIBRARY "libhorsecore.so"
#endif
#ifndef HORSE_LIBRARY_FROM_BIN
#define HORSE_LIBRARY_FROM_BIN "../lib/horsegame"
#endif

namespace app {

namespace {
int g_argc = 0;
char** g_argv = nullptr;

// `validate` loads content through the whole engine: it runs in the library.
int Validate(const Options&, const std::vector<std::string>&) {
    return RunInGameLibrary(g_argc, g_argv);
}

// Where the library may be, relative to the executable, as $ORIGIN would
// be: beside it (the build folder), then where the install rules put it.
// Named in full, so no search path (and never the current folder) decides.
std::vector<std::string> LibraryCandidates() {
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    const std::filesystem::path dir = ec ? std::filesystem::path(".") : exe.parent_path();
    return {(dir / HORSE_GAME_LIBRARY).string(),
            (dir / HORSE_LIBRARY_FROM_BIN / HORSE_GAME_LIBRARY).lexically_normal().string()};
}
}  // namespace

int RunInGameLibrary(int argc, char** argv) {
    void* library = nullptr;
    std::string why;
    for (const std::string& path : LibraryCandidates()) {
        std::error_code ec;
        if (!std::filesystem::exists(path, ec)) {
            why += (why.empty() ? "" : "; ") + path + " does not exist";
            continue;
        }
        // RTLD_NOW: a library that does not match this executable fails here,
        // with the missing symbol named, rather than part-way through a run.
        library = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (library) break;
        const char* error = ::dlerror();
        why += (why.empty() ? "" : "; ") + std::string(error ? error : path + ": unknown error");
    }
    if (!library) {
        std::fprintf(stderr, "horsegame: cannot open the game's library %s (%s)\n",
                     HORSE_GAME_LIBRARY, why.c_str());
        return 1;
    }
    auto entry = reinterpret_cast<GameEntryFn>(::dlsym(library, kGameEntryName));
    if (!entry) {
        std::fprintf(stderr, "horsegame: the game's library %s has no entry point %s\n",
                     HORSE_GAME_LIBRARY, kGameEntryName);
        return 1;
    }
    // Never closed: the game's static objects outlive the call.
    return entry(argc, argv);
}

// The command is listed (and its arguments passed on) here; its work is done
// by the library, which the stub opens with the arguments main() received.
void RememberArguments(int argc, char** argv) {
    g_argc = argc;
    g_argv = argv;
}

namespace {
const bool registered = RegisterCommand({"validate", kValidateUsage, &Validate});
}  // namespace

}  // namespace app
