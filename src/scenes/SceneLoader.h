// SceneLoader: wires buttons to the toolkit's BrixSceneManager. Each load
// first removes both banners, so no ad hangs over the loading screen.
#pragma once

#include "platform/scene/Component.h"

namespace ZAROZURIV::Utils::MiniComponents::LevelManagement {

class SceneLoader : public platform::Component {
  public:
    void LoadScene(int32_t sceneBuildIndex);
    void RestartScene();
    void LoadNextScene();
};

}  // namespace ZAROZURIV::Utils::MiniComponents::LevelManagement
