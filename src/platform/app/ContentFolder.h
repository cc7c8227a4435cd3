// ContentFolder: where the game's content files live (scenes, assets, sounds,
// meshes, textures). The source tree's content/ unless the game is started with
// --content or HORSEGAME_CONTENT_DIR names another folder.
#pragma once

#include <string>

namespace platform {

class ContentFolder {
  public:
    // The folder, with a trailing slash.
    static std::string Path();
    // A file below it: Resolve("sounds/click.ogg").
    static std::string Resolve(const std::string& relative);
    // Overrides the folder for the rest of the run (empty restores the default).
    static void SetOverride(std::string path);

    static constexpr const char* kEnvironmentVariable = "HORSEGAME_CONTENT_DIR";
};

}  // namespace platform
