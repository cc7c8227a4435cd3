// Texture files are outside input: decoding any bytes fails with a message or
// gives pixels whose size agrees with the width and height.
#include <cstddef>
#include <cstdint>
#include <string>

#include "RegisteredTypes.h"
#include "platform/render/gl/ImageIO.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    platform::gl::Pixels px;
    std::string error;
    if (!platform::gl::DecodeImage(data, size, px, &error)) {
        if (error.empty()) __builtin_trap();
        return 0;
    }
    if (px.width <= 0 || px.height <= 0 ||
        px.rgba.size() != size_t(px.width) * size_t(px.height) * 4)
        __builtin_trap();
    return 0;
}
