// ButtonSFX: gives every button a randomised click. On start it adds its
// Play to the click of every button loaded at that moment, active or not
// (buttons made later are not covered; two ButtonSFX give each button two
// clicks). Play stops the source if it is playing, then plays one of `clips`
// picked at random, with a pitch and a volume drawn between the x (lowest)
// and y (highest) of `pitch` and `volume`, both ends included.
//
// Scene use: once per scene, on an object with an Audio::AudioSource
// (taken as `audioSource` when that field is left empty) and the click
// sounds as `clips`, for example pitch (0.9, 1.1) and volume (0.8, 1).
#pragma once

#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/ui/Button.h"

namespace Game {

class ButtonSFX : public platform::Component {
  public:
    platform::Vector2 pitch{1, 1};
    platform::Vector2 volume{1, 1};
    std::vector<platform::Ref<platform::AudioClip>> clips;
    platform::Ref<platform::AudioSource> audioSource;

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    void Play();

  private:
    std::vector<platform::Ref<platform::ui::Button>> hooked_;
    friend void RegisterButtonSFX(platform::TypeRegistry& registry);
};

}  // namespace Game
