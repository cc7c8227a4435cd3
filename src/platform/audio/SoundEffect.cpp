/*
 * Turns a play request into a one-shot on the engine's AudioSystem. Play draws an index and hands
 * it to PlayClip, which checks it and passes this component's settings along; RegisterSoundEffect
 * exposes both to content.
 */
#include "platform/audio/SoundEffect.h"

#include <algorithm>

#include "platform/audio/AudioSystem.h"
#include "platform/core/TypeRegistry.h"

namespace platform {

void SoundEffect::Play() {
    if (clips.empty() || !isActiveAndEnabled()) return;
    AudioSystem& audio = AudioSystem::Current();
    // With three clips, a draw of 0.7 gives 2.1 and so index 2. A single clip takes no draw, which
    // leaves the shared random sequence untouched.
    const size_t pick = clips.size() > 1 ? size_t(audio.NextRandom() * float(clips.size())) : 0;
    // Float rounding could lift the product to clips.size(), so the index is capped.
    PlayClip(int32_t(std::min(pick, clips.size() - 1)));
}

void SoundEffect::PlayClip(int32_t index) {
    if (index < 0 || size_t(index) >= clips.size() || !isActiveAndEnabled()) return;
    AudioClip* clip = clips[size_t(index)].get();
    if (!clip) return;
    AudioSystem::Current().PlayOneShot(
        *clip, {volume, pitch, randomPitch, ignoreGlobalPause, ignoreQuiet, this});
}

void SoundEffect::OnActivate() {
    if (playOnActivate) Play();
}

void RegisterSoundEffect(platform::TypeRegistry& registry) {
    RegisterType<SoundEffect>(registry, "Audio::SoundEffect")
        .Base<Component>()
        .Field("clips", &SoundEffect::clips)
        .Field("volume", &SoundEffect::volume)
        .Field("pitch", &SoundEffect::pitch)
        .Field("randomPitch", &SoundEffect::randomPitch)
        .Field("playOnActivate", &SoundEffect::playOnActivate)
        .Field("ignoreGlobalPause", &SoundEffect::ignoreGlobalPause)
        .Field("ignoreQuiet", &SoundEffect::ignoreQuiet)
        .Operation("Play", &SoundEffect::Play)
        .Operation("PlayClip", &SoundEffect::PlayClip)
        .Done();
}

}  // namespace platform
