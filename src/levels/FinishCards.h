// FinishCards: picks the card a won round ends on. A championship's last
// round (its Grand Prix) has a card of its own, which says that the next
// championship has opened; every other round ends on the ordinary card.
//
// Scene use: on a championship scene's canvas; the level manager's
// onLevelFinished calls Show in place of showing the ordinary card.
#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"

namespace platform {
class TypeRegistry;
}  // namespace platform

namespace Game {

class FinishCards : public platform::Component {
  public:
    platform::Ref<platform::SceneObject> roundCard;
    platform::Ref<platform::SceneObject> finalCard;  // the last round of the list

    void Show();
    // The scene's level manager plays the last level of its list.
    static bool PlayingLastLevel();

  private:
    friend void RegisterFinishCards(platform::TypeRegistry& registry);
};

}  // namespace Game
