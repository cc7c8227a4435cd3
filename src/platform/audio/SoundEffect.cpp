#include "platform/audio/SoundEffect.h"

#include "platform/audio/AudioSystem.h"
#include "platform/core/TypeRegistry.h"

namespace platform {

void SoundEffect::Play() {
    if (clips.empty() || !isActiveAndEnabled()) return;
    AudioSystem& audio = AudioSystem::Current();
    const size_t pick = clips.size() > 1 ? size_t(audio.NextRandom() * float(clips.size())) : 0;
    AudioClip* clip = clips[std::min(pick, clips.size() - 1)].get();
    if (!clip) return;
    audio.PlayOneShot(*clip, {volume, pitch, randomPitch, ignoreGlobalPause, ignoreQuiet, this});
}

void SoundEffect::OnActivate() {
    if (playOnActivate) Play();
}

static const bool registered = RegisterType<SoundEffect>("Audio::SoundEffect")
                                   .Base<Component>()
                                   .Field("clips", &SoundEffect::clips)
                                   .Field("volume", &SoundEffect::volume)
                                   .Field("pitch", &SoundEffect::pitch)
                                   .Field("randomPitch", &SoundEffect::randomPitch)
                                   .Field("playOnActivate", &SoundEffect::playOnActivate)
                                   .Field("ignoreGlobalPause", &SoundEffect::ignoreGlobalPause)
                                   .Field("ignoreQuiet", &SoundEffect::ignoreQuiet)
                                   .Operation("Play", &SoundEffect::Play)
                                   .Done();

}  // namespace platform
