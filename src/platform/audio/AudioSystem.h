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
#pragma once

#include <vector>

#include "platform/scene/Engine.h"

namespace platform {

class AudioSource;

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

    void OnInput(Engine& engine) override;

  private:
    friend class AudioSource;
    void Add(AudioSource* s);
    void Remove(AudioSource* s);

    bool paused_ = false;
    float volume_ = 1;
    std::vector<AudioSource*> sources_;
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
