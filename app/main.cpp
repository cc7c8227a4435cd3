// The game executable. Window mode by default; --headless runs on the virtual clock.
#include <cstdio>

#include "platform/scene/Engine.h"

int main(int argc, char** argv) {
    (void)argc;
    (void)argv;
    platform::Engine engine;
    for (int i = 0; i < 60; ++i) engine.Step(1.0f / 60.0f);
    std::printf("horsegame: ran %lld frames\n", (long long)engine.time().frameCount);
    return 0;
}
