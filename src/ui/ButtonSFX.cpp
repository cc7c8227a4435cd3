#include "ui/ButtonSFX.h"

#include "platform/core/Random.h"
#include "platform/core/TypeRegistry.h"

namespace Game {

void RegisterButtonSFX(platform::TypeRegistry& registry) {
    platform::RegisterType<ButtonSFX>(registry, "Game::ButtonSFX")
        .Base<platform::Component>()
        .Field("pitch", &ButtonSFX::pitch)
        .Field("volume", &ButtonSFX::volume)
        .Field("clips", &ButtonSFX::clips)
        .Field("audioSource", &ButtonSFX::audioSource)
        .Operation("Play", &ButtonSFX::Play)
        .Done();
}

void ButtonSFX::OnCreate() {
    // The source on the same object is the default, as when the component is added by hand.
    if (!audioSource) audioSource = GetComponent<platform::AudioSource>();
}

void ButtonSFX::OnStart() {
    const platform::Ref<ButtonSFX> self(this);
    for (platform::ui::Button* button : platform::ui::Button::FindAllLoaded()) {
        // A button may outlive this component: the handler checks it is still there.
        button->onClick.AddListener(this, [self] {
            if (ButtonSFX* sfx = self.get()) sfx->Play();
        });
        hooked_.emplace_back(button);
    }
}

void ButtonSFX::OnDestroy() {
    for (auto& button : hooked_)
        if (button) button->onClick.RemoveListener(this);
    hooked_.clear();
}

void ButtonSFX::Play() {
    platform::AudioSource* source = audioSource.get();
    // Leaving before Stop means that an empty clip list does not cut off a sound already playing,
    // and the random pick below never sees an empty range.
    if (!source || clips.empty()) return;
    if (source->isPlaying()) source->Stop();
    // The index must stay below the clip count, so this relies on the integer Range leaving out
    // its upper bound: 0, 1 or 2 for three clips.
    source->clip(clips[size_t(platform::Random::Range(0, int32_t(clips.size())))].get());
    source->pitch(platform::Random::Range(pitch.x, pitch.y));
    source->volume(platform::Random::Range(volume.x, volume.y));
    source->Play();
}

}  // namespace Game
