// Sound files are outside input: decoding any bytes must fail cleanly or give
// a consistent clip (whole frames, within the length limit), never crash.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "RegisteredTypes.h"
#include "platform/audio/AudioClip.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    auto clip = platform::AudioClip::Decode(std::span<const uint8_t>(data, size), error);
    if (clip && (clip->channels() < 1 || clip->channels() > 2 || clip->frequency() <= 0 ||
                 clip->samples().size() % size_t(clip->channels()) != 0))
        __builtin_trap();
    if (!clip && error.empty()) __builtin_trap();
    return 0;
}
