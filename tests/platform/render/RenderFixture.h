// A headless window with the renderer plugged into an engine, plus tiny
// meshes and a projection helper for checking pixels at known places.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "platform/app/Window.h"
#include "platform/render/gl/ForwardRenderer.h"
#include "platform/render/gl/MeshBuffers.h"
#include "platform/scene/Engine.h"

namespace render_test {

using namespace platform;
using namespace platform::gl;

// Unit cube centred on the origin, outward normals, counter-clockwise faces.
inline MeshData CubeMesh() {
    MeshData m;
    const Vector3 n[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const Vector3& normal : n) {
        const Vector3 u = std::abs(normal.y) > 0.5f ? Vector3(1, 0, 0) : Vector3(0, 1, 0);
        const Vector3 v = glm::cross(normal, u);
        const uint32_t base = uint32_t(m.positions.size());
        const Vector2 corners[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        for (auto& c : corners) {
            m.positions.push_back(normal * 0.5f + u * (c.x * 0.5f) + v * (c.y * 0.5f));
            m.normals.push_back(normal);
            m.uvs.push_back((c + 1.0f) * 0.5f);
        }
        // u x v points along the normal, so (0,1,2) winds counter-clockwise seen from outside.
        m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    m.ComputeBounds();
    return m;
}

// Square of side 1 in the xz plane facing +y.
inline MeshData PlaneMesh() {
    MeshData m;
    m.positions = {{-0.5f, 0, -0.5f}, {-0.5f, 0, 0.5f}, {0.5f, 0, 0.5f}, {0.5f, 0, -0.5f}};
    m.normals.assign(4, Vector3(0, 1, 0));
    m.uvs = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    m.indices = {0, 1, 2, 0, 2, 3};
    m.ComputeBounds();
    return m;
}

class HeadlessRender : public ::testing::Test {
protected:
    void Open(int32_t width, int32_t height) {
        WindowSettings s;
        s.headless = true;
        s.width = width;
        s.height = height;
        std::string error;
        window = Window::Open(s, &error);
        ASSERT_TRUE(window) << error;
        engine = std::make_unique<Engine>();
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
