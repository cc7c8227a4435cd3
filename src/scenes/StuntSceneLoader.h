// StuntSceneLoader: wiring for buttons and loading screens. Each operation
// acts on StuntSceneManager::Instance(): a menu button calls LoadFeed() (or
// another named load) to prepare the scene and show this loader's loading
// screen; the loading screen's own loader calls Load() once it is up, which
// performs the prepared load (real or fake).
#pragma once

#include <vector>

#include "platform/scene/Component.h"
#include "scenes/SceneType.h"

class StuntSceneLoader : public platform::Component {
  public:
    int32_t loadingIndex = 0;  // the loading screen this loader's requests use
    std::vector<platform::Ref<platform::SceneObject>> objsToLoad;
    std::vector<platform::Ref<platform::SceneObject>> objsToDeLoad;

    void SetLoadingIndex(int32_t index);
    void SetFakeLoadingStatus(bool active);
    void SetObjs();
    void SetLoadSceneIndex(int32_t index);
    void SetLoadSceneIndex(SceneType sceneType);
    void ShowLoadingScreen(bool active);
    void LoadObjects();
    void LoadObjectsWithFakeLoading();
    void Load();
    void RestartScene();
    void LoadNextScene();

    // Named loads: prepare a single-mode load of the scene and show the
    // loading screen. Ignored while a load runs.
    void LoadMainMenu();
    void LoadFeed();
    void LoadWash();
    void LoadTreat();
    void LoadPadockCleaning();
    void LoadMockOut();

  private:
    void PrepareLoad(SceneType scene);
};
