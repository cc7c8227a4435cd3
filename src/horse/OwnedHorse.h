// OwnedHorse: a horse of the player's roster standing in a care scene beside
// the selected one. rank 0 is the selected horse itself; rank 1 is the first
// other owned horse in roster order, rank 2 the next, and so on. On start it
// puts that record's skin and hair on its model and its name (horseName) on
// `nameText`; when the player owns no such horse it hides its own object and
// every object in `controls`, so a scene only offers horses the player has.
//
// Scene use: on a horse model placed from horse/Horse whose own Game::Horse is
// disabled, with `roster` on the scene's roster (the player's horse) and the
// model's two MaterialChangers; `controls` are the buttons that order it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "horse/Horse.h"
#include "horse/HorseDataSO.h"
#include "horse/MaterialChanger.h"
#include "platform/scene/Component.h"
#include "platform/ui/Text.h"

namespace platform {
class TypeRegistry;
}  // namespace platform

namespace Game {

class OwnedHorse : public platform::Component {
  public:
    platform::Ref<Horse> roster;
    int32_t rank = 1;
    platform::Ref<ZAROZURIV::Utils::MaterialChanger> skinMaterialChanger;
    platform::Ref<ZAROZURIV::Utils::MaterialChanger> hairMaterialChanger;
    platform::Ref<platform::ui::Text> nameText;
    std::string format = "{name}";  // "{name}" stands for the horse's name
    std::vector<platform::Ref<platform::SceneObject>> controls;

    // The record this horse stands for now (absent when the player owns too few).
    HorseDataSO* Record() const;
    // Applies the record's looks and name, or hides the horse and its controls.
    void Refresh();

  protected:
    void OnStart() override { Refresh(); }

  private:
    friend void RegisterOwnedHorse(platform::TypeRegistry& registry);
};

}  // namespace Game
