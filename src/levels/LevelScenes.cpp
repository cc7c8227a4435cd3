#include "levels/LevelScenes.h"

#include <memory>

#include "ads/VantrelAds.h"
#include "platform/scene/Engine.h"

namespace ZAROZURIV::LevelManagement {

namespace {
std::weak_ptr<platform::LoadHandle> pending;

void Load(int32_t index) {
    platform::Engine* engine = platform::Engine::Current();
    if (!engine || LevelScenes::LoadRunning()) return;
    pending = engine->scenes().LoadScene(index);
}
}  // namespace

int32_t LevelScenes::ActiveSceneIndex() {
    platform::Engine* engine = platform::Engine::Current();
    return engine ? engine->scenes().activeSceneIndex() : -1;
}

bool LevelScenes::LoadRunning() {
    auto handle = pending.lock();
    return handle && !handle->done && !handle->failed;
}

void LevelScenes::ReloadLevelScene() {
    Load(ActiveSceneIndex());
}

void LevelScenes::LoadMainMenu() {
    Load(0);
}

void LevelScenes::ToolkitLoadScene(int32_t index) {
    Load(index);
}

void LevelScenes::ShowLevelInterstitial() {
    VantrelAds::ShowAdmobVideoNetworkInterstitial();
}

}  // namespace ZAROZURIV::LevelManagement
