// Every test program is built with tests/support, so this is where each one
// registers the game's types: before main, so that parameterised tests that
// enumerate content at start-up already find them. Fixtures register their
// own test-only types beside themselves.
#include "game/AllTypes.h"
#include "platform/core/TypeRegistry.h"

namespace testing_support {
namespace {
const bool kTypesRegistered = [] {
    Game::RegisterAllTypes(platform::TypeRegistry::Instance());
    return true;
}();
}  // namespace
}  // namespace testing_support
