// AudioSource: plays one clip at a time on its object. Registered as
// "Audio::AudioSource" with the fields clip, volume and pitch, the property
// isPlaying and the operations Play and Stop.
//
// This is the part of the audio module's source that the UI code needs
// while the module itself is built elsewhere, with the same names and
// ranges: it keeps the settings and the playing state but makes no sound,
// and a clip it plays never ends by itself. The audio module's AudioSource
// replaces it as it is.
#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/core/Object.h"
#include "platform/scene/Component.h"

namespace platform {

class AudioSource : public Component {
  public:
    // ---- Settings
    AudioClip* clip() const { return clip_.get(); }
    // A new clip stops the old one.
    void clip(AudioClip* c);
    float volume() const { return volume_; }
    void volume(float v);  // 0..1
    float pitch() const { return pitch_; }
    void pitch(float p);  // 0.01..3

    // ---- Playback
    // From the start of the clip; does nothing without a clip or while inactive.
    void Play();
    void Stop() { playing_ = false; }
    bool isPlaying() const { return playing_; }

    void OnDeactivate() override { playing_ = false; }

    // Registered storage.
    Ref<AudioClip> clip_;
    float volume_ = 1;
    float pitch_ = 1;

  private:
    bool playing_ = false;
};

}  // namespace platform
