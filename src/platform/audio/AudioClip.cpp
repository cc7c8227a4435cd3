/*
 * Turns WAV or Ogg Vorbis bytes into interleaved 16-bit samples and hands them to the audio device
 * as a buffer. An asset normally goes through LoadInBackground, which queues ReadSound on one
 * worker thread; the first use of the clip then runs Collect, which waits for the result and moves
 * it in through Adopt. Load, when nothing was queued, does the same work on the calling thread
 * through FromFile and Take. The worker sees only a path and returns a Decoded, so the clip's own
 * fields are used without a lock and belong to one thread at a time.
 */
#include "platform/audio/AudioClip.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

#include "platform/audio/AudioDevice.h"
#include "platform/content/ContentSource.h"
#include "platform/core/ContentFolder.h"
#include "platform/core/FileRead.h"
#include "platform/core/Log.h"
#include "platform/core/StartupTimeline.h"
#include "platform/core/TypeRegistry.h"

namespace platform {
namespace {

constexpr int32_t kMaxFrequency = 384000;
// Decoded sounds above this many samples are refused (about 12 minutes of
// stereo at 44.1 kHz, 128 MB): far above any sound of the game, and a bound on
// what a small damaged file can make the decoder produce.
constexpr size_t kMaxSamples = size_t(1) << 26;
constexpr const char* kTooLong = "the sound is too long (over 2^26 samples)";
// Bounds the encoded file as read, while kMaxSamples bounds what comes out of it: 2^26 samples of
// 2 bytes are 128 MB.
constexpr size_t kMaxFileBytes = size_t(64) << 20;

// One background thread that decodes sounds in the order asked. It is made
// on first use and stops with the process; decodes still queued then are
// dropped (nobody is left to wait for them).
class DecodeWorker {
  public:
    static DecodeWorker& Get() {
        static DecodeWorker worker;
        return worker;
    }
    // The future is taken before the task moves into the queue, since the local task is empty
    // afterwards. Notifying after the lock is released lets the worker take the mutex as soon as
    // it wakes.
    std::future<AudioClip::Decoded> Submit(std::function<AudioClip::Decoded()> job) {
        std::packaged_task<AudioClip::Decoded()> task(std::move(job));
        std::future<AudioClip::Decoded> result = task.get_future();
        {
            std::lock_guard lock(mutex_);
            queue_.push_back(std::move(task));
        }
        wake_.notify_one();
        return result;
    }
    // A decode already running is finished before join returns; only queued ones are dropped.
    // stop_ changes under the mutex so that the worker cannot miss it between testing its
    // condition and going to sleep.
    ~DecodeWorker() {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
            queue_.clear();
        }
        wake_.notify_one();
        if (thread_.joinable()) thread_.join();
    }

  private:
    DecodeWorker() : thread_([this] { Run(); }) {}
    // stop_ is tested before the queue, so a stop wins over waiting work. The task runs after the
    // lock's scope has ended, otherwise Submit would block for the length of a decode. An
    // exception from the job is kept in its future and comes out at get(), not in this thread.
    void Run() {
        for (;;) {
            std::packaged_task<AudioClip::Decoded()> task;
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [&] { return stop_ || !queue_.empty(); });
                if (stop_) return;
                task = std::move(queue_.front());
                queue_.pop_front();
            }
            task();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::packaged_task<AudioClip::Decoded()>> queue_;
    bool stop_ = false;
    std::thread thread_;  // last: it starts once the rest is made
};

// Reads little-endian whatever the host's byte order or the pointer's alignment. Each byte is
// widened to uint32_t first, because shifting a promoted int by 24 could reach its sign bit. The
// caller must have checked that four bytes are there.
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

// Walks the RIFF chunks, remembers the format chunk, and converts and returns at the first data
// chunk; chunks of other kinds are skipped. channels and frequency are written before they are
// checked, so they mean something only when this returns true.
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
        // Held in 64 bits so that body + size below cannot wrap round for a chunk claiming nearly
        // 4 GB.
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
            // A rate of 2^31 or more turns negative here and is refused by the range check in the
            // data branch.
            frequency = int32_t(U32(f + 4));
            blockAlign = U16(f + 12);
            bits = U16(f + 14);
            // The sub-format is a 16-byte identifier at offset 24, hence the 40 bytes needed; its
            // first two bytes hold the same codes as the plain format field, 1 for PCM and 3 for
            // float.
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
            // The conversion loop steps by bytesPerSample with no gaps, so padded sample blocks
            // would be read out of step. 16-bit stereo must therefore state 4.
            if (blockAlign != bytesPerSample * size_t(channels)) {
                error = fmt::format("block size {} does not match {} channels of {} bits",
                                    blockAlign, channels, bits);
                return false;
            }
            // Rounds down to whole frames. Ten bytes of 16-bit stereo are 5 samples, then 2
            // frames, so count is 4 and the last two bytes are ignored.
            const size_t count = size / bytesPerSample / size_t(channels) * size_t(channels);
            if (count > kMaxSamples) {
                error = kTooLong;
                return false;
            }
            samples.resize(count);
            const uint8_t* d = b.data() + body;
            for (size_t i = 0; i < count; ++i, d += bytesPerSample) {
                switch (bits) {
                    case 8:
                        // 8-bit WAV samples are unsigned with silence at 128: 0 becomes -32768,
                        // 128 becomes 0 and 255 becomes 32512.
                        samples[i] = int16_t((int32_t(d[0]) - 128) << 8);
                        break;
                    case 16:
                        samples[i] = int16_t(U16(d));
                        break;
                    case 24:
                        // Keeps the upper two of three bytes: 56 34 12 (hex) is read as 0x1234.
                        // The 32-bit PCM case below likewise skips its two low bytes.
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
        // A 5-byte chunk with its body at 20 is followed by the next header at 26. The position
        // grows by at least the 8 header bytes each round, so even empty chunks cannot stall the
        // loop.
        pos = body + size + (size & 1);  // chunks are padded to even sizes
    }
    error = haveFormat ? "the file has no data chunk" : "the file has no format chunk";
    return false;
}

// libvorbisfile reads the stream through these, from the bytes in memory.
struct OggMemory {
    const uint8_t* data;
    size_t size;
    size_t pos = 0;
};

// Follows fread: the result counts whole items, and 0 means the end. With 10 bytes left and items
// of 4, two are copied and 2 bytes stay. The subtraction relies on pos never passing size, which
// OggSeek keeps true.
size_t OggRead(void* out, size_t size, size_t count, void* source) {
    auto* m = static_cast<OggMemory*>(source);
    if (size == 0) return 0;
    const size_t n = std::min(count, (m->size - m->pos) / size);
    std::memcpy(out, m->data + m->pos, n * size);
    m->pos += n * size;
    return n;
}

int OggSeek(void* source, ogg_int64_t offset, int whence) {
    auto* m = static_cast<OggMemory*>(source);
    const int64_t base = whence == SEEK_SET   ? 0
                         : whence == SEEK_CUR ? int64_t(m->pos)
                                              : int64_t(m->size);
    // Compares without adding first, so a huge offset cannot overflow. With size 100 and pos 40, a
    // relative -50 is refused and +60 is allowed: the end itself is a valid position, which
    // libvorbisfile seeks to when it measures the stream. A refused seek leaves pos as it was.
    if (offset < -base || offset > int64_t(m->size) - base) return -1;
    m->pos = size_t(base + offset);
    return 0;
}

long OggTell(void* source) {
    return long(static_cast<OggMemory*>(source)->pos);
}

bool DecodeOgg(std::span<const uint8_t> b, std::vector<int16_t>& samples, int32_t& channels,
               int32_t& frequency, std::string& error) {
    OggMemory memory{b.data(), b.size()};
    // There is no close callback because the bytes belong to the caller.
    const ov_callbacks callbacks{OggRead, OggSeek, nullptr, OggTell};
    OggVorbis_File vf;
    std::memset(&vf, 0, sizeof vf);
    if (ov_open_callbacks(&memory, &vf, nullptr, 0, callbacks) < 0) {
        error = "not a readable Ogg Vorbis stream";
        return false;
    }
    // Made only after a successful open, so that every later return releases the decoder. It is
    // destroyed before vf and memory, which ov_clear still needs.
    struct Closer {
        OggVorbis_File* vf;
        ~Closer() { ov_clear(vf); }
    } closer{&vf};
    const vorbis_info* info = ov_info(&vf, -1);
    const int ch = info ? info->channels : 0;
    const long rate = info ? info->rate : 0;
    if (ch != 1 && ch != 2) {
        error = fmt::format("{} channels; only mono and stereo are played", ch);
        return false;
    }
    if (rate <= 0 || rate > kMaxFrequency) {
        error = fmt::format("sample rate {} is out of range", rate);
        return false;
    }
    // The length the stream claims, when it says: refused before decoding.
    const ogg_int64_t claimed = ov_pcm_total(&vf, -1);
    // The total counts frames, so it is multiplied by the channels. It may be negative when the
    // length is unknown; the check inside the loop still holds the limit then, or when the claim
    // is too low.
    if (claimed > 0 && uint64_t(claimed) * uint64_t(ch) > kMaxSamples) {
        error = kTooLong;
        return false;
    }
    char buffer[16384];
    for (;;) {
        int link = 0;
        // The arguments 0, 2, 1 ask for little-endian, 16-bit, signed samples, which are copied
        // unchanged into int16_t below. n is in bytes, at most 16384, or 4096 stereo frames a
        // round.
        const long n = ov_read(&vf, buffer, sizeof buffer, 0, 2, 1, &link);
        if (n == 0) break;
        // Gaps in the data are reported as negative values too, so a stream with a hole is refused
        // as a whole rather than played with a jump.
        if (n < 0) {
            error = "the Ogg Vorbis stream is damaged";
            return false;
        }
        // A chained stream may change its format from one part to the next.
        const vorbis_info* now = ov_info(&vf, link);
        if (!now || now->channels != ch || now->rate != rate) {
            error = "the Ogg Vorbis stream changes its channels or sample rate";
            return false;
        }
        const size_t count = size_t(n) / sizeof(int16_t);
        if (samples.size() + count > kMaxSamples) {
            error = kTooLong;
            return false;
        }
        const size_t at = samples.size();
        samples.resize(at + count);
        std::memcpy(samples.data() + at, buffer, count * sizeof(int16_t));
    }
    if (samples.size() % size_t(ch) != 0) samples.resize(samples.size() / size_t(ch) * size_t(ch));
    channels = ch;
    frequency = int32_t(rate);
    return true;
}

}  // namespace

AudioClip::~AudioClip() {
    // A clip can outlive the audio device, so Alive is asked before Get.
    if (buffer_ && AudioDevice::Alive()) AudioDevice::Get().DeleteBuffer(buffer_);
}

// The clip keeps its own name, file, voices and minGap; the temporary from FromFile has a name
// made from the path.
void AudioClip::Take(AudioClip&& d) {
    // Decoded into another clip object: move only the sound over, not its identity.
    samples_ = std::move(d.samples_);
    channels_ = d.channels_;
    frequency_ = d.frequency_;
    decoded_ = true;
}

void AudioClip::Adopt(Decoded&& d) {
    samples_ = std::move(d.samples);
    channels_ = d.channels;
    frequency_ = d.frequency;
    decoded_ = true;
}

bool AudioClip::CheckFile() {
    if (file.empty()) {
        Log::Error(fmt::format("Audio: the clip '{}' names no sound file", name()));
        return false;
    }
    // A content path: it stays inside the content folder.
    if (std::string why = ContentSource::CheckPath(file); !why.empty()) {
        Log::Error(
            fmt::format("Audio: the clip '{}' has a bad sound path '{}': {}", name(), file, why));
        return false;
    }
    return true;
}

// attempted_ is set before the check, so a bad path is logged once and not retried. The job
// captures only the resolved path, never the clip, so the clip may be destroyed while its decode
// is still queued.
void AudioClip::LoadInBackground() {
    if (attempted_ || decoded_) return;
    attempted_ = true;
    if (!CheckFile()) return;
    // The path is resolved here: the worker touches nothing shared.
    pending_ = DecodeWorker::Get().Submit([path = SoundPath(file)]() { return ReadSound(path); });
}

void AudioClip::Collect() {
    StartupPart part("sounds waited for");
    // get() blocks until the worker is done and leaves pending_ invalid, so Ready does not collect
    // twice. After an error decoded_ stays false and the clip stays empty.
    Decoded d = pending_.get();
    if (!d.error.empty()) {
        Log::Error(fmt::format("Audio: {}", d.error));
        return;
    }
    Adopt(std::move(d));
}

// A background decode is collected first, and its outcome is then returned through decoded_. Since
// attempted_ is already set in that case, a failed file is neither read nor logged again.
bool AudioClip::Load() {
    if (pending_.valid()) Collect();
    if (attempted_ || decoded_) return decoded_;
    attempted_ = true;
    if (!CheckFile()) return false;
    std::string error;
    StartupPart part("sounds");
    auto d = FromFile(file, error);
    if (!d) {
        Log::Error(fmt::format("Audio: {}", error));
        return false;
    }
    Take(std::move(*d));
    return true;
}

uint32_t AudioClip::deviceBuffer() {
    // Collects the decode first, as samples_ is read directly on the next line. A buffer of 0 is
    // not remembered as a failure: the next call asks the device again.
    Ready();
    if (buffer_ || samples_.empty()) return buffer_;
    AudioDevice& device = AudioDevice::Get();
    buffer_ = device.NewBuffer(samples_.data(), frames(), channels_, frequency_);
    return buffer_;
}

namespace {

// The first four bytes choose the decoder; the file's extension plays no part.
bool DecodeSound(std::span<const uint8_t> bytes, AudioClip::Decoded& out) {
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0)
        return DecodeOgg(bytes, out.samples, out.channels, out.frequency, out.error);
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), "RIFF", 4) == 0)
        return DecodeWav(bytes, out.samples, out.channels, out.frequency, out.error);
    out.error = "neither a WAV nor an Ogg file";
    return false;
}

}  // namespace

// "click.ogg" becomes "sounds/click.ogg" before it is resolved, while a path starting with a slash
// gets no prefix.
std::string AudioClip::SoundPath(const std::string& path) {
    return ContentFolder::Resolve(path.starts_with('/') ? path : "sounds/" + path);
}

// Failures are returned in error and not logged here; Collect or Load logs them on the clip's
// side. An empty error is the sign of success, so a decoder that gave no reason gets a general
// one.
AudioClip::Decoded AudioClip::ReadSound(const std::string& full) {
    Decoded d;
    std::vector<uint8_t> bytes;
    if (!ReadRegularFile(full, kMaxFileBytes, bytes, d.error)) {
        d.error = full + ": cannot be opened (" + d.error + ")";
    } else if (!DecodeSound(bytes, d)) {
        if (d.error.empty()) d.error = "cannot be decoded";
        d.error = full + ": " + d.error;
    }
    // A decoder that fails midway leaves the part it had decoded, which must not pass for a sound.
    if (!d.error.empty()) d.samples.clear();
    return d;
}

std::unique_ptr<AudioClip> AudioClip::Decode(std::span<const uint8_t> bytes, std::string& error) {
    Decoded d;
    if (!DecodeSound(bytes, d)) {
        error = d.error;
        return nullptr;
    }
    auto clip = std::make_unique<AudioClip>();
    clip->Adopt(std::move(d));
    return clip;
}

std::unique_ptr<AudioClip> AudioClip::FromFile(const std::string& path, std::string& error) {
    Decoded d = ReadSound(SoundPath(path));
    if (!d.error.empty()) {
        error = d.error;
        return nullptr;
    }
    auto clip = std::make_unique<AudioClip>();
    clip->Adopt(std::move(d));
    clip->name(AssetDatabase::StemOf(path));
    clip->file = path;
    return clip;
}

std::unique_ptr<AudioClip> AudioClip::FromSamples(std::string name, std::vector<int16_t> samples,
                                                  int32_t channels, int32_t frequency) {
    auto clip = std::make_unique<AudioClip>();
    clip->name(std::move(name));
    // Anything but 2 channels is treated as mono, and a rate below 1 becomes 1. Samples are then
    // cut to whole frames, so 5 stereo samples become 4.
    clip->channels_ = channels == 2 ? 2 : 1;
    clip->frequency_ = std::max(frequency, 1);
    samples.resize(samples.size() / size_t(clip->channels_) * size_t(clip->channels_));
    clip->samples_ = std::move(samples);
    // Marks the sound as present, so Load returns true and LoadInBackground does nothing, although
    // the clip names no file.
    clip->decoded_ = true;
    return clip;
}

void RegisterAudioClip(platform::TypeRegistry& registry) {
    RegisterType<AudioClip>(registry, "Audio::AudioClip")
        .Base<DataAsset>()
        .Field("file", &AudioClip::file)
        .ContentFile("sounds/")
        .Field("voices", &AudioClip::voices)
        .Field("minGap", &AudioClip::minGap)
        .Property("length", &AudioClip::length)
        .Done();
}

}  // namespace platform
