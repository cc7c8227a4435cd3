/*
 * Opens OpenAL Soft once for the process and hands out source and buffer ids, with 0 standing for
 * none. The static setters leave their choice in the environment or a global that Open() acts on
 * during construction, so they have to come before the first Get(). What Open() settles in kind_
 * gates the later calls, which without a device do nothing and return a neutral value. Source ids
 * are also kept in a locked set that DeleteBuffer() walks to free a buffer from its users.
 */
#include "platform/audio/AudioDevice.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <unordered_set>

#include "platform/core/Log.h"

namespace platform {
namespace {
std::atomic<bool> g_opened{false};
// A global rather than a member, so Alive() can be asked without opening the device and after the
// static device is destroyed.
std::atomic<bool> g_alive{false};
std::atomic<bool> g_capture{false};
std::mutex g_sourcesMutex;
std::unordered_set<ALuint> g_sources;  // live sources, for detaching buffers
}  // namespace

bool AudioDevice::UseNullBackend() {
    if (g_opened) {
        Log::Warning("Audio: the null backend was asked for after the audio device opened");
        return false;
    }
    setenv("ALSOFT_DRIVERS", "null", 1);
    return true;
}

bool AudioDevice::UseCapture() {
    if (g_opened) {
        Log::Warning("Audio: a capture was asked for after the audio device opened");
        return false;
    }
    g_capture = true;
    return true;
}

AudioDevice& AudioDevice::Get() {
    static AudioDevice device;
    return device;
}

bool AudioDevice::Alive() {
    return g_alive;
}

namespace {
void* OpenLoopback() {
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) return nullptr;
    auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    return open ? open(nullptr) : nullptr;
}
}  // namespace

AudioDevice::AudioDevice() {
    Open();
    g_alive = true;
}

void AudioDevice::Open() {
    // Set before any attempt, so the static setters refuse even when every open below fails.
    g_opened = true;
    ALCdevice* device = nullptr;
    if (g_capture) {
        device = static_cast<ALCdevice*>(OpenLoopback());
        if (device) {
            kind_ = Kind::Loopback;
            // Kind::Loopback alone does not mean capture, as the silent fallback below uses it
            // too; capturing() needs this flag as well.
            capture_ = true;
            render_ = reinterpret_cast<void*>(alcGetProcAddress(device, "alcRenderSamplesSOFT"));
        } else {
            Log::Warning("Audio: OpenAL Soft has no loopback device; nothing is captured");
        }
    }
    if (!device) {
        device = alcOpenDevice(nullptr);
        if (device) kind_ = Kind::Default;
    }
    if (!device) {
        Log::Warning("Audio: no audio device could be opened; sounds play silently");
        device = static_cast<ALCdevice*>(OpenLoopback());
        if (device) kind_ = Kind::Loopback;
    }
    if (!device) {
        Log::Warning("Audio: no audio output at all; sound sources keep their state only");
        return;
    }
    // Key and value pairs ended by 0. Stereo shorts match the int16_t pairs Render() writes; a
    // loopback context needs them because no hardware supplies a format.
    const ALCint loopbackAttributes[] = {
        ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_SHORT_SOFT,
        ALC_FREQUENCY, kCaptureRate,
        // A capture measures the mix as it is: no limiter
        // hiding a peak that would clip.
        ALC_OUTPUT_LIMITER_SOFT, capture_ ? ALC_FALSE : ALC_TRUE, ALC_HRTF_SOFT, ALC_FALSE, 0};
    ALCcontext* context =
        alcCreateContext(device, kind_ == Kind::Loopback ? loopbackAttributes : nullptr);
    // On failure kind_ returns to None, so available() is false, and context_ stays null, so the
    // destructor does not close the device again.
    if (!context || !alcMakeContextCurrent(context)) {
        Log::Warning("Audio: the audio device opened but no context could be made; sounds are off");
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        kind_ = Kind::None;
        return;
    }
    device_ = device;
    context_ = context;
    if (const ALCchar* n = alcGetString(device, ALC_DEVICE_SPECIFIER)) name_ = n;
    if (kind_ == Kind::Loopback) name_ = "loopback";
}

AudioDevice::~AudioDevice() {
    g_alive = false;
    if (!context_) return;
    // The context must stop being current before it is destroyed, and the device closes only after
    // its context is gone.
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(static_cast<ALCcontext*>(context_));
    alcCloseDevice(static_cast<ALCdevice*>(device_));
}

uint32_t AudioDevice::NewSource() {
    if (!available()) return 0;
    // OpenAL holds an error until it is read, so a stale one is cleared here and not blamed on the
    // next call.
    alGetError();
    ALuint s = 0;
    alGenSources(1, &s);
    if (alGetError() != AL_NO_ERROR) {
        Log::Warning("Audio: out of sound sources; this one stays silent");
        return 0;
    }
    std::lock_guard lock(g_sourcesMutex);
    g_sources.insert(s);
    return s;
}

void AudioDevice::DeleteSource(uint32_t source) {
    if (!available() || source == 0) return;
    alSourceStop(source);
    alDeleteSources(1, &source);
    std::lock_guard lock(g_sourcesMutex);
    g_sources.erase(source);
}

uint32_t AudioDevice::NewBuffer(const int16_t* samples, size_t frames, int32_t channels,
                                int32_t frequency) {
    if (!available() || frames == 0) return 0;
    alGetError();
    ALuint b = 0;
    alGenBuffers(1, &b);
    const ALenum format = channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    // The size is in bytes: 1000 stereo frames make 1000 x 2 x 2 = 4000. OpenAL copies the
    // samples, so the caller keeps its array.
    alBufferData(b, format, samples, ALsizei(frames * size_t(channels) * sizeof(int16_t)),
                 frequency);
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &b);
        Log::Warning("Audio: a sound could not be handed to the audio device");
        return 0;
    }
    return b;
}

void AudioDevice::DeleteBuffer(uint32_t buffer) {
    if (!available() || buffer == 0) return;
    {
        std::lock_guard lock(g_sourcesMutex);
        // OpenAL refuses to delete a buffer attached to a source, and to detach one from a playing
        // or paused source, hence stop, detach, delete. Fading tails are found too, as their ids
        // came from NewSource().
        for (ALuint s : g_sources) {
            ALint current = 0;
            alGetSourcei(s, AL_BUFFER, &current);
            if (ALuint(current) == buffer) {
                alSourceStop(s);
                alSourcei(s, AL_BUFFER, 0);
            }
        }
    }
    alDeleteBuffers(1, &buffer);
}

bool AudioDevice::Render(int16_t* out, size_t frames) {
    if (!capturing() || !render_) return false;
    reinterpret_cast<LPALCRENDERSAMPLESSOFT>(render_)(static_cast<ALCdevice*>(device_), out,
                                                      ALCsizei(frames));
    return true;
}

void AudioDevice::listenerGain(float gain) {
    if (available()) alListenerf(AL_GAIN, gain);
}

float AudioDevice::listenerGain() const {
    if (!available()) return 1;
    ALfloat g = 1;
    alGetListenerf(AL_GAIN, &g);
    return g;
}

}  // namespace platform
