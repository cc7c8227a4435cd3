// GameLibrary: the horsegame executable's way into the game. The executable
// itself links only what its quick commands need (the preference store, the
// save code, SQLite): `prefs`, `save`, --help, --version and option errors
// run without mapping a graphics, sound or physics library. Playing the game
// and `validate` open the game's library (libhorsecore.so, beside the
// executable in the build folder, in ../lib/horsegame when installed) and
// call its entry point with the command line unchanged; that side parses
// the options again and runs the game or the command as the executable used
// to.
#pragma once

namespace app {

// The entry point's C name and signature, shared by both sides. The
// executable calls it after it checked the options; it returns the process
// exit code.
inline constexpr const char* kGameEntryName = "horsegame_run";
using GameEntryFn = int (*)(int argc, char** argv);

// One line for --help, shared by the stub the executable lists and the
// command the library runs.
inline constexpr const char* kValidateUsage =
    "validate [content-dir]  check every scene, prefab and data asset; list the problems";

// Opens the game's library and runs its entry point. When the library or
// its entry point cannot be found, prints an error naming the library and
// returns 1.
int RunInGameLibrary(int argc, char** argv);

// The command line the `validate` stub passes on; main() gives it first.
void RememberArguments(int argc, char** argv);

}  // namespace app
