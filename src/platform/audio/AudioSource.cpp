/*
 * Drives one OpenAL source from a small state machine (Stopped, Playing, Held) whose clock is the
 * engine's, not the device's. Play() starts the clip, AudioSystem then calls Advance() and Ramp()
 * as frames pass to move the position and the gains, and Stop() or the end of the clip returns to
 * Stopped. Device calls are skipped while source_ is 0, so state and timing go on without a
 * device. OnCreate() joins the system and takes a source; Detach() gives both back.
 */
#include "platform/audio/AudioSource.h"

#include <AL/al.h>

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"
#include "platform/scene/SceneObject.h"

namespace platform {

AudioSource::~AudioSource() {
    Detach();
}

// ---- Settings ------------------------------------------------------------------

void AudioSource::clip(AudioClip* c) {
    if (clip_.get() == c) return;
    Stop();
    clip_ = c;
}

void AudioSource::volume(float v) {
    volume_ = std::clamp(v, 0.0f, 1.0f);
    ApplySettings();
}

void AudioSource::pitch(float p) {
    pitch_ = std::clamp(p, 0.01f, 3.0f);
    ApplySettings();
}

void AudioSource::loop(bool on) {
    loop_ = on;
    ApplySettings();
}

void AudioSource::mute(bool on) {
    mute_ = on;
    ApplySettings();
}

void AudioSource::ignoreGlobalPause(bool on) {
    ignoreGlobalPause_ = on;
    if (!system_ || !system_->pause()) return;
    // Keep the rule "while paused, only exempt sources sound" as the flag changes.
    if (on && state_ == State::Held) Resume();
    if (!on && state_ == State::Playing) Hold();
}

float AudioSource::effectiveVolume() const {
    if (mute_) return 0;
    // gain() leaves the master volume out because the listener applies it to the whole mix; here
    // it is multiplied in to report the final level.
    return volume_ * (system_ ? system_->volume() : AudioListener::volume());
}

void AudioSource::ApplySettings() {
    // The registered fields can be written without the setters, so the range is enforced again: a
    // loaded volume of 1.5 becomes 1.
    volume_ = std::clamp(volume_, 0.0f, 1.0f);
    if (!(pitch_ >= 0.01f)) pitch_ = std::max(pitch_, 0.01f);  // also catches NaN
    pitch_ = std::min(pitch_, 3.0f);
    if (!source_) return;
    ApplyGain();
    alSourcef(source_, AL_PITCH, pitchNow_ > 0 ? pitchNow_ : pitch_);
    alSourcei(source_, AL_LOOPING, loop_ ? AL_TRUE : AL_FALSE);
    // Sounds of the game are not placed in space.
    alSourcei(source_, AL_SOURCE_RELATIVE, AL_TRUE);
    // Zero distance from the listener, wherever the listener is, so distance never lowers the
    // level.
    alSource3f(source_, AL_POSITION, 0, 0, 0);
}

void AudioSource::ApplyGain() {
    if (source_) alSourcef(source_, AL_GAIN, gain());
}

void AudioSource::Ramp(float seconds, bool quiet) {
    const float fadeBefore = fadeGain_, quietBefore = quietGain_;
    // With fade_ 2 and steps of 0.5 s the gain climbs 0.25 a step; setting fade_ to 0 midway jumps
    // to full.
    if (fadeGain_ < 1) fadeGain_ = fade_ > 0 ? std::min(1.0f, fadeGain_ + seconds / fade_) : 1.0f;
    const float step = seconds / AudioSystem::quietFade;
    quietGain_ = quiet ? std::max(0.0f, quietGain_ - step) : std::min(1.0f, quietGain_ + step);
    if (fadeGain_ != fadeBefore || quietGain_ != quietBefore) ApplyGain();
}

// ---- Playback ------------------------------------------------------------------

void AudioSource::Play() {
    AudioClip* c = clip_.get();
    if (!c) return;
    if (!isActiveAndEnabled()) {
        Log::Warning(fmt::format("Audio: cannot play the disabled audio source on {}",
                                 sceneObject() ? sceneObject()->name() : std::string("nothing")),
                     this);
        return;
    }
    c->Load();
    if (system_ && !system_->Admit(*this)) return;  // the clip has just started elsewhere
    time_ = 0;
    pitchNow_ = pitch_;
    // Spreads a draw from 0..1 over -1..1: pitch 1, randomPitch_ 0.1 and a draw of 0.25 give 1 x
    // (1 + 0.1 x -0.5) = 0.95.
    if (randomPitch_ > 0 && system_)
        pitchNow_ =
            std::clamp(pitch_ * (1 + randomPitch_ * (2 * system_->NextRandom() - 1)), 0.01f, 3.0f);
    fadeGain_ = fade_ > 0 ? 0.0f : 1.0f;
    if (system_) {
        startedAt_ = system_->realTime();
        // A source created while it is quiet comes in out of the silence.
        if (system_->quiet() && !ignoreQuiet_ && state_ == State::Stopped) quietGain_ = 0;
        system_->LogPlay(*this);
    }
    ApplySettings();
    if (source_) {
        // OpenAL takes a new buffer only on a source that is neither playing nor paused. The
        // rewind below then makes a replay start at the beginning.
        alSourceStop(source_);
        const uint32_t buffer = c->deviceBuffer();
        if (buffer != boundBuffer_) {
            alSourcei(source_, AL_BUFFER, ALint(buffer));
            boundBuffer_ = buffer;
        }
        alSourceRewind(source_);
    }
    if (system_ && system_->pause() && !ignoreGlobalPause_) {
        state_ = State::Held;  // starts when the pause ends
        return;
    }
    // Without a bound buffer the source still counts as playing, and Advance() ends it on time.
    state_ = State::Playing;
    if (source_ && boundBuffer_) alSourcePlay(source_);
}

void AudioSource::Stop() {
    state_ = State::Stopped;
    time_ = 0;
    if (source_) alSourceStop(source_);
}

void AudioSource::Hold() {
    state_ = State::Held;
    if (source_) alSourcePause(source_);
}

// Serves a source paused midway and one that Play() left waiting: alSourcePlay continues the first
// and starts the second from the beginning.
void AudioSource::Resume() {
    state_ = State::Playing;
    if (source_ && boundBuffer_) alSourcePlay(source_);
}

void AudioSource::Advance(float seconds) {
    AudioClip* c = clip_.get();
    const float length = c ? c->length() : 0.0f;
    if (length <= 0) {
        Stop();  // the clip is gone or silent
        return;
    }
    time_ += seconds * pitchNow_;
    if (time_ < length) return;
    // Wrapping by the remainder keeps the overshoot: length 1.5 and time 1.55 leave 0.05, and a
    // frame longer than the clip wraps too.
    if (loop_)
        time_ = std::fmod(time_, length);
    else
        Stop();
}

AudioSource::DeviceState AudioSource::deviceState() const {
    if (!source_) return DeviceState::None;
    ALint s = 0;
    alGetSourcei(source_, AL_SOURCE_STATE, &s);
    switch (s) {
        case AL_INITIAL:
            return DeviceState::Initial;
        case AL_PLAYING:
            return DeviceState::Playing;
        case AL_PAUSED:
            return DeviceState::Paused;
        default:
            return DeviceState::Stopped;
    }
}

// ---- Moments -------------------------------------------------------------------

void AudioSource::OnCreate() {
    system_ = &AudioSystem::Current();
    system_->Add(this);
    source_ = AudioDevice::Get().NewSource();
    ApplySettings();
}

void AudioSource::OnActivate() {
    if (playOnCreate_ && clip_) Play();
}

void AudioSource::OnDeactivate() {
    // A fading source (music) going away with its scene rings out on its own
    // device source, and this one starts afresh on a new one.
    if (fade_ > 0 && state_ == State::Playing && system_ && source_ && AudioDevice::Alive()) {
        // From here the system owns the old id and deletes it when the fade ends. The fade starts
        // at the current gain(), so cutting a fade-in short makes no jump.
        system_->FadeOut(source_, gain(), fade_);
        source_ = AudioDevice::Get().NewSource();
        // The new source has no buffer yet; the old id here could make Play() skip binding.
        boundBuffer_ = 0;
        ApplySettings();
    }
    Stop();
}

void AudioSource::OnDestroy() {
    Detach();
}

// Runs from both OnDestroy() and the destructor; the cleared pointer and ids make a second run
// harmless. Once the device has closed, its sources went with it, so the id is only dropped.
void AudioSource::Detach() {
    if (system_) system_->Remove(this);
    system_ = nullptr;
    if (source_ && AudioDevice::Alive()) AudioDevice::Get().DeleteSource(source_);
    source_ = 0;
    boundBuffer_ = 0;
    state_ = State::Stopped;
}

void RegisterAudioSource(platform::TypeRegistry& registry) {
    // The fields bind the members directly, so a volume or pitch written through them is clamped
    // only at the next ApplySettings().
    RegisterType<AudioSource>(registry, "Audio::AudioSource")
        .Base<Component>()
        .Field("clip", &AudioSource::clip_)
        .Field("volume", &AudioSource::volume_)
        .Field("pitch", &AudioSource::pitch_)
        .Field("loop", &AudioSource::loop_)
        .Field("playOnCreate", &AudioSource::playOnCreate_)
        .Field("ignoreGlobalPause", &AudioSource::ignoreGlobalPause_)
        .Field("mute", &AudioSource::mute_)
        .Field("fade", &AudioSource::fade_)
        .Field("randomPitch", &AudioSource::randomPitch_)
        .Field("ignoreQuiet", &AudioSource::ignoreQuiet_)
        .Property("isPlaying", &AudioSource::isPlaying)
        .Property("time", &AudioSource::time)
        .Operation("Play", &AudioSource::Play)
        .Operation("Stop", &AudioSource::Stop)
        .Done();
}

}  // namespace platform
