// AllTypes: the one place that fills a type registry with every type of the
// engine and the game. Each program calls RegisterAllTypes once before it
// loads content: the game at the top of main, the tests from tests/support,
// the benchmarks and the fuzz targets from their own support headers. The
// folders register in the order they build on each other (engine modules
// bottom-up, then the game's subsystems); the registry resolves bases and
// field types lazily, so the order is for the reader, not for correctness.
#pragma once

namespace platform {
class TypeRegistry;
}  // namespace platform

namespace Game {

// Registers every type into `registry`. Calling it again does nothing.
void RegisterAllTypes(platform::TypeRegistry& registry);

}  // namespace Game
