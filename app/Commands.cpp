/*
 * Keeps the registered commands in a function-local static, built on first use, so that
 * registration works during static initialisation in any file order.
 */
#include "Commands.h"

namespace app {
namespace {
std::vector<Command>& List() {
    static std::vector<Command> list;
    return list;
}
}  // namespace

bool RegisterCommand(Command command) {
    List().push_back(std::move(command));
    return true;
}

const Command* FindCommand(const std::string& name) {
    // The pointer goes stale if a later registration makes the vector grow.
    for (auto& c : List())
        if (c.name == name) return &c;
    return nullptr;
}

const std::vector<Command>& AllCommands() { return List(); }

}  // namespace app
