#include "levels/LevelScenes.h"

#include <memory>

#include "ads/VantrelAds.h"
#include "platform/scene/Engine.h"
#include "scenes/BrixSceneManager.h"
#include "scenes/StuntSceneManager.h"

namespace ZAROZURIV::LevelManagement {

namespace {
std::weak_ptr<platform::LoadHandle> pending;

// Looked up without the missing-instance error: a level scene opened on its
// own (--scene, tests) has no loader and loads directly instead.
template <typename T>
T* Loader() {
    platform::Engine* engine = platform::Engine::Current();
    return engine ? engine->FindFirst<T>() : nullptr;
}

void LoadDirectly(int32_t index) {
    platform::Engine* engine = platform::Engine::Current();
    if (!engine || LevelScenes::LoadRunning()) return;
    pending = engine->scenes().LoadScene(index);
}

// The game's loader: a single-mode load behind one of its loading screens.
void ThroughLoadingScreen(StuntSceneManager& loader, SceneType scene, int32_t loadingIndex) {
    loader.isFakeLoading = false;
    loader.loadSceneMode = platform::LoadSceneMode::Single;
    loader.sceneToLoad = scene;
    loader.currentLoadingIndex = loadingIndex;
    loader.ShowLoadingScreen(true);
}
}  // namespace

int32_t LevelScenes::ActiveSceneIndex() {
    platform::Engine* engine = platform::Engine::Current();
    return engine ? engine->scenes().activeSceneIndex() : -1;
}

bool LevelScenes::LoadRunning() {
    if (auto* loader = Loader<StuntSceneManager>(); loader && loader->IsLoading()) return true;
    if (auto* loader = Loader<BrixSceneManager>(); loader && loader->IsLoading()) return true;
    auto handle = pending.lock();
    return handle && !handle->done && !handle->failed;
}

void LevelScenes::ReloadLevelScene() {
    const int32_t active = ActiveSceneIndex();
    auto* loader = Loader<StuntSceneManager>();
    if (!loader) return LoadDirectly(active);
    if (LoadRunning()) return;
    // The championship entered last is the scene being played; naming it
    // keeps a replay in this scene even when the game was started in it.
    ThroughLoadingScreen(*loader, active >= 0 ? SceneType(active) : loader->sceneToLoad, 0);
}

void LevelScenes::LoadMainMenu(int32_t loadingIndex) {
    auto* loader = Loader<StuntSceneManager>();
    if (!loader) return LoadDirectly(0);
    if (LoadRunning()) return;
    ThroughLoadingScreen(*loader, SceneType::MainMenu, loadingIndex);
}

void LevelScenes::ToolkitLoadScene(int32_t index) {
    if (auto* loader = Loader<BrixSceneManager>()) return loader->LoadScene(index);
    LoadDirectly(index);
}

void LevelScenes::ShowLevelInterstitial() {
    VantrelAds::ShowAdmobVideoNetworkInterstitial();
}

}  // namespace ZAROZURIV::LevelManagement
