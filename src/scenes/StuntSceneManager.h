// StuntSceneManager: the game's scene loader. Every change of scene goes
// through it: a caller prepares the scene (sceneToLoad), the loading screen
// (currentLoadingIndex) and whether the load is a fake one, then shows the
// screen; the screen's own content calls Load() on a StuntSceneLoader (or
// LoadScene() here) once it is up. A load keeps its screen up for
// consistentLoadingTime real seconds however fast the scene loads, reports
// time-based progress every frame and lets the new scene activate only then.
// A fake load shows the screen for the same time and switches two lists of
// staged objects instead of loading a scene.
//
// It lives on the root of a persistent tree (destroyOnLoad false) whose
// children are the loading screens, so the routine that replaces the scenes
// survives the replacement. Every scene carries a copy (so each also opens on
// its own); the first one created stays and later copies remove themselves.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "foundation/Singleton.h"
#include "platform/core/BindableEvent.h"
#include "platform/scene/SceneService.h"
#include "platform/time/Routine.h"
#include "scenes/SceneType.h"

class StuntSceneManager : public ZAROZURIV::Core::Singleton<StuntSceneManager> {
  public:
    // ---- Settings of the next load (they persist from scene to scene)
    bool isFakeLoading = false;
    platform::LoadSceneMode loadSceneMode = platform::LoadSceneMode::Single;
    SceneType sceneToLoad = SceneType::MainMenu;
    // Unloaded, when loaded, at the start of every scene load.
    std::vector<int32_t> unloadableScenes;
    // Staged objects a fake load shows at its end and hides at its start.
    std::vector<platform::Ref<platform::SceneObject>> objsToLoad;
    std::vector<platform::Ref<platform::SceneObject>> objsToDeLoad;
    // At most one is shown at a time.
    std::vector<platform::Ref<platform::SceneObject>> loadingScreens;
    // Minimum real time of every load; 0 or less ends a load as soon as the scene is ready.
    float consistentLoadingTime = 5.0f;

    // ---- Reports
    platform::BindableEvent<> onLoadingStart;
    platform::BindableEvent<float> onLoading;              // 0 ... 1 every frame while loading
    platform::BindableEvent<std::string> onLoadingString;  // "0" ... "100", no percent sign
    platform::BindableEvent<> onLoadingFinished;

    // ---- State
    bool IsLoading() const { return isLoading_; }
    float loadingTime = 0;  // real seconds since the current load started
    int32_t currentLoadingIndex = 0;

    // ---- Moments
    void OnCreate() override;
    void Update() override;

    // ---- Loading
    int32_t GetCurrentSceneIndex() const;
    // Ignored while a load (real or fake) runs; an index or name outside the
    // scene list is refused with an error and loads nothing.
    void LoadScene(int32_t sceneBuildIndex);
    void LoadScene(const std::string& sceneName);
    void LoadScene();
    // Shows the screen at currentLoadingIndex (and hides the others); the
    // argument does not change that.
    virtual void ShowLoadingScreen(bool active);
    virtual platform::Routine LoadSceneRoutine(int32_t sceneBuildIndex);

    // ---- Fake loads
    void SetObjsToLoad(std::vector<platform::Ref<platform::SceneObject>> objs);
    void SetObjsToDeload(std::vector<platform::Ref<platform::SceneObject>> objs);
    // Ignored while a load runs.
    void LoadObjects();
    virtual platform::Routine LoadObjsRoutine();

    // The progress text for a progress value: the nearest whole percent, a
    // half going to the even neighbour.
    static std::string ProgressText(float progress);

  private:
    // The screen at currentLoadingIndex, or nullptr with an error naming the index.
    platform::SceneObject* CurrentScreen() const;
    void HideLoadingScreens();
    float MinimumLoadingTime() const;
    bool BeginLoad();

    bool isLoading_ = false;
};
