/*
 * Runs the frame clock for the audio sources and owns what spans them: global pause and volume,
 * the quiet, voice limits, one-shot voices, fading tails and the recording. OnInput() renders the
 * elapsed time to the capture, moves realTime_ on, then advances playing sources, ramps gains and
 * fades tails. Sources join through Add() and ask Admit() inside Play(), which stamps their start
 * with realTime_. That stamp orders them by age when a voice limit or a one-shot needs one to give
 * way.
 */
#include "platform/audio/AudioSystem.h"

#include <AL/al.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"
#include "platform/scene/SceneObject.h"

namespace platform {

AudioSystem::AudioSystem() {
    // The listener belongs to the device, which outlives engines: start each at full volume.
    AudioDevice::Get().listenerGain(volume_);
}

AudioSystem& AudioSystem::Current() {
    // With an engine the system is its module, made on first request; without one, callers share a
    // static.
    if (Engine* e = Engine::Current()) {
        if (auto* s = e->GetModule<AudioSystem>()) return *s;
        return e->AddModule<AudioSystem>();
    }
    static AudioSystem fallback;
    return fallback;
}

bool AudioSystem::UseNullBackend() {
    return AudioDevice::UseNullBackend();
}

void AudioSystem::pause(bool on) {
    if (on == paused_) return;
    paused_ = on;
    // Holding and resuming never add or remove sources.
    for (AudioSource* s : sources_) {
        if (on && s->state_ == AudioSource::State::Playing && !s->ignoreGlobalPause_) s->Hold();
        if (!on && s->state_ == AudioSource::State::Held) s->Resume();
    }
}

void AudioSystem::volume(float v) {
    volume_ = std::clamp(v, 0.0f, 1.0f);
    AudioDevice::Get().listenerGain(volume_);
}

void AudioSystem::OnInput(Engine& engine) {
    const float dt = engine.time().unscaledDeltaTime;
    if (dt <= 0) return;
    // What played up to now is heard before this frame's plays start, so a
    // sound raised in a frame's Update lands exactly at that frame's time.
    Render(dt);
    realTime_ += dt;
    // Advancing (and stopping at the end) never adds or removes sources, and
    // a frame must not allocate: no copy of the list.
    const bool q = quiet();
    for (AudioSource* s : sources_) {
        if (s->state_ == AudioSource::State::Playing) s->Advance(dt);
        s->Ramp(dt, q && !s->ignoreQuiet_);
    }
    for (Tail& t : tails_) {
        // The fade is linear: a tail handed over at gain 0.8 with a 2 s fade has rate 0.4, so
        // after 0.5 s it is at 0.6.
        t.gain -= t.rate * dt;
        if (t.gain > 0) alSourcef(t.source, AL_GAIN, t.gain);
    }
    std::erase_if(tails_, [](const Tail& t) {
        if (t.gain > 0) return false;
        if (AudioDevice::Alive()) AudioDevice::Get().DeleteSource(t.source);
        return true;
    });
}

bool AudioSystem::PlayOneShot(AudioClip& clip, const OneShot& how) {
    Engine* engine = Engine::Current();
    if (!engine) return false;
    // The voices are components of the voice object, so when that object is gone the list is
    // dropped and built anew.
    if (!voicesMade_ || !voiceObject_) {
        voicesMade_ = true;
        voices_.clear();
        SceneObject* o = engine->CreateObject("AudioVoices");
        o->hideFlags(HideFlags::HideAndDontSave);
        engine->MarkPersistent(o);
        for (int i = 0; i < kVoices; ++i) {
            auto* v = o->AddComponent<AudioSource>();
            // Otherwise activating the object again would replay the voice's last clip.
            v->playOnCreate(false);
            voices_.push_back(v);
        }
        voiceObject_ = o;
    }
    AudioSource* voice = nullptr;
    for (AudioSource* v : voices_) {
        if (!v->isPlaying()) {
            voice = v;
            break;
        }
        // Tracks the voice started longest ago, which is cut off if none is idle.
        if (!voice || v->startedAt_ < voice->startedAt_) voice = v;
    }
    if (!voice) return false;
    // clip() returns early for the same clip, so the stop has to be explicit. It also makes Play()
    // see a stopped voice and bring it in from silence during a quiet.
    voice->Stop();
    voice->clip(&clip);
    voice->volume(how.volume);
    voice->pitch(how.pitch);
    voice->randomPitch_ = how.randomPitch;
    voice->loop(false);
    voice->ignoreGlobalPause_ = how.ignoreGlobalPause;
    voice->ignoreQuiet_ = how.ignoreQuiet;
    // Lets LogPlay() name the object that asked instead of the shared voice object; cleared right
    // after so later plays log their own.
    playingFor_ = how.from;
    voice->Play();
    playingFor_ = nullptr;
    return voice->isPlaying();
}

void AudioSystem::HoldQuiet() {
    ++quietHolds_;
}

void AudioSystem::ReleaseQuiet() {
    // Holds are counted, so two holders need two releases; an extra release cannot push the count
    // below zero.
    if (quietHolds_ > 0) --quietHolds_;
}

// Checks the clip's limits against other sources playing or holding it. With minGap 0.1, a play at
// 2.05 is refused if another started at 2.00. With voices 2 and two already going, the oldest is
// stopped and the newcomer makes two again.
bool AudioSystem::Admit(AudioSource& s) {
    AudioClip* clip = s.clip_.get();
    if (!clip || (clip->voices <= 0 && clip->minGap <= 0)) return true;
    AudioSource* oldest = nullptr;
    int32_t playing = 0;
    for (AudioSource* o : sources_) {
        if (o == &s || o->clip_.get() != clip || o->state_ == AudioSource::State::Stopped) continue;
        if (clip->minGap > 0 && realTime_ - o->startedAt_ < double(clip->minGap)) return false;
        ++playing;
        if (!oldest || o->startedAt_ < oldest->startedAt_) oldest = o;
    }
    if (clip->voices > 0 && playing >= clip->voices && oldest) oldest->Stop();
    return true;
}

void AudioSystem::FadeOut(uint32_t source, float gain, float seconds) {
    if (!source) return;
    if (gain <= 0 || seconds <= 0) {
        AudioDevice::Get().DeleteSource(source);
        return;
    }
    tails_.push_back({source, gain, gain / seconds});
}

float AudioSystem::NextRandom() {
    // A xorshift step: seed_ must not be 0, which would stay 0. The top 24 bits fit a float
    // exactly, so the result runs from 0 up to but not including 1.
    seed_ ^= seed_ << 13;
    seed_ ^= seed_ >> 17;
    seed_ ^= seed_ << 5;
    return float(seed_ >> 8) / float(1u << 24);
}

// ---- Capture -------------------------------------------------------------------

namespace {
// Writes the same 44 bytes at the start of the file each time, so it can reserve the space first
// and fill in the sizes at the end. A stereo 16-bit frame takes 4 bytes: 44100 frames give 176400
// data bytes and a RIFF size of 176436.
void WriteWavHeader(std::FILE* f, uint64_t frames) {
    const uint32_t rate = AudioDevice::kCaptureRate, data = uint32_t(frames * 4);
    auto u32 = [&](uint32_t v) { std::fwrite(&v, 4, 1, f); };
    auto u16 = [&](uint16_t v) { std::fwrite(&v, 2, 1, f); };
    std::fseek(f, 0, SEEK_SET);
    std::fwrite("RIFF", 1, 4, f);
    u32(36 + data);
    std::fwrite("WAVEfmt ", 1, 8, f);
    u32(16);
    u16(1);
    u16(2);
    u32(rate);
    u32(rate * 4);
    u16(4);
    u16(16);
    std::fwrite("data", 1, 4, f);
    u32(data);
}
}  // namespace

bool AudioSystem::StartCapture(const std::string& path) {
    StopCapture();
    if (!AudioDevice::Get().capturing()) {
        Log::Error(fmt::format(
            "Audio: cannot record to {}: the audio device is not a capture device", path));
        return false;
    }
    capture_ = std::fopen(path.c_str(), "wb");
    plays_ = capture_ ? std::fopen((path + ".plays.tsv").c_str(), "w") : nullptr;
    if (!capture_ || !plays_) {
        Log::Error(fmt::format("Audio: cannot record to {}: {}", path, std::strerror(errno)));
        StopCapture();
        return false;
    }
    std::fputs("time\tclip\tobject\n", plays_);
    // Leaves the file position right after the header, where Render() appends samples.
    WriteWavHeader(capture_, 0);
    renderedFrames_ = 0;
    writtenFrames_ = 0;
    return true;
}

void AudioSystem::StopCapture() {
    // Either file may be missing after a failed start, so each is checked alone.
    if (capture_) {
        WriteWavHeader(capture_, writtenFrames_);
        std::fclose(capture_);
    }
    if (plays_) std::fclose(plays_);
    capture_ = nullptr;
    plays_ = nullptr;
}

void AudioSystem::Render(float seconds) {
    if (!capture_) return;
    // The clock owes whole frames; the fraction carries over, so the
    // recording's length matches the clock's to one sample.
    renderedFrames_ += double(seconds) * AudioDevice::kCaptureRate;
    // A step of 1/144 s owes 306.25 sample frames: 306 are rendered and 0.25 waits, so about every
    // fourth step renders 307.
    const auto frames = size_t(renderedFrames_);
    renderedFrames_ -= double(frames);
    renderBuffer_.resize(frames * 2);
    if (frames == 0 || !AudioDevice::Get().Render(renderBuffer_.data(), frames)) return;
    std::fwrite(renderBuffer_.data(), sizeof(int16_t), renderBuffer_.size(), capture_);
    writtenFrames_ += frames;
}

void AudioSystem::LogPlay(const AudioSource& s) {
    if (!plays_) return;
    const AudioClip* c = s.clip_.get();
    const SceneObject* who = playingFor_ ? playingFor_->sceneObject() : s.sceneObject();
    std::fprintf(plays_, "%.4f\t%s\t%s\n", realTime_, c ? c->name().c_str() : "",
                 who ? who->name().c_str() : "");
}

void AudioSystem::OnShutdown(Engine&) {
    StopCapture();
}

AudioSystem::~AudioSystem() {
    StopCapture();
    // Once the device has closed, its sources are gone and Get() would return a destroyed object.
    if (!AudioDevice::Alive()) return;
    for (const Tail& t : tails_) AudioDevice::Get().DeleteSource(t.source);
}

// ---- AudioQuiet ----------------------------------------------------------------

void AudioQuiet::OnActivate() {
    // One hold per component: the flag keeps a repeated activation from counting twice and a stray
    // deactivation from releasing another component's hold.
    if (holding_) return;
    holding_ = true;
    AudioSystem::Current().HoldQuiet();
}

void AudioQuiet::OnDeactivate() {
    if (!holding_) return;
    holding_ = false;
    AudioSystem::Current().ReleaseQuiet();
}

void RegisterAudioSystem(platform::TypeRegistry& registry) {
    RegisterType<AudioQuiet>(registry, "Audio::AudioQuiet").Base<Component>().Done();
}

void AudioSystem::Add(AudioSource* s) {
    // A source listed twice would be advanced twice a frame, and its clip would end early.
    if (std::find(sources_.begin(), sources_.end(), s) == sources_.end()) sources_.push_back(s);
}

void AudioSystem::Remove(AudioSource* s) {
    std::erase(sources_, s);
}

}  // namespace platform
