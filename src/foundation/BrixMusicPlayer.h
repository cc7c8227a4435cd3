// BrixMusicPlayer: plays one music track on an audio source and obeys the
// player's stored music switch. A scene places one (the shared music prefab);
// the settings screen finds it and restarts or stops it when settings apply.
#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Object.h"
#include "platform/scene/Component.h"

namespace ZAROZURIV::Audio {

class BrixMusicPlayer : public platform::Component {
  public:
    platform::Ref<platform::AudioSource> musicSource;
    platform::Ref<platform::AudioClip> musicClip;
    float volume = 1.0f;
    bool loop = true;
    bool playOnActivation = false;

    // The stored music switch; true while nothing is stored.
    static bool EnableMusic();

    bool IsPlaying() const;
    bool IsLooping() const;

    // Starts the track from its beginning, or stops it while music is off.
    void PlayMusic();
    void StopMusic();
    void SetProperties(float volume, bool loop, bool playOnActivation, platform::AudioClip* clip);

    void OnActivate() override;
};

}  // namespace ZAROZURIV::Audio
