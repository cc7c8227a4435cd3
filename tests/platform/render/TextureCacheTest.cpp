// The texture the cache decodes and uploads when an image file is first
// asked for holds the file's pixels the right way up: read back from the
// GPU, every texel matches a plain decode of the file.
#include <gtest/gtest.h>

#include "platform/app/Window.h"
#include "platform/render/gl/ImageIO.h"
#include "platform/render/gl/TextureCache.h"

namespace platform::gl {
namespace {

// The texture's texels, rows from the top as files have them.
Pixels ReadTexture(GLuint texture, int32_t width, int32_t height) {
    GLuint fbo = 0;
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    std::vector<uint8_t> bottomUp(size_t(width) * height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &fbo);
    Pixels out{width, height, std::vector<uint8_t>(bottomUp.size())};
    const size_t row = size_t(width) * 4;
    for (int32_t y = 0; y < height; ++y)
        std::copy_n(bottomUp.data() + size_t(height - 1 - y) * row, row, out.rgba.data() + size_t(y) * row);
    return out;
}

TEST(TextureCache, AFileIsDecodedOnFirstUseIntoTheSamePixels) {
    WindowSettings s;
    s.headless = true;
    s.width = 8;
    s.height = 8;
    std::string error;
    auto window = Window::Open(s, &error);
    ASSERT_TRUE(window) << error;
    TextureCache cache(HORSE_SOURCE_DIR "/content");
    // Not square and not symmetric, so a flip or a transposition shows.
    for (const char* file : {"textures/horses/BlazeCoat.png", "textures/ui/button.png",
                             "textures/ui/apple.png"}) {
        SCOPED_TRACE(file);
        Pixels decoded;
        ASSERT_TRUE(LoadImageFile(std::string(HORSE_SOURCE_DIR "/content/") + file, decoded, &error))
            << error;
        EXPECT_EQ(cache.SizeOf(file), Vector2Int(decoded.width, decoded.height));
        const GLuint texture = cache.FromFile(file);
        ASSERT_NE(texture, 0u);
        EXPECT_EQ(cache.FromFile(file), texture) << "decoded once, then kept";
        const Pixels uploaded = ReadTexture(texture, decoded.width, decoded.height);
        EXPECT_EQ(uploaded.rgba, decoded.rgba);
    }
}

}  // namespace
}  // namespace platform::gl
