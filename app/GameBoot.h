// Start-up of a game run: the content folder's loader, its scene list, and
// the first scene (or the one --scene names) loaded before the first frame.
#pragma once

#include <string>

#include "Options.h"
#include "platform/scene/Engine.h"

namespace app {

// False with a message naming what is wrong (content errors, an unknown scene).
bool BootGame(platform::Engine& engine, const Options& options, std::string& error);

}  // namespace app
