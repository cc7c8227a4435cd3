#include "platform/audio/AudioSystem.h"

#include <algorithm>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSource.h"

namespace platform {

AudioSystem::AudioSystem() {
    // The listener belongs to the device, which outlives engines: start each at full volume.
    AudioDevice::Get().listenerGain(volume_);
}

AudioSystem& AudioSystem::Current() {
    if (Engine* e = Engine::Current()) {
        if (auto* s = e->GetModule<AudioSystem>()) return *s;
        return e->AddModule<AudioSystem>();
    }
    static AudioSystem fallback;
    return fallback;
}

bool AudioSystem::UseNullBackend() {
    return AudioDevice::UseNullBackend();
}

void AudioSystem::pause(bool on) {
    if (on == paused_) return;
    paused_ = on;
    // Holding and resuming never add or remove sources.
    for (AudioSource* s : sources_) {
        if (on && s->state_ == AudioSource::State::Playing && !s->ignoreGlobalPause_) s->Hold();
        if (!on && s->state_ == AudioSource::State::Held) s->Resume();
    }
}

void AudioSystem::volume(float v) {
    volume_ = std::clamp(v, 0.0f, 1.0f);
    AudioDevice::Get().listenerGain(volume_);
}

void AudioSystem::OnInput(Engine& engine) {
    const float dt = engine.time().unscaledDeltaTime;
    if (dt <= 0) return;
    // Advancing (and stopping at the end) never adds or removes sources, and
    // a frame must not allocate: no copy of the list.
    for (AudioSource* s : sources_)
        if (s->state_ == AudioSource::State::Playing) s->Advance(dt);
}

void AudioSystem::Add(AudioSource* s) {
    if (std::find(sources_.begin(), sources_.end(), s) == sources_.end()) sources_.push_back(s);
}

void AudioSystem::Remove(AudioSource* s) {
    std::erase(sources_, s);
}

}  // namespace platform
