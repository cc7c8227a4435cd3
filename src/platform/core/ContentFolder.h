// ContentFolder: where the game's content files live (scenes, assets, sounds,
// meshes, textures). --content or HORSEGAME_CONTENT_DIR names one; otherwise
// the first that holds the scene list of these places: content/ beside the
// executable, ../share/horsegame of its folder (an installed game), and, for
// a game run from its build tree, the source tree's content/ (left out when
// HORSEGAME_NO_SOURCE_CONTENT is set, as the install test does).
#pragma once

#include <string>
#include <vector>

namespace platform {

class ContentFolder {
  public:
    // The folder, with a trailing slash.
    static std::string Path();
    // A file below it: Resolve("sounds/click.wav").
    static std::string Resolve(const std::string& relative);
    // Overrides the folder for the rest of the run (empty restores the default).
    static void SetOverride(std::string path);
    // The folders looked at when none is named, in order (without a trailing slash).
    static std::vector<std::string> Candidates();

    static constexpr const char* kEnvironmentVariable = "HORSEGAME_CONTENT_DIR";
    static constexpr const char* kNoSourceTreeVariable = "HORSEGAME_NO_SOURCE_CONTENT";
    // What marks a folder as the game's content.
    static constexpr const char* kMarker = "scenes/scenes.json";
};

}  // namespace platform
