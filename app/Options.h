// Command-line options shared by the game run and the sub-commands.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
    std::string contentDir;  // the ContentFolder search's answer unless given
    std::string dataDir;     // empty: the player's data folder
    bool headless = false;
    int fps = 60;
    std::optional<long> frames;
    std::optional<double> seconds;
    std::string screenshot;
    std::string recordAudio;  // headless: what is heard, as a WAV file (AudioSystem capture)
    std::string scenario;
    std::string record;  // a window session written here as a scenario
    std::string scene;  // start in this scene instead of the first
    int width = 1280, height = 720;  // the window's (or headless picture's) size
    std::optional<int> quality;      // the graphics level; unset: the player's setting
    // The 3D view's resolution for the run, over the player's setting: 0 is
    // Auto (fed with real frame times even headless), else a fixed scale.
    std::optional<float> dynamicResolution;
    bool gles = false;               // an OpenGL ES 3.0 context, as phones have
    long clockOffset = 0;            // seconds added to the calendar clock (WallClock)
    bool startupReport = false;      // print where the time to the first drawn frame went
    std::vector<std::string> rest;  // sub-command and its arguments
};

// Parses argv; on a bad argument returns false with a message naming it.
bool ParseOptions(int argc, char** argv, Options& out, std::string& error);
std::string UsageText();

}  // namespace app
