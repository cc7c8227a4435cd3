/*
 * Turns button calls into scene indices for BrixSceneManager. RestartScene and LoadNextScene work
 * out an index from the active scene and pass it to LoadScene, which clears the banners before the
 * manager starts loading.
 */
#include "scenes/SceneLoader.h"

#include "ads/VantrelAds.h"
#include "platform/core/TypeRegistry.h"
#include "scenes/BrixSceneManager.h"

namespace ZAROZURIV::Utils::MiniComponents::LevelManagement {

using ZAROZURIV::LevelManagement::BrixSceneManager;

void SceneLoader::LoadScene(int32_t sceneBuildIndex) {
    VantrelAds::RemoveBigBanner();
    VantrelAds::RemoveBanner();
    if (BrixSceneManager* m = BrixSceneManager::Instance()) m->LoadScene(sceneBuildIndex);
}

void SceneLoader::RestartScene() {
    if (BrixSceneManager* m = BrixSceneManager::Instance()) LoadScene(m->GetCurrentSceneIndex());
}

// There is no wrap-around: from the last of 10 scenes, index 9, this asks for 10, which the
// manager refuses with an error.
void SceneLoader::LoadNextScene() {
    if (BrixSceneManager* m = BrixSceneManager::Instance())
        LoadScene(m->GetCurrentSceneIndex() + 1);
}

void RegisterSceneLoader(platform::TypeRegistry& registry) {
    platform::RegisterType<SceneLoader>(
        registry, "ZAROZURIV::Utils::MiniComponents::LevelManagement::SceneLoader")
        .Base<platform::Component>()
        .Operation("LoadScene", &SceneLoader::LoadScene)
        .Operation("RestartScene", &SceneLoader::RestartScene)
        .Operation("LoadNextScene", &SceneLoader::LoadNextScene)
        .Done();
}

}  // namespace ZAROZURIV::Utils::MiniComponents::LevelManagement
