// Sub-commands of the game executable (`horsegame validate ...`,
// `horsegame prefs ...`). Each lives in its own file and registers itself.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace app {

struct Options;

// Returns the process exit code.
using CommandFn = std::function<int(const Options& options, const std::vector<std::string>& args)>;

struct Command {
    std::string name;
    std::string usage;  // one line for --help
    CommandFn run;
};

bool RegisterCommand(Command command);
const Command* FindCommand(const std::string& name);
const std::vector<Command>& AllCommands();

}  // namespace app
