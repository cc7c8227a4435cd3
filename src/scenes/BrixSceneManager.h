// BrixSceneManager: the toolkit's simpler scene loader. It shows one loading
// screen with a progress bar while a scene loads in single mode; with
// useConsistentLoadingSpeed the bar eases toward full at a steady rate
// instead of showing the load's own progress. Scenes wire buttons to it
// through SceneLoader.
#pragma once

#include "foundation/Singleton.h"
#include "platform/time/Routine.h"

namespace platform::ui {
class Image;
}

namespace ZAROZURIV::LevelManagement {

class BrixSceneManager : public Core::Singleton<BrixSceneManager> {
  public:
    platform::Ref<platform::ui::Image> progressBar;
    platform::Ref<platform::SceneObject> loadingScreen;
    bool useConsistentLoadingSpeed = false;
    float consistentLoadingSpeed = 5.0f;

    bool IsLoading() const { return isLoading_; }

    int32_t GetCurrentSceneIndex() const;
    // Ignored while a load runs; a scene outside the scene list is refused with an error.
    void LoadScene(int32_t sceneBuildIndex);
    void LoadScene(const std::string& sceneName);
    virtual platform::Routine LoadSceneRoutine(int32_t sceneBuildIndex);

  private:
    bool isLoading_ = false;
};

}  // namespace ZAROZURIV::LevelManagement
