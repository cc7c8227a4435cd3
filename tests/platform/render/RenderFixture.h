// A headless window with the renderer plugged into an engine, and a
// projection helper for checking pixels at known places.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "platform/app/Window.h"
#include "platform/render/Mesh.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/gl/ForwardRenderer.h"
#include "platform/scene/Engine.h"
#include "platform/ui/UISystem.h"

namespace render_test {

using namespace platform;
using namespace platform::gl;

class HeadlessRender : public ::testing::Test {
  protected:
    // withUi: the UI system runs before the renderer, as in the game.
    void Open(int32_t width, int32_t height, bool withUi = false) {
        WindowSettings s;
        s.headless = true;
        s.width = width;
        s.height = height;
        std::string error;
        window = Window::Open(s, &error);
        ASSERT_TRUE(window) << error;
        engine = std::make_unique<Engine>();
        if (withUi) ui::UISystem::Install(*engine);
        renderer = &engine->AddModule<ForwardRenderer>(*window, HORSE_SOURCE_DIR "/content");
        ASSERT_TRUE(renderer->ready()) << renderer->error();
    }
    void TearDown() override {
        engine.reset();
        window.reset();
    }
    // Top-left pixel coordinates of a world point seen through view.
    static Vector2Int ScreenPoint(const ViewSetup& view, const Vector3& world, Vector2Int size) {
        const Vector4 clip = view.projection * view.view * Vector4(world, 1);
        const Vector3 ndc = Vector3(clip) / clip.w;
        return {int32_t((ndc.x * 0.5f + 0.5f) * float(size.x)),
                int32_t((0.5f - ndc.y * 0.5f) * float(size.y))};
    }
    static float Brightness(Rgba8 p) { return (float(p.r) + float(p.g) + float(p.b)) / 3.0f; }

    std::unique_ptr<Window> window;
    std::unique_ptr<Engine> engine;
    ForwardRenderer* renderer = nullptr;
};

}  // namespace render_test
