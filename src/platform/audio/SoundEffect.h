// SoundEffect ("Audio::SoundEffect"): a sound that content plays when
// something happens, without an AudioSource of its own. A scene wires an event
// to its Play (a stat grant, a jump, a card appearing), or sets playOnActivate
// so the object plays it each time it is shown. Each play takes a voice of the
// engine's shared pool (AudioSystem::PlayOneShot), so sounds overlap freely
// within their clip's voice limit and ring out after the object is gone.
//
// clips: one is picked at random per play; volume and pitch as on a source,
// randomPitch widens the pitch per play; ignoreGlobalPause and ignoreQuiet
// as on AudioSource.
#pragma once

#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Object.h"
#include "platform/scene/Component.h"

namespace platform {

class SoundEffect : public Component {
  public:
    std::vector<Ref<AudioClip>> clips;
    float volume = 1;
    float pitch = 1;
    float randomPitch = 0;
    bool playOnActivate = false;
    bool ignoreGlobalPause = false;
    bool ignoreQuiet = false;

    // Plays one of the clips (does nothing without one, or while inactive).
    void Play();
    // Plays clips[index]: one object's several sounds, each wired by its number.
    void PlayClip(int32_t index);

    void OnActivate() override;
};

}  // namespace platform
