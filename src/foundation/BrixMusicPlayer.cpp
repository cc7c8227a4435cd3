/*
 * Drives one audio source from the component's own clip, volume and loop settings. Playback goes
 * through PlayMusic, which asks the stored music switch first and then either stops the source or
 * sets it up afresh and starts it. The switch is read only at that moment, so a changed setting is
 * heard after the next PlayMusic or StopMusic.
 */
#include "foundation/BrixMusicPlayer.h"

#include "foundation/BrixKeys.h"
#include "foundation/BrixPlayerPrefs.h"
#include "platform/core/TypeRegistry.h"

namespace ZAROZURIV::Audio {

using DataManagement::BrixPlayerPrefs;

bool BrixMusicPlayer::EnableMusic() {
    // LoadBool gives false for a missing entry, so presence is checked first; otherwise music
    // would be off until the player had stored a choice.
    if (!BrixPlayerPrefs::HasBool(BrixKeys::ENABLE_MUSIC_KEY)) return true;
    return BrixPlayerPrefs::LoadBool(BrixKeys::ENABLE_MUSIC_KEY);
}

bool BrixMusicPlayer::IsPlaying() const {
    const platform::AudioSource* source = musicSource.get();
    return source && source->isPlaying();
}

bool BrixMusicPlayer::IsLooping() const {
    const platform::AudioSource* source = musicSource.get();
    return source && source->loop();
}

void BrixMusicPlayer::PlayMusic() {
    if (!EnableMusic()) {
        StopMusic();
        return;
    }
    platform::AudioClip* clip = musicClip.get();
    platform::AudioSource* source = musicSource.get();
    // Leaves before StopMusic, so a missing clip does not cut off what the source is playing.
    if (!clip || !source) return;
    // A track still playing is stopped before the source gets its new clip and settings.
    StopMusic();
    source->clip(clip);
    source->playOnCreate(playOnActivation);
    source->volume(volume);
    source->loop(loop);
    source->Play();  // from the beginning of the clip
}

// Does nothing without a source or when it is already silent, so it can be called at any time.
void BrixMusicPlayer::StopMusic() {
    platform::AudioSource* source = musicSource.get();
    if (source && source->isPlaying()) source->Stop();
}

// Only stores the values; a track already playing keeps its old ones until PlayMusic hands them to
// the source.
void BrixMusicPlayer::SetProperties(float newVolume, bool newLoop, bool newPlayOnActivation,
                                    platform::AudioClip* clip) {
    musicClip = platform::Ref<platform::AudioClip>(clip);
    volume = newVolume;
    loop = newLoop;
    playOnActivation = newPlayOnActivation;
}

void BrixMusicPlayer::OnActivate() {
    // Passed on even when false, so the source's own start setting agrees with this component's.
    if (platform::AudioSource* source = musicSource.get()) source->playOnCreate(playOnActivation);
    if (playOnActivation) PlayMusic();
}

namespace {
using Player = BrixMusicPlayer;
}  // namespace

void RegisterBrixMusicPlayer(platform::TypeRegistry& registry) {
    platform::RegisterType<Player>(registry, "ZAROZURIV::Audio::BrixMusicPlayer")
        .Base<platform::Component>()
        .Field("musicSource", &Player::musicSource)
        .Field("musicClip", &Player::musicClip)
        .Field("volume", &Player::volume)
        .Field("loop", &Player::loop)
        .Field("playOnActivation", &Player::playOnActivation)
        .Property("IsPlaying", &Player::IsPlaying)
        .Property("IsLooping", &Player::IsLooping)
        .Operation("PlayMusic", &Player::PlayMusic)
        .Operation("StopMusic", &Player::StopMusic)
        .Done();
}

}  // namespace ZAROZURIV::Audio
