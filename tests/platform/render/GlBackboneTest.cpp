// The headless GL backbone: an offscreen window with a 3.3 core context,
// render targets read back with rows from the top, PNG round trips.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "platform/app/Window.h"
#include "platform/render/gl/Gl.h"
#include "platform/render/gl/ImageIO.h"

namespace platform::gl {
namespace {

// Checks the GL layer from window to pixels to files. The fixture opens a headless window before
// each of its tests, and the GL calls in their bodies run on the context that window provides. The
// image file tests stand apart: they use no window and send small pictures and broken bytes
// through the PNG writer, the file loader and the decoder.
class GlBackbone : public ::testing::Test {
  protected:
    void SetUp() override {
        WindowSettings s;
        s.headless = true;
        s.width = 64;
        s.height = 48;
        std::string error;
        window = Window::Open(s, &error);
        // A fatal failure here makes gtest skip the test body, so the bodies use the window
        // without checking it.
        ASSERT_TRUE(window) << error;
    }
    // Destroyed with the fixture after each test, so the next test can open its own window.
    std::unique_ptr<Window> window;
};

TEST_F(GlBackbone, HeadlessContextIsCoreThreeThreeOrNewer) {
    // The version comes as ten times the major number plus the minor, so 33 means 3.3.
    EXPECT_GE(epoxy_gl_version(), 33) << window->glDescription();
    GLint mask = 0;
    glGetIntegerv(GL_CONTEXT_PROFILE_MASK, &mask);
    EXPECT_TRUE(mask & GL_CONTEXT_CORE_PROFILE_BIT);
    EXPECT_EQ(window->size(), Vector2Int(64, 48));
    EXPECT_EQ(Window::Current(), window.get());
    std::string error;
    EXPECT_FALSE(Window::Open({}, &error)) << "only one window at a time";
    EXPECT_FALSE(error.empty());
}

// Scissored clears put a red band on the top rows; the read must show it at
// y = 0, for single- and multi-sampled targets alike.
TEST_F(GlBackbone, ReadBackHasRowsFromTheTop) {
    for (int32_t samples : {1, 4}) {
        RenderTarget target;
        target.Create(8, 6, samples);
        target.Bind();
        // glClear obeys the scissor box, so the test must be off for blue to reach every row.
        glDisable(GL_SCISSOR_TEST);
        glClearColor(0, 0, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glEnable(GL_SCISSOR_TEST);
        // With six rows, the read gives GL row r as y = 5 - r: rows 5 and 4 become y = 0 and 1,
        // and row 3 is the first blue one at y = 2.
        glScissor(0, 4, 8, 2);  // GL rows 4..5 are the top two
        glClearColor(1, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
        const Pixels px = target.Read();
        ASSERT_EQ(px.width, 8);
        ASSERT_EQ(px.height, 6);
        EXPECT_EQ(px.At(3, 0), (Rgba8{255, 0, 0, 255})) << samples << " samples";
        EXPECT_EQ(px.At(3, 1), (Rgba8{255, 0, 0, 255})) << samples << " samples";
        EXPECT_EQ(px.At(3, 2), (Rgba8{0, 0, 255, 255})) << samples << " samples";
        EXPECT_EQ(px.At(7, 5), (Rgba8{0, 0, 255, 255})) << samples << " samples";
    }
}

TEST(ImageFiles, PngRoundTripKeepsPixelsAndOrientation) {
    Pixels px;
    px.width = 3;
    px.height = 2;
    // The two rows differ, so a vertical flip would show, and the alphas of 4, 128 and 0 would
    // reveal colours scaled by alpha or dropped.
    px.rgba = {255, 0, 0, 255, 0,  255, 0,  255, 0, 0, 255, 255,  //
               1,   2, 3, 4,   10, 20,  30, 128, 0, 0, 0,   0};
    const auto path = std::filesystem::temp_directory_path() / "render_roundtrip.png";
    std::string error;
    ASSERT_TRUE(WritePng(path.string(), px, &error)) << error;
    Pixels back;
    ASSERT_TRUE(LoadImageFile(path.string(), back, &error)) << error;
    EXPECT_EQ(back.width, 3);
    EXPECT_EQ(back.height, 2);
    EXPECT_EQ(back.rgba, px.rgba);
    std::filesystem::remove(path);
}

TEST(ImageFiles, BadInputIsReportedByName) {
    Pixels px;
    std::string error;
    EXPECT_FALSE(LoadImageFile("/nonexistent/sprite.png", px, &error));
    EXPECT_NE(error.find("/nonexistent/sprite.png"), std::string::npos);
    const std::string junk[] = {
        "\x89PNG\x01\x02\x03",
        // Headers that stb_image reads as a picture of no pixels.
        "P5",
        "P6\n0 0\n255\n",
    };
    for (const std::string& bytes : junk) {
        error.clear();
        // Both results are reset so that the checks and the printed size belong to this input, not
        // the one before.
        px = Pixels{};
        EXPECT_FALSE(
            DecodeImage(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), px, &error))
            << bytes << ": " << px.width << " x " << px.height;
        EXPECT_FALSE(error.empty()) << bytes;
    }
    EXPECT_FALSE(WritePng("/nonexistent/dir/out.png", Pixels{}, &error));
    Pixels one{1, 1, {1, 2, 3, 4}};
    EXPECT_FALSE(WritePng("/nonexistent/dir/out.png", one, &error));
    EXPECT_NE(error.find("/nonexistent/dir/out.png"), std::string::npos);
}

}  // namespace
}  // namespace platform::gl
