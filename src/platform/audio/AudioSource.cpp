#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/core/TypeRegistry.h"

namespace platform {

static const bool registered = RegisterType<AudioSource>("Audio::AudioSource")
                                   .Base<Component>()
                                   .Field("clip", &AudioSource::clip_)
                                   .Field("volume", &AudioSource::volume_)
                                   .Field("pitch", &AudioSource::pitch_)
                                   .Property("isPlaying", &AudioSource::isPlaying)
                                   .Operation("Play", &AudioSource::Play)
                                   .Operation("Stop", &AudioSource::Stop)
                                   .Done();

void AudioSource::clip(AudioClip* c) {
    if (clip_.get() == c) return;
    Stop();
    clip_ = c;
}

void AudioSource::volume(float v) {
    volume_ = std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f);
}

void AudioSource::pitch(float p) {
    pitch_ = std::isnan(p) ? 1.0f : std::clamp(p, 0.01f, 3.0f);
}

void AudioSource::Play() {
    if (!clip_ || !isActiveAndEnabled()) return;
    playing_ = true;
}

}  // namespace platform
