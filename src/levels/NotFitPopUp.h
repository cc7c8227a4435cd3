// NotFitPopUp: the one pop-up shown when the horse cannot pay a round's
// entry costs, on the shows screen and in the ring alike. It names the stat
// that falls short and by how much ("Energy 7 of 10") and offers the ways to
// restore it: the care scene authored for that stat (a button that goes
// there) and, where energy is short, the energy video. While it is open it
// follows the horse, so a watched video updates it at once.
//
// Scene use: placed from prefabs/ui/NotFit as the ChampionshipStarter's
// notFitPopUp or the level manager's requirementsNotMet; they call Show
// instead of only activating it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "horse/StatType.h"
#include "levels/EntryCosts.h"
#include "levels/LevelData.h"
#include "platform/scene/Component.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scenes/SceneType.h"

namespace Game {

// What the pop-up says and offers for one short stat.
struct RestoreWay {
    StatType stat = StatType::Energy;
    std::string name;      // "Energy"
    std::string advice;    // "Feed your horse to give it energy."
    SceneType careScene = SceneType::Feed;
    std::string careText;  // the care button's label, "FEED"
    platform::ui::Sprite icon;
};

class NotFitPopUp : public platform::Component {
  public:
    std::string format = "{stat} {have} of {need}";
    std::string readyText = "Fit to compete again";
    std::vector<RestoreWay> ways;
    platform::Ref<platform::ui::Text> shortLabel;
    platform::Ref<platform::ui::Text> adviceLabel;
    platform::Ref<platform::ui::Image> icon;
    platform::Ref<platform::ui::Button> careButton;
    platform::Ref<platform::ui::Text> careLabel;
    platform::Ref<platform::SceneObject> energyVideo;  // shown while energy is short
    int32_t loadingIndex = 1;                           // the loading screen of the trip to care

    // Opens popUp for the level the horse could not enter; a pop-up without
    // this component is only shown.
    static void Show(platform::SceneObject* popUp, const ZAROZURIV::LevelManagement::LevelData* level);
    void ShowFor(const ZAROZURIV::LevelManagement::LevelData* level);
    void Refresh();
    // Bound to the care button: loads the care scene of the short stat.
    void GoToCare();

  protected:
    void LateUpdate() override { Refresh(); }

  private:
    const RestoreWay* WayFor(StatType stat) const;
    // The stat the horse is short of for the level, now.
    std::optional<ZAROZURIV::LevelManagement::Shortfall> Current() const;

    platform::Ref<ZAROZURIV::LevelManagement::LevelData> level_;
    std::string shown_;
    friend void RegisterNotFitPopUp(platform::TypeRegistry& registry);
};

}  // namespace Game
