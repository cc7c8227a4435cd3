// The game's frame loop. Window mode steps the engine by real time and feeds
// it SDL's events; headless mode steps a fixed 1/fps on the virtual clock on
// SDL's offscreen driver. --frames / --seconds end either run, --screenshot
// writes the last frame as PNG.
#pragma once

#include "Options.h"

namespace app {

// Returns the process exit code.
int RunGame(const Options& options);

// Frames a run lasts: --frames, else --seconds at the frame rate (rounded up),
// else -1 (until the game quits). Headless runs default to 60 frames.
long FramesToRun(const Options& options);

}  // namespace app
