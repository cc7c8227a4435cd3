/*
 * Passes the requests of buttons and loading screens on to the shared StuntSceneManager. A load
 * takes two steps: a named load or LoadObjectsWithFakeLoading writes the settings into the manager
 * and shows a loading screen, then Load reads them back and starts the real or the fake load. The
 * settings live in the manager, so the two steps can come from different loaders. Without a
 * manager the operations do nothing.
 */
#include "scenes/StuntSceneLoader.h"

#include "ads/VantrelAds.h"
#include "platform/core/TypeRegistry.h"
#include "scenes/StuntSceneManager.h"

namespace {
// The manager, or nullptr (Instance has logged that there is none).
StuntSceneManager* Manager() {
    return StuntSceneManager::Instance();
}

bool IsChampionship(SceneType scene) {
    return scene == SceneType::UKChamionShip || scene == SceneType::USChamionShip ||
           scene == SceneType::AustralianChamionShip || scene == SceneType::AfricanChamionShip;
}
}  // namespace

void StuntSceneLoader::SetLoadingIndex(int32_t index) {
    if (auto* m = Manager()) m->currentLoadingIndex = index;
}

void StuntSceneLoader::SetFakeLoadingStatus(bool active) {
    if (auto* m = Manager()) m->isFakeLoading = active;
}

void StuntSceneLoader::SetObjs() {
    // Copies of the lists: this loader may be gone (its scene replaced) before the manager uses
    // them.
    if (auto* m = Manager()) {
        m->SetObjsToLoad(objsToLoad);
        m->SetObjsToDeload(objsToDeLoad);
    }
}

// The number is not checked here: 3 becomes Grooming, and one outside the scene list is refused
// later by the manager's LoadScene.
void StuntSceneLoader::SetLoadSceneIndex(int32_t index) {
    SetLoadSceneIndex(SceneType(index));
}

void StuntSceneLoader::SetLoadSceneIndex(SceneType sceneType) {
    // The manager keeps a single current screen index for all loaders, so each request first puts
    // in its own.
    SetLoadingIndex(loadingIndex);
    if (auto* m = Manager()) m->sceneToLoad = sceneType;
}

void StuntSceneLoader::ShowLoadingScreen(bool active) {
    // Must come first, because the manager picks the screen to show by this index.
    SetLoadingIndex(loadingIndex);
    if (auto* m = Manager()) m->ShowLoadingScreen(active);
}

void StuntSceneLoader::LoadObjects() {
    if (auto* m = Manager()) m->LoadObjects();
}

void StuntSceneLoader::LoadObjectsWithFakeLoading() {
    auto* m = Manager();
    // New lists or a changed flag would disturb the load that is already running.
    if (!m || m->IsLoading()) return;
    SetFakeLoadingStatus(true);
    SetObjs();
    // The screen comes last: its own content may call Load as soon as it is shown, and Load needs
    // the flag and the lists in place.
    ShowLoadingScreen(true);
}

void StuntSceneLoader::Load() {
    // This is the index of the loader that calls Load, and the manager brings up that screen when
    // the load begins, so it should match the one shown during preparation.
    SetLoadingIndex(loadingIndex);
    auto* m = Manager();
    if (!m) return;
    if (m->isFakeLoading)
        LoadObjects();
    else
        m->LoadScene(int32_t(m->sceneToLoad));
}

// Skips the preparation: sceneToLoad and loadSceneMode keep their last values, and the manager
// shows the screen itself when the load begins.
void StuntSceneLoader::RestartScene() {
    SetLoadingIndex(loadingIndex);
    if (auto* m = Manager()) m->LoadScene(m->GetCurrentSceneIndex());
}

// From the last scene, index 9 of 10, this asks for 10; the manager logs an error, hides the
// loading screens and stays in the scene.
void StuntSceneLoader::LoadNextScene() {
    SetLoadingIndex(loadingIndex);
    if (auto* m = Manager()) m->LoadScene(m->GetCurrentSceneIndex() + 1);
}

void StuntSceneLoader::PrepareLoad(SceneType scene) {
    StuntSceneManager* m = Manager();
    // A second request (a double tap, the back key during a load) would change
    // the settings of the load that is running.
    if (!m || m->IsLoading()) return;
    m->loadSceneMode = platform::LoadSceneMode::Single;
    SetLoadSceneIndex(scene);
    // A flag left over from an earlier fake load would make Load switch objects instead of loading
    // the scene.
    SetFakeLoadingStatus(false);
    ShowLoadingScreen(true);
}

void StuntSceneLoader::LoadMainMenu() {
    StuntSceneManager* m = Manager();
    // PrepareLoad makes the same test, but only after the interstitial, which a second tap would
    // otherwise bring up again.
    if (!m || m->IsLoading()) return;
    // Leaving a show: the second network's interstitial.
    if (IsChampionship(m->sceneToLoad)) VantrelAds::ShowVideoNetworkInterstitial();
    // Has to follow the championship test, since it overwrites sceneToLoad with MainMenu. That
    // field holds the scene last prepared, not the active one.
    PrepareLoad(SceneType::MainMenu);
}

void StuntSceneLoader::LoadFeed() {
    PrepareLoad(SceneType::Feed);
}
void StuntSceneLoader::LoadWash() {
    PrepareLoad(SceneType::Grooming);
}
void StuntSceneLoader::LoadTreat() {
    PrepareLoad(SceneType::Treat);
}
void StuntSceneLoader::LoadPadockCleaning() {
    PrepareLoad(SceneType::PadockCleanUp);
}
void StuntSceneLoader::LoadMockOut() {
    PrepareLoad(SceneType::MockOut);
}

// The two casts tell the SetLoadSceneIndex overloads apart, so that it can be called with a number
// or a SceneType.
void RegisterStuntSceneLoader(platform::TypeRegistry& registry) {
    using L = StuntSceneLoader;
    platform::RegisterType<L>(registry, "StuntSceneLoader")
        .Base<platform::Component>()
        .Field("loadingIndex", &L::loadingIndex)
        .Field("objsToLoad", &L::objsToLoad)
        .Field("objsToDeLoad", &L::objsToDeLoad)
        .Operation("SetLoadingIndex", &L::SetLoadingIndex)
        .Operation("SetFakeLoadingStatus", &L::SetFakeLoadingStatus)
        .Operation("SetObjs", &L::SetObjs)
        .Operation("SetLoadSceneIndex", static_cast<void (L::*)(int32_t)>(&L::SetLoadSceneIndex))
        .Operation("SetLoadSceneIndex", static_cast<void (L::*)(SceneType)>(&L::SetLoadSceneIndex))
        .Operation("ShowLoadingScreen", &L::ShowLoadingScreen)
        .Operation("LoadObjects", &L::LoadObjects)
        .Operation("LoadObjectsWithFakeLoading", &L::LoadObjectsWithFakeLoading)
        .Operation("Load", &L::Load)
        .Operation("RestartScene", &L::RestartScene)
        .Operation("LoadNextScene", &L::LoadNextScene)
        .Operation("LoadMainMenu", &L::LoadMainMenu)
        .Operation("LoadFeed", &L::LoadFeed)
        .Operation("LoadWash", &L::LoadWash)
        .Operation("LoadTreat", &L::LoadTreat)
        .Operation("LoadPadockCleaning", &L::LoadPadockCleaning)
        .Operation("LoadMockOut", &L::LoadMockOut)
        .Done();
}
