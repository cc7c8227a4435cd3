// AudioSystem: the sound state of one engine (its sources, the global pause
// and the master volume), reached through AudioListener by game code. It
// follows every source's playback on the engine's clock (unscaled, so sound
// goes on while the time scale is 0), which keeps the state the same with a
// real device, the null backend or no device at all.
//
// The global pause holds every playing source that is not exempt
// (AudioSource::ignoreGlobalPause) and, when lifted, resumes exactly the
// sources it holds. A source played while the pause is on waits for the end
// of the pause unless it is exempt; a source stopped while held stays stopped.
//
// Quiet (AudioQuiet components, on loading screens and ads): while any holds,
// every source not marked ignoreQuiet fades to silence over quietFade real
// seconds, and fades back when the last one lets go.
//
// Capture: with StartCapture(path) the system renders, at each frame, exactly
// the frame's share of the output from a loopback device (44.1 kHz stereo)
// and appends it to a WAV file, and lists each play (time, clip, object) in
// path + ".plays.tsv": a headless run records what a player would hear, the
// same on every run.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/scene/Component.h"
#include "platform/scene/Engine.h"

namespace platform {

class AudioClip;
class AudioSource;
class Component;
class SceneObject;

// How a one-shot plays (AudioSystem::PlayOneShot).
struct OneShot {
    float volume = 1;
    float pitch = 1;
    float randomPitch = 0;
    bool ignoreGlobalPause = false;
    bool ignoreQuiet = false;
    const Component* from = nullptr;  // named in the capture's list of plays
};

class AudioSystem : public EngineModule {
  public:
    AudioSystem();

    // The running engine's audio (added on first use).
    static AudioSystem& Current();
    // Asks for OpenAL Soft's null backend; call before anything plays (headless runs).
    static bool UseNullBackend();

    bool pause() const { return paused_; }
    void pause(bool on);
    float volume() const { return volume_; }
    // Clamped to 0..1; applied to the device's listener at once.
    void volume(float v);

    const std::vector<AudioSource*>& sources() const { return sources_; }

    // ---- One-shots: a pool of voices on a hidden persistent object, made on
    // first use. A play takes a free voice, or the one that started first.
    static constexpr int kVoices = 24;
    bool PlayOneShot(AudioClip& clip, const OneShot& how);
    // 0 <= r < 1, the same sequence in every run (random clips and pitches).
    float NextRandom();

    // ---- Quiet
    static constexpr float quietFade = 0.5f;
    bool quiet() const { return quietHolds_ > 0; }
    void HoldQuiet();
    void ReleaseQuiet();

    // Real seconds this system has run (its own clock, the engine's unscaled time).
    double realTime() const { return realTime_; }
    // Sources fading out after their object went away (scene changes).
    size_t fadingTails() const { return tails_.size(); }

    // ---- Capture (needs AudioDevice::UseCapture before the device opens)
    bool StartCapture(const std::string& path);
    void StopCapture();
    bool capturing() const { return capture_ != nullptr; }

    void OnInput(Engine& engine) override;
    void OnShutdown(Engine& engine) override;
    ~AudioSystem() override;

  private:
    friend class AudioSource;
    struct Tail {
        uint32_t source;
        float gain, rate;  // gain falls by rate per second
    };
    void Add(AudioSource* s);
    void Remove(AudioSource* s);
    // Whether a play of s may start now; stops the oldest voice when the clip is full.
    bool Admit(AudioSource& s);
    void FadeOut(uint32_t source, float gain, float seconds);
    void Render(float seconds);
    void LogPlay(const AudioSource& s);
    bool voicesMade_ = false;
    std::vector<AudioSource*> voices_;
    const Component* playingFor_ = nullptr;  // the one-shot's owner while it starts

    bool paused_ = false;
    float volume_ = 1;
    int32_t quietHolds_ = 0;
    double realTime_ = 0;
    uint32_t seed_ = 0x2545F491u;
    std::vector<AudioSource*> sources_;
    std::vector<Tail> tails_;
    Ref<SceneObject> voiceObject_;
    // Capture
    std::FILE* capture_ = nullptr;
    std::FILE* plays_ = nullptr;
    double renderedFrames_ = 0;  // fractional: frames owed to the clock
    uint64_t writtenFrames_ = 0;
    std::vector<int16_t> renderBuffer_;
};

// While active and enabled, quiets every source that does not ignore it (a
// loading screen, an ad on screen). Registered as "Audio::AudioQuiet".
class AudioQuiet : public Component {
  public:
    void OnActivate() override;
    void OnDeactivate() override;

  private:
    bool holding_ = false;
};

// The engine-wide listener settings under their usual names.
class AudioListener {
  public:
    static bool pause() { return AudioSystem::Current().pause(); }
    static void pause(bool on) { AudioSystem::Current().pause(on); }
    static float volume() { return AudioSystem::Current().volume(); }
    static void volume(float v) { AudioSystem::Current().volume(v); }
};

}  // namespace platform
