/*
 * Connects a scenario script to the running game. LoadScenario reads and checks the script;
 * PlayScenario then fills a set of hooks, through which the scenario reaches preferences, the
 * renderer and the window's events, runs it and turns the failed steps into an exit code. RunGame
 * calls the two far apart, with the window, renderer and first scene set up in between.
 */
#include "ScenarioRun.h"

#include <cstdio>

#include "foundation/BrixPlayerPrefs.h"
#include "platform/render/gl/ImageIO.h"

namespace app {

using ZAROZURIV::DataManagement::BrixPlayerPrefs;

std::unique_ptr<platform::Scenario> LoadScenario(const Options& options) {
    std::vector<std::string> errors;
    auto scenario = platform::Scenario::Load(options.scenario, errors);
    for (auto& e : errors)
        std::fprintf(stderr, "horsegame: %s: %s\n", options.scenario.c_str(), e.c_str());
    return scenario;
}

namespace {

// A key that is not stored is no error: has carries that answer and the result stays true. The
// value is loaded either way, so has must be consulted before trusting it. Any kind other than the
// three named is read as a bool.
bool ReadPref(const std::string& kind, const std::string& key, bool& has, platform::Value& value,
              std::string&) {
    if (kind == "int") {
        has = BrixPlayerPrefs::HasInt(key);
        value = BrixPlayerPrefs::LoadInt(key);
    } else if (kind == "float") {
        has = BrixPlayerPrefs::HasFloat(key);
        value = BrixPlayerPrefs::LoadFloat(key);
    } else if (kind == "string") {
        has = BrixPlayerPrefs::HasString(key);
        value = BrixPlayerPrefs::LoadString(key);
    } else {
        has = BrixPlayerPrefs::HasBool(key);
        value = BrixPlayerPrefs::LoadBool(key);
    }
    return true;
}

}  // namespace

int PlayScenario(const platform::Scenario& scenario, platform::Engine& engine,
                 platform::gl::ForwardRenderer& renderer, const platform::ScenarioLog& log,
                 const Options& options, SdlEvents* windowEvents) {
    // The hooks refer to the caller's renderer and window events, so they are valid only while
    // those live.
    platform::Scenario::Hooks hooks;
    hooks.fps = options.fps;
    hooks.readPref = &ReadPref;
    hooks.screenshot = [&renderer](const std::string& file, std::string& error) {
        return platform::gl::WritePng(file, renderer.ReadFrame(), &error);
    };
    // A window shows every frame; headless, only what is read back is drawn.
    if (!windowEvents) hooks.drawFrame = [&renderer](bool draw) { renderer.drawsScreen(draw); };
    if (windowEvents) {
        // RunGame's own loop, which otherwise polls, is not reached in a scenario run, so polling
        // has to happen here.
        hooks.beforeFrame = [windowEvents] { windowEvents->Poll(); };
        hooks.windowPointer = [windowEvents](platform::Vector2 p, std::optional<bool> down) {
            windowEvents->PushPointer(p, down);
        };
        hooks.windowKey = [windowEvents](const std::string& key, bool down) {
            windowEvents->PushKey(key, down);
        };
    }
    const auto failures = scenario.Run(engine, hooks, &log);
    for (auto& f : failures)
        std::fprintf(stderr, "horsegame: %s: %s\n", options.scenario.c_str(),
                     platform::Scenario::Describe(f).c_str());
    // The summary goes to stdout and the failures to stderr. A failed step gives 1, distinct from
    // the 2 RunGame returns for a scenario that did not load.
    std::printf("horsegame: %s: %zu steps, %zu failed\n", options.scenario.c_str(),
                scenario.stepCount(), failures.size());
    return failures.empty() ? 0 : 1;
}

}  // namespace app
