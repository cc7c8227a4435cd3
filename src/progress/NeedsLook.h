// NeedsLook and NeedsLabel: how a horse's needs (HorseNeeds) show.
//
// NeedsLook sits on the horse model (prefabs/horse/Horse.json): a dirty
// horse wears its mud patches (`dirt`), a hungry one carries a hay icon over
// its head and stands with its head low (HorseGait.headLow). It follows the
// record shown by the model's own Game::Horse, or, on a companion horse
// whose Game::Horse is disabled, its OwnedHorse's record, and looks again a
// few times a second, so a wash or a feed shows at once.
//
// NeedsLabel writes the shown horse's needs into a text label (the stable
// panel's), and hides it for a horse the player does not own.
#pragma once

#include <string>

#include "platform/animation/HorseGait.h"
#include "platform/scene/Component.h"
#include "platform/ui/Text.h"
#include "progress/EconomySO.h"

namespace Game {

class HorseDataSO;
class Horse;

class NeedsLook : public platform::Component {
  public:
    platform::Ref<EconomySO> economy;               // hungryFrom, dirtyBelow
    platform::Ref<platform::SceneObject> dirt;        // shown while dirty
    platform::Ref<platform::SceneObject> hungryIcon;  // shown while hungry
    platform::Ref<platform::HorseGait> gait;          // its head hangs while hungry
    float hungryHeadLow = 0.45f;
    float checkSeconds = 0.25f;

    bool dirty() const { return dirty_; }
    bool hungry() const { return hungry_; }

    void Refresh();
    void OnStart() override { Refresh(); }
    void Update() override;

  private:
    HorseDataSO* Record() const;
    bool dirty_ = false, hungry_ = false;
    float sinceCheck_ = 0;
};

class NeedsLabel : public platform::Component {
  public:
    platform::Ref<Horse> horse;  // the roster whose shown record it describes
    platform::Ref<platform::ui::Text> label;
    std::string format = "Fed {0}%   Clean {1}%";
    float checkSeconds = 0.25f;

    void Refresh();
    void OnActivate() override { Refresh(); }
    void Update() override;

  private:
    float sinceCheck_ = 0;
};

}  // namespace Game
