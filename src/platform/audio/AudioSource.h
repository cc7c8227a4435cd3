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

  private:
    friend class AudioSystem;
    enum class State { Stopped, Playing, Held };

    void Advance(float seconds);
    void Hold();
    void Resume();
    void ApplySettings();
    void Detach();

    State state_ = State::Stopped;
    float time_ = 0;
    uint32_t source_ = 0;
    uint32_t boundBuffer_ = 0;
    AudioSystem* system_ = nullptr;
};

}  // namespace platform
