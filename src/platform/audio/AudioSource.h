// AudioSource: plays one clip at a time on its object. Registered as
// "Audio::AudioSource" with the fields clip, volume, pitch, loop,
// playOnCreate, ignoreGlobalPause and mute, and the operations Play and Stop.
//
// - playOnCreate: the source starts its clip when it is created and each time
//   it is activated again; deactivating a source stops it.
// - isPlaying() is true from Play() until Stop() or the end of a clip that does
//   not loop, including while the global pause holds it (it goes on when the
//   pause ends); paused() tells that case apart.
// - ignoreGlobalPause exempts the source from the global pause.
// - fade (seconds, real time): the clip fades in on Play and, when the source
//   is deactivated or destroyed while it plays (its scene unloads), fades out instead of
//   stopping dead; two scenes' music sources so cross-fade at a scene change.
// - randomPitch: each Play picks a pitch within pitch x (1 +- randomPitch), so
//   a sound heard over and over (hoof beats) does not repeat note for note.
// - ignoreQuiet exempts the source from AudioQuiet (an ad's own sound).
// The clip's voice limit (AudioClip::voices) is kept across all sources.
#pragma once

#include <cstdint>

#include "platform/audio/AudioClip.h"
#include "platform/core/Object.h"
#include "platform/scene/Component.h"

namespace platform {

class AudioSystem;

class AudioSource : public Component {
  public:
    // What OpenAL says about the source (None without a device).
    enum class DeviceState { None, Initial, Playing, Paused, Stopped };

    ~AudioSource() override;

    // ---- Settings
    AudioClip* clip() const { return clip_.get(); }
    // A new clip stops the old one.
    void clip(AudioClip* c);
    float volume() const { return volume_; }
    void volume(float v);  // 0..1
    float pitch() const { return pitch_; }
    void pitch(float p);  // 0.01..3, speed and pitch together
    bool loop() const { return loop_; }
    void loop(bool on);
    bool playOnCreate() const { return playOnCreate_; }
    void playOnCreate(bool on) { playOnCreate_ = on; }
    bool ignoreGlobalPause() const { return ignoreGlobalPause_; }
    void ignoreGlobalPause(bool on);
    bool mute() const { return mute_; }
    void mute(bool on);
    float fade() const { return fade_; }
    void fade(float seconds) { fade_ = seconds > 0 ? seconds : 0; }

    // ---- Playback
    // From the start of the clip. Does nothing without a clip; a disabled or
    // inactive source logs a warning instead.
    void Play();
    void Stop();
    bool isPlaying() const { return state_ != State::Stopped; }
    // Held by the global pause.
    bool paused() const { return state_ == State::Held; }
    // Seconds into the clip.
    float time() const { return time_; }
    // volume x master volume, 0 when muted.
    float effectiveVolume() const;
    // What the device is given now: volume through the fade-in and the quiet, 0 when muted.
    float gain() const { return mute_ ? 0.0f : volume_ * fadeGain_ * quietGain_; }
    float playPitch() const { return pitchNow_; }
    DeviceState deviceState() const;

    // ---- Moments
    void OnCreate() override;
    void OnActivate() override;
    void OnDeactivate() override;
    void OnDestroy() override;

    // Registered storage (the content loader writes these before OnCreate).
    Ref<AudioClip> clip_;
    float volume_ = 1;
    float pitch_ = 1;
    bool loop_ = false;
    bool playOnCreate_ = true;
    bool ignoreGlobalPause_ = false;
    bool mute_ = false;
    float fade_ = 0;
    float randomPitch_ = 0;
    bool ignoreQuiet_ = false;

  private:
    friend class AudioSystem;
    enum class State { Stopped, Playing, Held };

    void Advance(float seconds);
    // Moves the fade-in and the quiet level on by `seconds` of real time.
    void Ramp(float seconds, bool quiet);
    void ApplyGain();
    void Hold();
    void Resume();
    void ApplySettings();
    void Detach();

    State state_ = State::Stopped;
    float time_ = 0;
    float fadeGain_ = 1;     // 0..1 through the fade-in
    float quietGain_ = 1;    // 0 while AudioQuiet holds, 1 otherwise
    float pitchNow_ = 1;     // pitch_ with this play's random offset
    double startedAt_ = -1;  // the system's real time at the last Play
    uint32_t source_ = 0;
    uint32_t boundBuffer_ = 0;
    AudioSystem* system_ = nullptr;
};

}  // namespace platform
