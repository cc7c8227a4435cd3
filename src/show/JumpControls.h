// JumpControls ("Game::JumpControls"): the jump control the player chose in
// the settings (the stored control type, "controlsType": 0 Buttons, 1 Tilt,
// 2 Swipe). It sits on the run's controls and, while they are shown:
//  - Buttons: shows buttonControls (the JUMP button, the tap on the arena);
//  - Swipe: hides them and raises onJump for a swipe up anywhere on the
//    screen, at least swipeDistance of the screen's height at swipeSpeed
//    screen heights a second or faster, more up than sideways; a tap or a
//    slow drag is no jump;
//  - Tilt: hides them and raises onJump when the device tips forward by
//    tiltAngle degrees from how it was held (the hold is followed slowly
//    while it is still), once until it comes back within tiltRearm degrees.
//    Without an accelerometer Tilt rides as Buttons.
// hintText shows the hint of the control in use. The keyboard's and a game
// controller's jump keys are the scene's KeyPressEvents, whatever is chosen.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/BindableEvent.h"
#include "platform/scene/Component.h"
#include "platform/ui/Text.h"

namespace Game {

enum class JumpControlType : int32_t { Buttons = 0, Tilt = 1, Swipe = 2 };

class JumpControls : public platform::Component {
  public:
    // ---- Authored
    std::vector<platform::Ref<platform::SceneObject>> buttonControls;
    platform::Ref<platform::ui::Text> hintText;
    std::vector<std::string> hints;  // per control type, in type order
    float swipeDistance = 0.08f;     // share of the screen's height
    float swipeSpeed = 0.6f;         // screen heights per second
    float tiltAngle = 18.0f;         // degrees forward
    float tiltRearm = 8.0f;
    float tiltFollow = 0.5f;  // how fast the hold is followed, per second
    platform::BindableEvent<> onJump;

    // ---- What rides now
    JumpControlType controlType() const { return type_; }
    // The forward tilt (degrees) from the hold now.
    float tilt() const { return tilt_; }

    // Reads the stored choice again and shows its controls.
    void Apply();

    void OnActivate() override { Apply(); }
    void Update() override;

  private:
    void Swipe();
    void Tilt(float dt);

    JumpControlType type_ = JumpControlType::Buttons;
    // Swipe
    bool pressed_ = false, fired_ = false;
    platform::Vector2 pressAt_{0, 0};
    double pressTime_ = 0;
    // Tilt
    bool holdKnown_ = false, tipped_ = false;
    platform::Vector3 hold_{0, 0, 1};
    float tilt_ = 0;
};

}  // namespace Game
