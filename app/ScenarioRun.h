// The game's side of a scenario run (--scenario FILE): the scenario is read
// and checked before anything starts, then played after the first scene has
// loaded; preferences are read through the game's own typed wrappers and
// screenshots come from the renderer.
#pragma once

#include <memory>

#include "Options.h"
#include "SdlEvents.h"
#include "platform/app/Scenario.h"
#include "platform/render/gl/ForwardRenderer.h"
#include "platform/scene/Engine.h"

namespace app {

// nullptr after printing every problem with its step number.
std::unique_ptr<platform::Scenario> LoadScenario(const Options& options);

// Plays it and prints each failed step; the process exit code (0: every step held).
// With a window's events (a window run), each frame pumps them and clicks and
// window keys travel through the window's event queue.
int PlayScenario(const platform::Scenario& scenario, platform::Engine& engine,
                 platform::gl::ForwardRenderer& renderer, const platform::ScenarioLog& log,
                 const Options& options, SdlEvents* windowEvents);

}  // namespace app
