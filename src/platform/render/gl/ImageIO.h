// Image files: decoding PNG (and the other stb_image formats) into RGBA8 pixels
// and encoding pixels as PNG. Rows run from the top.
// Depends on: stb_image, stb_image_write.
#pragma once

#include <string>
#include <vector>

#include "platform/render/gl/Gl.h"

namespace platform::gl {

// False with a message naming the file and the problem.
bool LoadImageFile(const std::string& path, Pixels& out, std::string* error = nullptr);
bool DecodeImage(const uint8_t* data, size_t size, Pixels& out, std::string* error = nullptr);

std::vector<uint8_t> EncodePng(const Pixels& pixels);
// Writes the whole file or reports why not (a failed write never leaves a half file unnoticed).
bool WritePng(const std::string& path, const Pixels& pixels, std::string* error = nullptr);

}  // namespace platform::gl
