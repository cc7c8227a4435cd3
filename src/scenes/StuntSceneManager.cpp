#include "scenes/StuntSceneManager.h"

#include <cmath>

#include "ads/VantrelAds.h"
#include "platform/app/Application.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"
#include "platform/input/Input.h"
#include "platform/scene/Engine.h"
#include "platform/time/Time.h"

using platform::Engine;
using platform::Log;
using platform::Ref;
using platform::SceneObject;

void StuntSceneManager::OnCreate() {
    // A phone must not dim and lock in the middle of a load.
    if (platform::Application::isAndroid())
        platform::Screen::sleepTimeout(platform::SleepTimeout::NeverSleep);
    Singleton::OnCreate();
}

void StuntSceneManager::Update() {
    if (!isLoading_) return;
    loadingTime += platform::Time::unscaledDeltaTime();
    const float minimum = MinimumLoadingTime();
    float p = minimum > 0 ? loadingTime / minimum : 1.0f;
    if (!(p >= 0)) p = 0;
    if (p > 1) p = 1;
    onLoading.Invoke(p);
    onLoadingString.Invoke(ProgressText(p));
}

std::string StuntSceneManager::ProgressText(float progress) {
    // nearbyint rounds a half to the even neighbour in the default rounding mode.
    float percent = std::nearbyint(progress * 100.0f);
    if (!(percent >= 0)) percent = 0;
    if (percent > 100) percent = 100;
    return std::to_string(int32_t(percent));
}

int32_t StuntSceneManager::GetCurrentSceneIndex() const {
    return Engine::Get().scenes().activeSceneIndex();
}

void StuntSceneManager::LoadScene(int32_t sceneBuildIndex) {
    if (isLoading_) return;
    platform::SceneService& scenes = Engine::Get().scenes();
    if (sceneBuildIndex < 0 || sceneBuildIndex >= scenes.sceneCount()) {
        Log::Error(
            Log::Format("There is no scene {0} in the scene list ({1} scenes); nothing is loaded",
                        sceneBuildIndex, scenes.sceneCount()),
            this);
        // The screen shown for this request must not stay up over the old scene.
        HideLoadingScreens();
        return;
    }
    if (!CurrentScreen()) {
        HideLoadingScreens();
        return;
    }
    StartRoutine(LoadSceneRoutine(sceneBuildIndex));
}

void StuntSceneManager::LoadScene(const std::string& sceneName) {
    if (isLoading_) return;
    // By the scene list, so a scene that is not loaded yet is found too.
    const int32_t index = Engine::Get().scenes().IndexOf(sceneName);
    if (index < 0) {
        Log::Error(
            Log::Format("There is no scene '{0}' in the scene list; nothing is loaded", sceneName),
            this);
        HideLoadingScreens();
        return;
    }
    LoadScene(index);
}

void StuntSceneManager::LoadScene() {
    LoadScene(int32_t(sceneToLoad));
}

SceneObject* StuntSceneManager::CurrentScreen() const {
    const bool inList =
        currentLoadingIndex >= 0 && size_t(currentLoadingIndex) < loadingScreens.size();
    SceneObject* screen = inList ? loadingScreens[size_t(currentLoadingIndex)].get() : nullptr;
    if (!screen)
        Log::Error(Log::Format("Loading screen {0} is not one of the {1} loading screens",
                               currentLoadingIndex, loadingScreens.size()),
                   this);
    return screen;
}

float StuntSceneManager::MinimumLoadingTime() const {
    // 0 or less, or not a number: a load is over as soon as its scene is ready.
    return consistentLoadingTime > 0 ? consistentLoadingTime : 0.0f;
}

void StuntSceneManager::HideLoadingScreens() {
    for (auto& screen : loadingScreens)
        if (screen) screen->SetActive(false);
}

void StuntSceneManager::ShowLoadingScreen(bool /*active*/) {
    SceneObject* screen = CurrentScreen();
    if (!screen) return;
    HideLoadingScreens();
    screen->SetActive(true);
}

bool StuntSceneManager::BeginLoad() {
    SceneObject* screen = CurrentScreen();
    if (!screen) return false;
    // Loading before the screen comes up: the screen's own content asks for the
    // prepared load when it is shown, and that request must find this one running.
    isLoading_ = true;
    loadingTime = 0;
    screen->SetActive(true);
    return true;
}

platform::Routine StuntSceneManager::LoadSceneRoutine(int32_t sceneBuildIndex) {
    if (!BeginLoad()) co_return;
    VantrelAds::RemoveBanner();
    VantrelAds::ShowAdmobBigBannerTopLeft();
    if (sceneToLoad != SceneType::MainMenu) VantrelAds::ShowAdmobVideoNetworkInterstitial();
    // A load from a paused level must not arrive paused and silent.
    platform::AudioListener::pause(false);
    platform::Time::timeScale(1);
    onLoadingStart.Invoke();

    platform::SceneService& scenes = Engine::Get().scenes();
    for (int32_t index : unloadableScenes)
        if (scenes.IsLoaded(index)) scenes.UnloadScene(index);

    std::shared_ptr<platform::LoadHandle> load = scenes.LoadScene(sceneBuildIndex, loadSceneMode);
    load->allowActivation = false;
    const float minimum = MinimumLoadingTime();
    while (!load->failed && (!load->done || loadingTime < minimum)) {
        if (loadingTime >= minimum) load->allowActivation = true;
        co_await platform::NextFrame{};
    }
    VantrelAds::RemoveBigBanner();
    // A failed load has nothing to activate: the player stays in the scene they were in.
    if (load->failed)
        Log::Error(Log::Format("Loading scene {0} failed: {1}", sceneBuildIndex, load->error),
                   this);
    onLoadingFinished.Invoke();
    if (!load->failed) scenes.SetActiveScene(scenes.GetLoadedScene(sceneBuildIndex));
    isLoading_ = false;
    // Every screen: one re-shown during the load may not be the one it started with.
    HideLoadingScreens();
}

void StuntSceneManager::SetObjsToLoad(std::vector<Ref<SceneObject>> objs) {
    objsToLoad = std::move(objs);
}

void StuntSceneManager::SetObjsToDeload(std::vector<Ref<SceneObject>> objs) {
    objsToDeLoad = std::move(objs);
}

void StuntSceneManager::LoadObjects() {
    // Two fake loads at once would each hide and show the staged objects.
    if (isLoading_) return;
    if (!CurrentScreen()) {
        HideLoadingScreens();
        return;
    }
    StartRoutine(LoadObjsRoutine());
}

platform::Routine StuntSceneManager::LoadObjsRoutine() {
    if (!BeginLoad()) co_return;
    onLoadingStart.Invoke();
    // A staged object destroyed since it was listed is skipped.
    for (auto& o : std::vector<Ref<SceneObject>>(objsToDeLoad))
        if (o) o->SetActive(false);
    // Loading until the very end: a request in the last frame must still be refused.
    const float minimum = MinimumLoadingTime();
    while (loadingTime < minimum) co_await platform::EndOfFrame{};
    for (auto& o : std::vector<Ref<SceneObject>>(objsToLoad))
        if (o) o->SetActive(true);
    isLoading_ = false;
    onLoadingFinished.Invoke();
    HideLoadingScreens();
}

void RegisterStuntSceneManager(platform::TypeRegistry& registry) {
    platform::RegisterEnum<SceneType>(registry, "SceneType",
                                      {{"MainMenu", SceneType::MainMenu},
                                       {"Feed", SceneType::Feed},
                                       {"Treat", SceneType::Treat},
                                       {"Grooming", SceneType::Grooming},
                                       {"PadockCleanUp", SceneType::PadockCleanUp},
                                       {"MockOut", SceneType::MockOut},
                                       {"UKChamionShip", SceneType::UKChamionShip},
                                       {"USChamionShip", SceneType::USChamionShip},
                                       {"AustralianChamionShip", SceneType::AustralianChamionShip},
                                       {"AfricanChamionShip", SceneType::AfricanChamionShip}});
    using M = StuntSceneManager;
    platform::RegisterType<M>(registry, "StuntSceneManager")
        .Base<platform::Component>()
        .Field("destroyOnLoad", &M::destroyOnLoad)
        .Field("isFakeLoading", &M::isFakeLoading)
        .Field("loadSceneMode", &M::loadSceneMode)
        .Field("sceneToLoad", &M::sceneToLoad)
        .Field("unloadableScenes", &M::unloadableScenes)
        .Field("objsToLoad", &M::objsToLoad)
        .Field("objsToDeLoad", &M::objsToDeLoad)
        .Field("loadingScreens", &M::loadingScreens)
        .Field("consistentLoadingTime", &M::consistentLoadingTime)
        .Field("onLoadingStart", &M::onLoadingStart)
        .Field("onLoading", &M::onLoading)
        .Field("onLoadingString", &M::onLoadingString)
        .Field("onLoadingFinished", &M::onLoadingFinished)
        .Field("loadingTime", &M::loadingTime)
        .Field("currentLoadingIndex", &M::currentLoadingIndex)
        .Property("IsLoading", &M::IsLoading)
        .Property("Instance", &M::Instance)
        .Operation("LoadScene", static_cast<void (M::*)(int32_t)>(&M::LoadScene))
        .Operation("LoadScene", static_cast<void (M::*)(const std::string&)>(&M::LoadScene))
        .Operation("LoadScene", static_cast<void (M::*)()>(&M::LoadScene))
        .Operation("ShowLoadingScreen", &M::ShowLoadingScreen)
        .Operation("LoadObjects", &M::LoadObjects)
        .Done();
}
