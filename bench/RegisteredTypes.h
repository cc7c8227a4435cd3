// Every benchmark program includes this: the game's types are registered
// before benchmark_main runs, so a benchmark may load content from its first
// iteration. (An inline variable is initialised once per program, however many
// of its files include it.)
#pragma once

#include "game/AllTypes.h"
#include "platform/core/TypeRegistry.h"

namespace bench_support {
inline const bool kTypesRegistered = [] {
    Game::RegisterAllTypes(platform::TypeRegistry::Instance());
    return true;
}();
}  // namespace bench_support
