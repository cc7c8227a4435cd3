// Every fuzz target includes this once: libFuzzer calls LLVMFuzzerInitialize
// before the first input, and the registry must hold the game's types before
// anything is loaded.
#pragma once

#include "game/AllTypes.h"
#include "platform/core/TypeRegistry.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Game::RegisterAllTypes(platform::TypeRegistry::Instance());
    return 0;
}
