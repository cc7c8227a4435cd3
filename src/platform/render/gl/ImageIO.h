// Image files: decoding PNG into RGBA8 pixels and encoding pixels as PNG, both
// through libpng. Rows run from the top. Texture files are outside input: only
// PNG is accepted (by its signature), and a picture larger than the limits
// below is refused from its header, before anything is allocated for it.
// Depends on: libpng.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/render/gl/Gl.h"

namespace platform::gl {

// Far above any texture of the game (the largest is 256 x 96).
constexpr int32_t kMaxImageSide = 8192;
constexpr size_t kMaxImageBytes = size_t(64) << 20;  // decoded RGBA8
constexpr size_t kMaxImageFileBytes = size_t(32) << 20;

// False with a message naming the file and the problem.
bool LoadImageFile(const std::string& path, Pixels& out, std::string* error = nullptr);
bool DecodeImage(const uint8_t* data, size_t size, Pixels& out, std::string* error = nullptr);

std::vector<uint8_t> EncodePng(const Pixels& pixels);
// Writes the whole file or reports why not (a failed write never leaves a half
// file unnoticed). It never writes through a symbolic link and never replaces
// a file that is not a PNG.
bool WritePng(const std::string& path, const Pixels& pixels, std::string* error = nullptr);

}  // namespace platform::gl
