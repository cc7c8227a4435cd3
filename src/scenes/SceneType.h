// SceneType: the game's scenes by their index in the scene list
// (content/scenes/scenes.json holds them in exactly this order). Loaders and
// level selections name the scene to open with it; content writes the member
// name ("Grooming").
#pragma once

#include <cstdint>

enum class SceneType : int32_t {
    MainMenu = 0,
    Feed = 1,
    Treat = 2,
    Grooming = 3,
    PadockCleanUp = 4,
    MockOut = 5,
    UKChamionShip = 6,
    USChamionShip = 7,
    AustralianChamionShip = 8,
    AfricanChamionShip = 9,
};
