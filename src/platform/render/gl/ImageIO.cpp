#include "platform/render/gl/ImageIO.h"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <cstdio>
#include <fstream>

namespace platform::gl {
namespace {
void Fail(std::string* error, std::string message) {
    if (error) *error = std::move(message);
}
}  // namespace

bool DecodeImage(const uint8_t* data, size_t size, Pixels& out, std::string* error) {
    if (!data || size == 0 || size > size_t(INT32_MAX)) {
        Fail(error, "empty image data");
        return false;
    }
    int w = 0, h = 0, n = 0;
    stbi_set_flip_vertically_on_load(0);
    uint8_t* p = stbi_load_from_memory(data, int(size), &w, &h, &n, 4);
    if (!p) {
        Fail(error, std::string("not a readable image (") + stbi_failure_reason() + ")");
        return false;
    }
    // stb_image gives a picture of no pixels for some headers ("P5" alone).
    if (w <= 0 || h <= 0) {
        stbi_image_free(p);
        Fail(error,
             "the image has no pixels (" + std::to_string(w) + " x " + std::to_string(h) + ")");
        return false;
    }
    out.width = w;
    out.height = h;
    out.rgba.assign(p, p + size_t(w) * h * 4);
    stbi_image_free(p);
    return true;
}

bool LoadImageFile(const std::string& path, Pixels& out, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Fail(error, "image '" + path + "' cannot be opened");
        return false;
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
    std::string why;
    if (!DecodeImage(bytes.data(), bytes.size(), out, &why)) {
        Fail(error, "image '" + path + "': " + why);
        return false;
    }
    return true;
}

std::vector<uint8_t> EncodePng(const Pixels& px) {
    std::vector<uint8_t> out;
    if (px.width <= 0 || px.height <= 0 || px.rgba.size() < size_t(px.width) * px.height * 4)
        return out;
    stbi_flip_vertically_on_write(0);
    stbi_write_png_to_func(
        [](void* ctx, void* data, int size) {
            auto* v = static_cast<std::vector<uint8_t>*>(ctx);
            auto* b = static_cast<uint8_t*>(data);
            v->insert(v->end(), b, b + size);
        },
        &out, px.width, px.height, 4, px.rgba.data(), px.width * 4);
    return out;
}

bool WritePng(const std::string& path, const Pixels& px, std::string* error) {
    const std::vector<uint8_t> png = EncodePng(px);
    if (png.empty()) {
        Fail(error, "no picture to write to '" + path + "'");
        return false;
    }
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        Fail(error, "cannot create '" + path + "'");
        return false;
    }
    const bool wrote = std::fwrite(png.data(), 1, png.size(), f) == png.size();
    const bool closed = std::fclose(f) == 0;
    if (!wrote || !closed) {
        std::remove(path.c_str());
        Fail(error, "writing '" + path + "' failed");
        return false;
    }
    return true;
}

}  // namespace platform::gl
