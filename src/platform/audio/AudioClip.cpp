#include "platform/audio/AudioClip.h"

#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/app/ContentFolder.h"
#include "platform/audio/AudioDevice.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"

namespace platform {
namespace {

constexpr int32_t kMaxFrequency = 384000;
// Decoded sounds above this many samples are refused (about 45 minutes of stereo 44.1 kHz).
constexpr size_t kMaxSamples = size_t(1) << 28;

uint32_t U32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint16_t U16(const uint8_t* p) {
    return uint16_t(p[0] | p[1] << 8);
}

int16_t FromFloat(float f) {
    if (!std::isfinite(f)) return 0;
    f = std::fmax(-1.0f, std::fmin(1.0f, f));
    return int16_t(std::lround(f * 32767.0f));
}

bool DecodeWav(std::span<const uint8_t> b, std::vector<int16_t>& samples, int32_t& channels,
               int32_t& frequency, std::string& error) {
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 ||
        std::memcmp(b.data() + 8, "WAVE", 4) != 0) {
        error = "not a RIFF WAVE file";
        return false;
    }
    uint16_t format = 0, bits = 0, blockAlign = 0;
    bool haveFormat = false;
    size_t pos = 12;
    while (pos + 8 <= b.size()) {
        const uint8_t* chunk = b.data() + pos;
        const uint64_t size = U32(chunk + 4);
        const size_t body = pos + 8;
        if (body + size > b.size()) {
            error = fmt::format("the '{}' chunk runs past the end of the file",
                                std::string(reinterpret_cast<const char*>(chunk), 4));
            return false;
        }
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (size < 16) {
                error = "the format chunk is too short";
                return false;
            }
            const uint8_t* f = b.data() + body;
            format = U16(f);
            channels = U16(f + 2);
            frequency = int32_t(U32(f + 4));
            blockAlign = U16(f + 12);
            bits = U16(f + 14);
            if (format == 0xFFFE && size >= 40) format = U16(f + 24);  // extensible: the sub-format
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!haveFormat) {
                error = "the data chunk comes before the format chunk";
                return false;
            }
            if (format != 1 && format != 3) {
                error = fmt::format("sample format {} is not PCM or float", format);
                return false;
            }
            if (channels != 1 && channels != 2) {
                error = fmt::format("{} channels; only mono and stereo are played", channels);
                return false;
            }
            if (frequency <= 0 || frequency > kMaxFrequency) {
                error = fmt::format("sample rate {} is out of range", frequency);
                return false;
            }
            const bool isFloat = format == 3;
            if ((isFloat && bits != 32) ||
                (!isFloat && bits != 8 && bits != 16 && bits != 24 && bits != 32)) {
                error = fmt::format("{}-bit {} samples are not supported", bits,
                                    isFloat ? "float" : "PCM");
                return false;
            }
            const size_t bytesPerSample = bits / 8;
            if (blockAlign != bytesPerSample * size_t(channels)) {
                error = fmt::format("block size {} does not match {} channels of {} bits",
                                    blockAlign, channels, bits);
                return false;
            }
            const size_t count = size / bytesPerSample / size_t(channels) * size_t(channels);
            if (count > kMaxSamples) {
                error = "the sound is too long";
                return false;
            }
            samples.resize(count);
            const uint8_t* d = b.data() + body;
            for (size_t i = 0; i < count; ++i, d += bytesPerSample) {
                switch (bits) {
                    case 8:
                        samples[i] = int16_t((int32_t(d[0]) - 128) << 8);
                        break;
                    case 16:
                        samples[i] = int16_t(U16(d));
                        break;
                    case 24:
                        samples[i] = int16_t(U16(d + 1));
                        break;
                    default:
                        if (isFloat) {
                            float f;
                            std::memcpy(&f, d, 4);
                            samples[i] = FromFloat(f);
                        } else {
                            samples[i] = int16_t(U16(d + 2));
                        }
                }
            }
            return true;
        }
        pos = body + size + (size & 1);  // chunks are padded to even sizes
    }
    error = haveFormat ? "the file has no data chunk" : "the file has no format chunk";
    return false;
}

bool DecodeOgg(std::span<const uint8_t> b, std::vector<int16_t>& samples, int32_t& channels,
               int32_t& frequency, std::string& error) {
    if (b.size() > size_t(INT32_MAX)) {
        error = "the file is too large";
        return false;
    }
    int err = 0;
    stb_vorbis* v = stb_vorbis_open_memory(b.data(), int(b.size()), &err, nullptr);
    if (!v) {
        error = "not a readable Ogg Vorbis stream";
        return false;
    }
    const stb_vorbis_info info = stb_vorbis_get_info(v);
    const int ch = info.channels;
    const int rate = int(info.sample_rate);
    bool ok = true;
    if (ch != 1 && ch != 2) {
        error = fmt::format("{} channels; only mono and stereo are played", ch);
        ok = false;
    } else if (rate <= 0 || rate > kMaxFrequency) {
        error = fmt::format("sample rate {} is out of range", rate);
        ok = false;
    }
    std::vector<short> frame(8192);
    while (ok) {
        const int n =
            stb_vorbis_get_frame_short_interleaved(v, ch, frame.data(), int(frame.size()));
        if (n <= 0) break;
        if (samples.size() + size_t(n) * size_t(ch) > kMaxSamples) {
            error = "the sound is too long";
            ok = false;
            break;
        }
        samples.insert(samples.end(), frame.begin(), frame.begin() + size_t(n) * size_t(ch));
    }
    stb_vorbis_close(v);
    if (!ok) return false;
    channels = ch;
    frequency = rate;
    return true;
}

// stb_vorbis (1.22) can crash or leak on some damaged files, so Ogg files
// are decoded in a child process: a damaged file costs the child, never the
// game. The child sends back its result through a pipe.
bool DecodeOggIsolated(std::span<const uint8_t> b, std::vector<int16_t>& samples, int32_t& channels,
                       int32_t& frequency, std::string& error) {
    int pipeFds[2];
    if (pipe2(pipeFds, O_CLOEXEC) != 0) return DecodeOgg(b, samples, channels, frequency, error);
    const pid_t child = fork();
    if (child < 0) {
        close(pipeFds[0]);
        close(pipeFds[1]);
        return DecodeOgg(b, samples, channels, frequency, error);
    }
    if (child == 0) {
        close(pipeFds[0]);
        std::vector<int16_t> s;
        int32_t ch = 0, rate = 0;
        std::string e;
        const bool ok = DecodeOgg(b, s, ch, rate, e);
        const uint64_t header[4] = {ok ? 1u : 0u, uint64_t(ch), uint64_t(rate),
                                    ok ? s.size() : e.size()};
        auto send = [&](const void* data, size_t size) {
            const char* p = static_cast<const char*>(data);
            while (size > 0) {
                const ssize_t n = write(pipeFds[1], p, size);
                if (n < 0 && errno == EINTR) continue;
                if (n <= 0) _exit(1);
                p += n;
                size -= size_t(n);
            }
        };
        send(header, sizeof header);
        if (ok)
            send(s.data(), s.size() * sizeof(int16_t));
        else
            send(e.data(), e.size());
        _exit(0);
    }
    close(pipeFds[1]);
    std::vector<uint8_t> got;
    uint8_t chunk[65536];
    for (;;) {
        const ssize_t n = read(pipeFds[0], chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got.insert(got.end(), chunk, chunk + n);
    }
    close(pipeFds[0]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    uint64_t header[4];
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || got.size() < sizeof header) {
        error = "the Ogg Vorbis stream is damaged (its decoder failed)";
        return false;
    }
    std::memcpy(header, got.data(), sizeof header);
    const uint8_t* body = got.data() + sizeof header;
    const size_t bodySize = got.size() - sizeof header;
    if (header[0] == 0) {
        error.assign(reinterpret_cast<const char*>(body), std::min<size_t>(bodySize, header[3]));
        return false;
    }
    if (header[3] > kMaxSamples || bodySize != header[3] * sizeof(int16_t)) {
        error = "the Ogg Vorbis stream is damaged (its decoder failed)";
        return false;
    }
    samples.resize(size_t(header[3]));
    std::memcpy(samples.data(), body, bodySize);
    channels = int32_t(header[1]);
    frequency = int32_t(header[2]);
    return true;
}

}  // namespace

AudioClip::~AudioClip() {
    if (buffer_ && AudioDevice::Alive()) AudioDevice::Get().DeleteBuffer(buffer_);
}

void AudioClip::Take(AudioClip&& d) {
    // Decoded into another clip object: move only the sound over, not its identity.
    samples_ = std::move(d.samples_);
    channels_ = d.channels_;
    frequency_ = d.frequency_;
    decoded_ = true;
}

bool AudioClip::Load() {
    if (attempted_ || decoded_) return decoded_;
    attempted_ = true;
    if (file.empty()) {
        Log::Error(fmt::format("Audio: the clip '{}' names no sound file", name()));
        return false;
    }
    std::string error;
    auto d = FromFile(file, error);
    if (!d) {
        Log::Error(fmt::format("Audio: {}", error));
        return false;
    }
    Take(std::move(*d));
    return true;
}

uint32_t AudioClip::deviceBuffer() {
    if (buffer_ || samples_.empty()) return buffer_;
    AudioDevice& device = AudioDevice::Get();
    buffer_ = device.NewBuffer(samples_.data(), frames(), channels_, frequency_);
    return buffer_;
}

std::unique_ptr<AudioClip> AudioClip::Decode(std::span<const uint8_t> bytes, std::string& error) {
    auto clip = std::make_unique<AudioClip>();
    std::vector<int16_t> samples;
    int32_t channels = 0, frequency = 0;
    bool ok;
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0)
        ok = DecodeOggIsolated(bytes, samples, channels, frequency, error);
    else if (bytes.size() >= 4 && std::memcmp(bytes.data(), "RIFF", 4) == 0)
        ok = DecodeWav(bytes, samples, channels, frequency, error);
    else {
        error = "neither a WAV nor an Ogg file";
        ok = false;
    }
    if (!ok) return nullptr;
    clip->samples_ = std::move(samples);
    clip->channels_ = channels;
    clip->frequency_ = frequency;
    clip->decoded_ = true;
    return clip;
}

std::unique_ptr<AudioClip> AudioClip::FromFile(const std::string& path, std::string& error) {
    const std::string full =
        ContentFolder::Resolve(path.starts_with('/') ? path : "sounds/" + path);
    std::ifstream in(full, std::ios::binary);
    if (!in) {
        error = full + ": cannot be opened";
        return nullptr;
    }
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                     std::istreambuf_iterator<char>());
    auto clip = Decode(bytes, error);
    if (!clip) {
        error = full + ": " + error;
        return nullptr;
    }
    clip->name(AssetDatabase::StemOf(path));
    clip->file = path;
    return clip;
}

std::unique_ptr<AudioClip> AudioClip::FromSamples(std::string name, std::vector<int16_t> samples,
                                                  int32_t channels, int32_t frequency) {
    auto clip = std::make_unique<AudioClip>();
    clip->name(std::move(name));
    clip->channels_ = channels == 2 ? 2 : 1;
    clip->frequency_ = std::max(frequency, 1);
    samples.resize(samples.size() / size_t(clip->channels_) * size_t(clip->channels_));
    clip->samples_ = std::move(samples);
    clip->decoded_ = true;
    return clip;
}

static const bool registered = RegisterType<AudioClip>("Audio::AudioClip")
                                   .Base<DataAsset>()
                                   .Field("file", &AudioClip::file)
                                   .Property("length", &AudioClip::length)
                                   .Done();

}  // namespace platform
