// AudioClip: a sound, decoded once into 16-bit samples. As a data asset
// (type "Audio::AudioClip", field "file") it names a WAV or Ogg Vorbis file
// under content/sounds and decodes it when the asset loads; code can also
// decode a file or wrap samples it made.
//
// WAV: PCM 8, 16, 24 or 32 bit, or 32-bit float, mono or stereo.
// Ogg: Vorbis, mono or stereo (libvorbisfile).
// Decoded sounds are limited in length (a small damaged file cannot fill memory).
// A clip asset starts decoding on a background worker when it loads, so a
// scene's sounds decode while the scene is built and first drawn; the first
// use of the clip (playing it, asking its length or samples) waits for the
// decode if it is not done, and a decode error is logged then.
// A file that cannot be read or decoded logs an error naming it and gives an
// empty clip (length 0), which sources treat as silence.
#pragma once

#include <cstdint>
#include <future>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/scene/DataAsset.h"

namespace platform {

class AudioClip : public DataAsset {
  public:
    // A decoded sound outside any clip object (the worker makes no objects).
    struct Decoded {
        std::vector<int16_t> samples;
        int32_t channels = 0, frequency = 0;
        std::string error;  // empty when it decoded
    };

    std::string file;  // under content/sounds ("music_menu.ogg")
    // At most this many sources play the clip at once (0: no limit); a new
    // play takes over the oldest. A play within minGap seconds of the last one
    // is dropped, so feet landing together or a double tap sound once.
    int32_t voices = 0;
    float minGap = 0;

    AudioClip() = default;
    ~AudioClip() override;

    void OnActivate() override { LoadInBackground(); }

    // Decodes `file` once (or waits for the background decode); true when
    // the clip has samples.
    bool Load();
    // Starts decoding `file` on the worker; the clip's first use waits for it.
    void LoadInBackground();
    // True while a background decode has not been collected yet.
    bool pending() const { return pending_.valid(); }
    bool decoded() const { return Ready().decoded_; }

    float length() const {
        const AudioClip& c = Ready();
        return c.frequency_ > 0 ? float(c.frames()) / float(c.frequency_) : 0.0f;
    }
    size_t frames() const {
        const AudioClip& c = Ready();
        return c.channels_ > 0 ? c.samples_.size() / size_t(c.channels_) : 0;
    }
    int32_t channels() const { return Ready().channels_; }
    int32_t frequency() const { return Ready().frequency_; }
    const std::vector<int16_t>& samples() const { return Ready().samples_; }

    // The clip's OpenAL buffer, made on first use (0 without an audio device or samples).
    uint32_t deviceBuffer();

    // ---- Making clips in code
    // Decodes WAV or Ogg bytes (told apart by their first bytes); on failure
    // returns nullptr and says why in error.
    static std::unique_ptr<AudioClip> Decode(std::span<const uint8_t> bytes, std::string& error);
    // Reads and decodes a file (a path below content/sounds or an absolute one).
    static std::unique_ptr<AudioClip> FromFile(const std::string& path, std::string& error);
    // The file a clip's `file` names, and its sound read and decoded (on any thread).
    static std::string SoundPath(const std::string& file);
    static Decoded ReadSound(const std::string& fullPath);
    static std::unique_ptr<AudioClip> FromSamples(std::string name, std::vector<int16_t> samples,
                                                  int32_t channels, int32_t frequency);

  private:
    void Take(AudioClip&& decoded);
    // Takes a successful decode's sound as this clip's.
    void Adopt(Decoded&& d);
    // The clip with its background decode collected. Reading a clip's sound
    // is its first use, so the const accessors collect it too.
    const AudioClip& Ready() const {
        if (pending_.valid()) const_cast<AudioClip*>(this)->Collect();
        return *this;
    }
    void Collect();
    // Checks the path; false (and logged) when there is nothing to decode.
    bool CheckFile();

    std::vector<int16_t> samples_;
    int32_t channels_ = 0;
    int32_t frequency_ = 0;
    bool decoded_ = false;
    bool attempted_ = false;
    uint32_t buffer_ = 0;
    std::future<Decoded> pending_;
};

}  // namespace platform
