// ShowsOnReturn: brings the player back from a won Grand Prix to the shows
// screen with the championship it opened. The result card's Next button
// asks the shared ReturnToShowsSO asset for a panel by name (or "Cards" for
// the list of championships) before it leaves for the menu; the menu's
// shows screen takes the request once when it starts and opens that panel.
//
// Scene use: the asset is content/assets/levels/ReturnToShows; the
// component sits on the main menu's shows screen prefab.
#pragma once

#include <string>
#include <vector>

#include "platform/content/DataAsset.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"

namespace platform {
class TypeRegistry;
}  // namespace platform

namespace Game {

class ReturnToShowsSO : public platform::DataAsset {
  public:
    std::string panel;  // empty: nothing asked for

    void Request(const std::string& name) { panel = name; }
    // The request, once.
    std::string Take();
};

class ShowsOnReturn : public platform::Component {
  public:
    platform::Ref<ReturnToShowsSO> request;
    platform::Ref<platform::SceneObject> screen;
    platform::Ref<platform::SceneObject> cards;                // the list of championships
    std::vector<platform::Ref<platform::SceneObject>> panels;  // one per championship, by name

    // Opens the screen at the panel named (the cards for any other name).
    void Open(const std::string& panel);

  protected:
    void OnStart() override;

  private:
    friend void RegisterShowsOnReturn(platform::TypeRegistry& registry);
};

}  // namespace Game
