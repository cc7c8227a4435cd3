// Headless frames per second of the renderer at 1280 x 720: 500 lit meshes
// with shadows plus a full UI canvas (panels, bars, toggles and labels), at
// each quality level. Each frame waits for the GPU (glFinish), so the figure
// is what a player would get from Mesa's software rasteriser on this machine.
#include <benchmark/benchmark.h>

#include <epoxy/gl.h>

#include <cstdio>
#include <string>

#include "HeadlessWindow.h"
#include "RegisteredTypes.h"
#include "platform/app/Window.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/gl/ForwardRenderer.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UISystem.h"

using namespace platform;

namespace {

// Creates a UI element under parent. Both anchors take the same point, so the element keeps the
// given size instead of stretching with its parent, and pos is its offset from that point.
SceneObject* Element(Engine& e, SceneObject* parent, Vector2 anchor, Vector2 pos, Vector2 size) {
    SceneObject* o = e.CreateObject("Element", parent);
    auto* rt = o->AddComponent<ui::RectTransform>();
    rt->anchorMin(anchor);
    rt->anchorMax(anchor);
    rt->anchoredPosition(pos);
    rt->sizeDelta(size);
    return o;
}

// Fills the engine with a fixed scene. Nothing in it is random or depends on the quality level, so
// differences between the benchmark's cases come from the settings and not from the content.
void BuildScene(Engine& e) {
    SceneObject* cam = e.CreateObject("Main Camera");
    cam->tag(Camera::kMainCameraTag);
    cam->position({0, 18, -30});
    cam->LookAt({0, 0, 0});
    cam->AddComponent<Camera>()->clearFlags = CameraClearFlags::SolidColor;
    SceneObject* sun = e.CreateObject("Sun");
    // LookAt takes a point to face, as for the camera above. Seen from the origin, the normalised
    // vector doubles as the light's direction: steeply down and a little to the side.
    sun->LookAt(glm::normalize(Vector3(0.4f, -1, 0.3f)));
    sun->AddComponent<Light>();

    // Borrowed pointers: each material is moved into the engine's assets, and the array only
    // remembers where to find it while the meshes are made.
    Material* materials[5];
    for (int i = 0; i < 5; ++i) {
        auto m = std::make_unique<Material>();
        // Red rises as green falls, from (0.3, 0.8) for the first material to (0.9, 0.4) for the
        // fifth, so the five stay distinct.
        m->color = Color(0.3f + 0.15f * float(i), 0.8f - 0.1f * float(i), 0.4f, 1);
        materials[i] = e.assets().Add("materials/bench" + std::to_string(i), std::move(m));
    }
    SceneObject* ground = e.CreateObject("Ground");
    ground->localScale({6, 1, 6});
    ground->AddComponent<MeshFilter>()->primitive = PrimitiveType::Plane;
    ground->AddComponent<MeshRenderer>()->material(materials[0]);
    const PrimitiveType kinds[] = {PrimitiveType::Cube, PrimitiveType::Sphere,
                                   PrimitiveType::Cylinder, PrimitiveType::Capsule};
    for (int i = 0; i < 500; ++i) {
        SceneObject* o = e.CreateObject("Mesh");
        // A grid of 25 columns by 20 rows, 2 units apart and centred on the origin: index 0 lands
        // at x = -24, z = -19 and index 499 at x = 24, z = 19. The row needs i / 25 to be divided
        // as integers before the conversion to float.
        o->position({float(i % 25) * 2.0f - 24.0f, 0.6f, float(i / 25) * 2.0f - 19.0f});
        o->localScale(Vector3(0.8f));
        o->AddComponent<MeshFilter>()->primitive = kinds[i % 4];
        // Shape and material both follow i % 4, so each shape has one material and the 500 meshes
        // form four groups of 125. Material 0 is left to the ground.
        o->AddComponent<MeshRenderer>()->material(materials[1 + i % 4]);
    }

    // A full canvas: a top bar with counters, side panels with buttons,
    // progress bars, toggles and labels.
    SceneObject* canvasObject = e.CreateObject("Canvas");
    canvasObject->AddComponent<ui::RectTransform>();
    auto* canvas = canvasObject->AddComponent<ui::Canvas>();
    canvas->uiScaleMode = ui::CanvasScaleMode::ScaleWithScreenSize;
    // The frame is 1280 x 720, the same shape as this reference, so the positions and sizes below
    // come out at two thirds of their value in pixels.
    canvas->referenceResolution = {1920, 1080};
    // Panels 300 wide at steps of 320 leave gaps of 20. Centred on their positions, the six span
    // 10 to 1910 of the 1920 reference width.
    for (int i = 0; i < 6; ++i) {
        SceneObject* panel =
            Element(e, canvasObject, {0, 1}, {160 + 320 * float(i), -50}, {300, 80});
        panel->AddComponent<ui::Image>()->color(Color(0.1f, 0.1f, 0.1f, 0.7f));
        auto* t = Element(e, panel, {0.5f, 0.5f}, {0, 0}, {280, 60})->AddComponent<ui::Text>();
        t->text("Coins 12,345");
        t->fontSize(36);
        t->alignment(ui::TextAnchor::MiddleCenter);
        t->color(Color::White());
    }
    // Rows 60 high at steps of 70, from 380 down to -390 about the middle of the left edge. Each
    // row's toggle sits at the same height on the right edge.
    for (int i = 0; i < 12; ++i) {
        SceneObject* row =
            Element(e, canvasObject, {0, 0.5f}, {220, 380 - 70 * float(i)}, {400, 60});
        row->AddComponent<ui::Image>()->color(Color(1, 1, 1, 0.8f));
        auto* fill = Element(e, row, {0.5f, 0.5f}, {0, 0}, {380, 20})->AddComponent<ui::Image>();
        fill->color(Color(0.2f, 0.8f, 0.2f, 1));
        fill->type(ui::ImageType::Filled);
        fill->fillMethod(ui::FillMethod::Horizontal);
        // Runs from 0 to 11/12, so the first bar is empty, none is full and no two are alike.
        fill->fillAmount(float(i) / 12.0f);
        auto* label = Element(e, row, {0.5f, 0.5f}, {0, 18}, {380, 24})->AddComponent<ui::Text>();
        label->text("Health " + std::to_string(i * 8) + " / 100");
        label->fontSize(20);
        label->color(Color::Black());
        SceneObject* toggleObject =
            Element(e, canvasObject, {1, 0.5f}, {-120, 380 - 70 * float(i)}, {60, 60});
        auto* box = toggleObject->AddComponent<ui::Image>();
        auto* mark =
            Element(e, toggleObject, {0.5f, 0.5f}, {0, 0}, {40, 40})->AddComponent<ui::Image>();
        mark->color(Color(0.1f, 0.5f, 1, 1));
        auto* toggle = toggleObject->AddComponent<ui::Toggle>();
        // Both graphics are assigned before isOn is set, so the toggle already has its mark when
        // its state is chosen. Even rows are on, which gives six of each state.
        toggle->targetGraphic = box;
        toggle->graphic = mark;
        toggle->isOn(i % 2 == 0);
    }
    auto* radial =
        Element(e, canvasObject, {0.5f, 0}, {0, 150}, {200, 200})->AddComponent<ui::Image>();
    // No fill method is chosen here, so this image uses the default one, unlike the horizontal
    // bars.
    radial->type(ui::ImageType::Filled);
    radial->fillAmount(0.7f);
    radial->color(Color(1, 0.8f, 0.1f, 1));
}

void BM_HeadlessFrame(benchmark::State& state) {
    auto window = bench_support::OpenHeadlessWindow(state);
    if (!window) return;
    {
        // The engine is declared after the window and in an inner scope, so it is torn down first,
        // while the window that the renderer draws to still exists.
        Engine engine;
        ui::UISystem::Install(engine);
        auto& renderer =
            engine.AddModule<gl::ForwardRenderer>(*window, HORSE_SOURCE_DIR "/content");
        if (!renderer.ready()) {
            state.SkipWithError(renderer.error().c_str());
            return;
        }
        QualitySettings::SetQualityLevel(int32_t(state.range(0)));
        // Comes after the quality level, since choosing a level could bring its own shadow setting
        // with it. An argument of 1 changes nothing and leaves the level's setting in place, so
        // cases {2, 1} and {2, 0} differ only in shadows.
        if (state.range(1) == 0) QualitySettings::shadows(ShadowQuality::Disable);
        BuildScene(engine);
        for (int i = 0; i < 3; ++i) engine.Step(1.0f / 60);  // caches warm
        // Drains the work queued by the warm-up frames; otherwise the first timed frame would also
        // wait for them.
        glFinish();
        for (auto _ : state) {
            engine.Step(1.0f / 60);
            glFinish();
        }
        state.counters["fps"] =
            benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
        // These two counters describe the last frame drawn and are not averages over the run.
        state.counters["draw_calls"] = double(renderer.lastFrame().drawCalls);
        state.counters["triangles"] = double(renderer.lastFrame().triangles);
    }
}
// Arguments: quality level, shadows on (1) or off (0).
BENCHMARK(BM_HeadlessFrame)
    ->ArgNames({"quality", "shadows"})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Args({2, 1})
    ->Args({2, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
