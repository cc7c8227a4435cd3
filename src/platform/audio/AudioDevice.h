// AudioDevice: the process's one OpenAL Soft output, opened on first use.
//
// Which output: the default device; with UseNullBackend() called first (the
// headless game, CI), OpenAL Soft's null backend. OpenAL Soft reads its driver
// list only once, at its first call, so when the default device then fails to
// open the engine cannot switch to the null backend any more; it opens a
// loopback device instead (ALC_SOFT_loopback), which mixes nothing and plays
// nothing. Should even that fail, there is no device and sources keep only
// their state. Every failure is logged once; none stops the game.
// Depends on: OpenAL Soft.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

class AudioDevice {
  public:
    enum class Kind { None, Default, Loopback };

    // Sets ALSOFT_DRIVERS=null for OpenAL Soft; only effective before the first
    // audio call of the process (returns false, with a warning, after it).
    static bool UseNullBackend();
    // Opens a loopback device that the engine renders itself, frame by frame
    // (AudioSystem::StartCapture); only effective before the device opens.
    static bool UseCapture();
    static constexpr int32_t kCaptureRate = 44100;

    static AudioDevice& Get();
    // False before the first Get() and after the device closed at exit.
    static bool Alive();

    bool available() const { return kind_ != Kind::None; }
    Kind kind() const { return kind_; }
    // The device's name as OpenAL reports it ("No Output" for the null backend).
    const std::string& name() const { return name_; }

    // ---- OpenAL objects (0 when there is no device)
    uint32_t NewSource();
    void DeleteSource(uint32_t source);
    // 16-bit interleaved samples, one or two channels.
    uint32_t NewBuffer(const int16_t* samples, size_t frames, int32_t channels, int32_t frequency);
    // Detaches the buffer from every source still using it, then deletes it.
    void DeleteBuffer(uint32_t buffer);

    // Mixes the next `frames` stereo frames of a capture device into out
    // (2 x frames samples); false on any other device.
    bool Render(int16_t* out, size_t frames);
    bool capturing() const { return kind_ == Kind::Loopback && capture_; }

    void listenerGain(float gain);
    // Read back from OpenAL (1 when there is no device).
    float listenerGain() const;

    ~AudioDevice();

  private:
    AudioDevice();
    void Open();

    Kind kind_ = Kind::None;
    std::string name_;
    void* device_ = nullptr;
    void* context_ = nullptr;
    bool capture_ = false;
    void* render_ = nullptr;  // alcRenderSamplesSOFT
};

}  // namespace platform
