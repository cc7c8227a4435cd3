// ButtonSound ("UI::ButtonSound"): the click of one button or toggle. It sits
// on the same object as the Button or Toggle and plays `clip` when the
// player clicks it while it is interactable, or `lockedClip` (when set) when
// it is not: a greyed-out item answers with a dull thud instead of nothing.
// Clicks play through the engine's shared voices and are heard during the
// global pause (the pause menu's own buttons). Content gives every button
// one; scripts/wire-button-sounds adds it where it is missing.
#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/core/Object.h"
#include "platform/scene/Component.h"
#include "platform/ui/PointerEvents.h"

namespace platform::ui {

class ButtonSound : public Component, public IPointerClickHandler {
  public:
    Ref<AudioClip> clip;
    Ref<AudioClip> lockedClip;
    float volume = 1;

    void OnPointerClick(PointerEventData& e) override;
    // The click as if the player had made it (scenarios, keys bound to a button).
    void Play();
};

}  // namespace platform::ui
