// HorseErrands: the paddock's actions on one horse (drink, graze, cuddle,
// rest, come to the gate). Each errand walks the horse to where it happens,
// then sets the state that plays it (head down at the trough or the hay, a
// nuzzle, lying down); its message says what happened only once it has, and
// every message replaces the one before, the "came when called" card too.
// An errand still under way is dropped when another one, or any other order
// to the horse (laps, back), takes over.
//
// Scene use: on each paddock horse beside its HorseAI; the buttons call
// Run with the errand's name. Errands without a spot happen where the horse
// stands. An errand's voiceClip is played on the horse's voice when it
// happens (a drink, munching, a whinny at the gate), not when it is asked for.
#pragma once

#include <string>
#include <vector>

#include "care/AIState.h"
#include "care/HorseAI.h"
#include "horse/Buyable.h"
#include "platform/audio/SoundEffect.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Text.h"

namespace Game {

struct HorseErrand {
    std::string name;                           // what a button asks for: "Drink"
    platform::Ref<platform::SceneObject> spot;  // where it happens; none: where the horse is
    platform::Ref<platform::SceneObject> marker;  // moved onto the spot and followed (the flag)
    platform::Ref<platform::SceneObject> faces;   // what the horse turns to there (the trough)
    AIState state = AIState::Idle;               // what it does there
    std::string goingText;                       // on the way: "Your horse heads for the water..."
    std::string doneText;                        // once there: "Your horse takes a long drink."
    bool showCard = false;                       // the "came when called" card, once there
    std::vector<StatGrant> grants;               // paid once there
    int32_t voiceClip = -1;                      // the voice's clip played once there; -1: none
};

class HorseErrands : public platform::Component {
  public:
    platform::Ref<HorseAI> horse;
    std::vector<HorseErrand> errands;
    platform::Ref<platform::ui::Text> message;
    platform::Ref<platform::SceneObject> card;  // the "came when called" card
    platform::Ref<platform::SoundEffect> voice;  // the horse's voice, heard as an errand happens

    // Starts the errand of that name (an unknown name does nothing).
    void Run(const std::string& name);
    // Says a message in place of the last one (for the scene's other orders).
    void Say(const std::string& text);
    // The errand under way, or none.
    const HorseErrand* pending() const;

  protected:
    void Update() override;

  private:
    void Arrive(const HorseErrand& errand);

    int32_t pending_ = -1;
    friend void RegisterHorseErrands(platform::TypeRegistry& registry);
};

}  // namespace Game
