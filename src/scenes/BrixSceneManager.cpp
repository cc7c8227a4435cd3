/*
 * Loads one scene at a time behind a loading screen with a progress bar. Both LoadScene overloads
 * end in the index version, which checks the request and starts LoadSceneRoutine. The routine
 * holds isLoading_ from its start until the load is done or has failed, and further requests are
 * dropped meanwhile. Each frame it updates the bar and decides whether the new scene may activate.
 */
#include "scenes/BrixSceneManager.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"
#include "platform/scene/Engine.h"
#include "platform/time/Time.h"
#include "platform/ui/Image.h"

using platform::Engine;
using platform::Log;

namespace ZAROZURIV::LevelManagement {

int32_t BrixSceneManager::GetCurrentSceneIndex() const {
    return Engine::Get().scenes().activeSceneIndex();
}

void BrixSceneManager::LoadScene(int32_t sceneBuildIndex) {
    if (isLoading_) return;
    // Valid indices run from 0 to count - 1, so with 10 scenes index 10 is already refused.
    const int32_t count = Engine::Get().scenes().sceneCount();
    if (sceneBuildIndex < 0 || sceneBuildIndex >= count) {
        Log::Error(
            Log::Format("There is no scene {0} in the scene list ({1} scenes); nothing is loaded",
                        sceneBuildIndex, count),
            this);
        return;
    }
    StartRoutine(LoadSceneRoutine(sceneBuildIndex));
}

// Turns the name into an index and leaves the rest to the overload above. An unknown name gives a
// negative index and stops here, so the error can show the name.
void BrixSceneManager::LoadScene(const std::string& sceneName) {
    if (isLoading_) return;
    const int32_t index = Engine::Get().scenes().IndexOf(sceneName);
    if (index < 0) {
        Log::Error(
            Log::Format("There is no scene '{0}' in the scene list; nothing is loaded", sceneName),
            this);
        return;
    }
    LoadScene(index);
}

platform::Routine BrixSceneManager::LoadSceneRoutine(int32_t sceneBuildIndex) {
    isLoading_ = true;
    if (loadingScreen) loadingScreen->SetActive(true);
    platform::ui::Image* bar = progressBar.get();
    float fill = 0;
    if (bar) bar->fillAmount(0);
    auto load = Engine::Get().scenes().LoadScene(sceneBuildIndex, platform::LoadSceneMode::Single);
    // Activation is held back so that the new scene can't take over before the loop below allows
    // it.
    load->allowActivation = false;
    // A failed load ends the loop, and the steady fill runs on real time: a
    // level start sets the time scale to 0, and the bar must still fill.
    while (!load->failed && !(load->done && fill > 0.98f)) {
        // Each frame closes a part t of the remaining gap. At speed 5 and frames of 0.02 seconds t
        // is 0.1, so fill goes 0.1, 0.19, 0.271 and so on. Since such steps only approach 1, 0.98
        // counts as full.
        if (useConsistentLoadingSpeed) {
            // The clamp keeps a long frame from overshooting: 0.3 seconds at speed 5 would give
            // 1.5, and t = 1 fills the bar exactly.
            const float t = std::clamp(consistentLoadingSpeed * platform::Time::unscaledDeltaTime(),
                                       0.0f, 1.0f);
            fill = fill + (1 - fill) * t;
            load->allowActivation = fill >= 0.98f;
        } else {
            // The loop also waits for this value to pass 0.98, so the bar shows the nearly
            // finished progress before the screen goes.
            fill = load->progress;
            load->allowActivation = true;
        }
        if (bar) bar->fillAmount(fill);
        co_await platform::NextFrame{};
    }
    if (load->failed)
        Log::Error(Log::Format("Loading scene {0} failed: {1}", sceneBuildIndex, load->error),
                   this);
    isLoading_ = false;
    // After a successful load this is already true; it changes only a load that failed while still
    // held back.
    load->allowActivation = true;
    if (loadingScreen) loadingScreen->SetActive(false);
}

// LoadScene is overloaded, so each cast picks the version to register under the shared name.
void RegisterBrixSceneManager(platform::TypeRegistry& registry) {
    platform::RegisterType<BrixSceneManager>(registry,
                                             "ZAROZURIV::LevelManagement::BrixSceneManager")
        .Base<platform::Component>()
        .Field("destroyOnLoad", &BrixSceneManager::destroyOnLoad)
        .Field("progressBar", &BrixSceneManager::progressBar)
        .Field("loadingScreen", &BrixSceneManager::loadingScreen)
        .Field("useConsistentLoadingSpeed", &BrixSceneManager::useConsistentLoadingSpeed)
        .Field("consistentLoadingSpeed", &BrixSceneManager::consistentLoadingSpeed)
        .Property("IsLoading", &BrixSceneManager::IsLoading)
        .Operation("LoadScene",
                   static_cast<void (BrixSceneManager::*)(int32_t)>(&BrixSceneManager::LoadScene))
        .Operation("LoadScene", static_cast<void (BrixSceneManager::*)(const std::string&)>(
                                    &BrixSceneManager::LoadScene))
        .Done();
}

}  // namespace ZAROZURIV::LevelManagement
