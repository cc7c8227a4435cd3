// LevelScenes: how the level flow leaves a level scene and asks for the
// advertising around it, in one place: the game's loader with its loading
// screens (reload the championship, or go to the main menu), the toolkit's
// loader (a scene by index), whether a load is already running, and the
// interstitial after a level. Where a scene has no loader (a level scene
// opened on its own), the scene is loaded directly instead.
#pragma once

#include <cstdint>

namespace ZAROZURIV::LevelManagement {

class LevelScenes {
  public:
    // The active scene's index.
    static int32_t ActiveSceneIndex();
    // A scene load (or a loading screen about to start one) is under way.
    static bool LoadRunning();
    // Through the first loading screen (the shows'): the scene that was
    // entered last (the championship), again.
    static void ReloadLevelScene();
    // Through the loading screen at `loadingIndex`: the main menu.
    static void LoadMainMenu(int32_t loadingIndex);
    // The toolkit's loader; a request during a load is ignored.
    static void ToolkitLoadScene(int32_t index);
    // The interstitial shown when a level finishes or fails.
    static void ShowLevelInterstitial();
};

}  // namespace ZAROZURIV::LevelManagement
