// The game drawn through an OpenGL ES 3.0 context (what phones have) looks
// like the desktop GL 3.3 picture: the main menu, with its lit and shadowed
// meshes, UI and text, compared pixel by pixel at the levels that take the
// different paths (scaled 3D view; edge smoothing).
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/app/Window.h"
#include "platform/app/WorldPicking.h"
#include "platform/content/ContentLoader.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/gl/ForwardRenderer.h"
#include "platform/scene/Engine.h"

namespace render_test {
namespace {

using namespace platform;

// The main menu after a few frames, drawn through the asked kind of context.
gl::Pixels MainMenu(bool gles, int32_t level, std::string& description) {
    WindowSettings ws;
    ws.headless = true;
    ws.width = 480;
    ws.height = 270;
    ws.gles = gles;
    std::string error;
    auto window = Window::Open(ws, &error);
    EXPECT_TRUE(window) << error;
    if (!window) return {};
    description = window->glDescription();
    gl::Pixels px;
    {
        Engine engine;
        InstallWorldPicking(engine);
        auto& renderer =
            engine.AddModule<gl::ForwardRenderer>(*window, HORSE_SOURCE_DIR "/content");
        EXPECT_TRUE(renderer.ready()) << renderer.error();
        ContentLoader& loader = ContentLoader::Install(engine, HORSE_SOURCE_DIR "/content");
        std::vector<ContentError> errors;
        EXPECT_TRUE(loader.InstallSceneList(errors)) << FormatErrors(errors);
        EXPECT_TRUE(engine.scenes().LoadSceneNow(engine.scenes().IndexOf("MainMenu"),
                                                 LoadSceneMode::Single, &error))
            << error;
        QualitySettings::SetQualityLevel(level);
        for (int i = 0; i < 5; ++i) engine.Step(1.0f / 60);
        px = renderer.ReadFrame();
    }
    return px;
}

TEST(GlesPicture, MainMenuMatchesTheDesktopPicture) {
    for (int32_t level : {0, 2}) {
        std::string desktopGl, esGl;
        const gl::Pixels desktop = MainMenu(false, level, desktopGl);
        const gl::Pixels es = MainMenu(true, level, esGl);
        ASSERT_EQ(es.width, desktop.width);
        ASSERT_EQ(es.height, desktop.height);
        ASSERT_FALSE(desktop.rgba.empty());
        EXPECT_NE(esGl.find("OpenGL ES"), std::string::npos) << esGl;
        // Rounding in the two shader compilers may differ by a step or two;
        // anything missing (a pass, a texture, the shadows) differs by far more.
        double sum = 0;
        size_t far = 0;
        for (size_t i = 0; i < desktop.rgba.size(); ++i) {
            const int d = std::abs(int(desktop.rgba[i]) - int(es.rgba[i]));
            sum += d;
            if (d > 24) ++far;
        }
        const double mean = sum / double(desktop.rgba.size());
        EXPECT_LT(mean, 1.0) << "level " << level << ": " << desktopGl << " vs " << esGl;
        EXPECT_LT(double(far) / double(desktop.rgba.size()), 0.002) << "level " << level;
        // The picture is the scene, not a cleared frame.
        EXPECT_NE(desktop.At(desktop.width / 2, desktop.height / 2),
                  desktop.At(desktop.width / 2, 2));
    }
}

}  // namespace
}  // namespace render_test
