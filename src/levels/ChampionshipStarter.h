// ChampionshipStarter: the entry desk of the shows screen. A level button
// that uses it hands itself over on click; the starter tests the level's
// entry costs against the current horse (health, then love, then energy),
// pays them and lets the button load its level, or shows `notFitPopUp`
// and pays nothing.
//
// Nothing is paid for a level that is locked, for a button without a level
// or outside a level panel, without the scene loader, or while a scene load
// runs (a second tap during the loading screen).
#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"

class StuntLevelUI;

namespace platform {
class TypeRegistry;
}  // namespace platform

namespace Game {

class ChampionshipStarter : public platform::Component {
  public:
    platform::Ref<platform::SceneObject> notFitPopUp;

    void StartChampionShipOnLevelClicked(StuntLevelUI* levelUI);
    void StartChampionShip();

  private:
    platform::Ref<StuntLevelUI> levelUI;

    friend void RegisterChampionshipStarter(platform::TypeRegistry& registry);
};

}  // namespace Game
