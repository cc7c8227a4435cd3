// AudioClip: a sound, decoded once into 16-bit samples. As a data asset
// (type "Audio::AudioClip", field "file") it names a WAV or Ogg Vorbis file
// under content/sounds and decodes it when the asset loads; code can also
// decode a file or wrap samples it made.
//
// WAV: PCM 8, 16, 24 or 32 bit, or 32-bit float, mono or stereo.
// Ogg: Vorbis, mono or stereo (libvorbisfile).
// Decoded sounds are limited in length (a small damaged file cannot fill memory).
// A file that cannot be read or decoded logs an error naming it and gives an
// empty clip (length 0), which sources treat as silence.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/scene/DataAsset.h"

namespace platform {

class AudioClip : public DataAsset {
  public:
    std::string file;  // under content/sounds ("music_menu.ogg")
    // At most this many sources play the clip at once (0: no limit); a new
    // play takes over the oldest. A play within minGap seconds of the last one
    // is dropped, so feet landing together or a double tap sound once.
    int32_t voices = 0;
    float minGap = 0;

    AudioClip() = default;
    ~AudioClip() override;

    void OnActivate() override { Load(); }

    // Decodes `file` once; true when the clip has samples.
    bool Load();
    bool decoded() const { return decoded_; }

    float length() const { return frequency_ > 0 ? float(frames()) / float(frequency_) : 0.0f; }
    size_t frames() const { return channels_ > 0 ? samples_.size() / size_t(channels_) : 0; }
    int32_t channels() const { return channels_; }
    int32_t frequency() const { return frequency_; }
    const std::vector<int16_t>& samples() const { return samples_; }

    // The clip's OpenAL buffer, made on first use (0 without an audio device or samples).
    uint32_t deviceBuffer();

    // ---- Making clips in code
    // Decodes WAV or Ogg bytes (told apart by their first bytes); on failure
    // returns nullptr and says why in error.
    static std::unique_ptr<AudioClip> Decode(std::span<const uint8_t> bytes, std::string& error);
    // Reads and decodes a file (a path below content/sounds or an absolute one).
    static std::unique_ptr<AudioClip> FromFile(const std::string& path, std::string& error);
    static std::unique_ptr<AudioClip> FromSamples(std::string name, std::vector<int16_t> samples,
                                                  int32_t channels, int32_t frequency);

  private:
    void Take(AudioClip&& decoded);

    std::vector<int16_t> samples_;
    int32_t channels_ = 0;
    int32_t frequency_ = 0;
    bool decoded_ = false;
    bool attempted_ = false;
    uint32_t buffer_ = 0;
};

}  // namespace platform
