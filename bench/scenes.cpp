// Frames per second of every shipped scene at each quality level and at three
// window sizes (1280 x 720, a phone's 2340 x 1080, a tablet's 2560 x 1600) on
// this machine's GL (Mesa's software rasteriser in CI), next to a plain
// reference drawing of the same load measured in the same run: the scene's
// main-pass triangles and draws as one ground plane plus spheres, lit with a
// 9-tap filtered shadow lookup (a plain lookup at levels without soft shadows)
// from one shadow pass at the level's map size, drawn straight into a
// single-sample target of the window's size. Scene and reference frames
// alternate so the noise of a shared machine falls on both; `ratio` is scene
// fps over reference fps. `allocs/frame` counts heap allocations of the
// scene's frames in steady state (a global operator new, as bench_engine_step
// counts them), measured after the warm-up has passed a fresh start's one-time
// arrivals; `c_allocs/frame` counts the C allocator's calls in the same frames
// (the GL driver's among them). BENCH_ALLOC_TRACE=1 prints the stacks of those
// calls per scene.
//
// Fragment work per pass, in screens (fragment-shader invocations over the
// window's pixels), from pipeline-statistics queries over a few frames before
// the timed ones (reading them waits for the GPU, so they stay out of the
// timing): `shadow` (shadow maps), `scene` (the 3D passes), `post` (resolve,
// scaling, filtering, showing), `ui` (canvases and labels) and `frags`, their
// sum. This machine's rasteriser counts its invocations before the depth
// test, so `scene_shaded` (fragments that passed it) and `shaded` (the same
// over every pass) show what the 3D pass's drawing order saves; `depth` is a
// depth-only pre-pass, where one runs. `scale` is the 3D view's width over the
// window's.
//
// BM_SceneAuto runs the phone and tablet sizes with the dynamic resolution at
// Auto, fed each finished frame's time as the game's window loop feeds it:
// the scale settles first (until it has held for two seconds of frames), then
// the timed frames go on feeding it; `scale` is their mean scale and
// `scale_changes` how often it moved while they ran.
#include <benchmark/benchmark.h>

#include <epoxy/gl.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <string>
#include <vector>


#include "AllocationCounter.h"
#include "RegisteredTypes.h"
#include "ShippedScene.h"
#include "platform/app/Window.h"
#include "platform/app/WorldPicking.h"
#include "platform/content/ContentLoader.h"
#include "platform/render/DynamicResolution.h"
#include "platform/render/Mesh.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/gl/ForwardRenderer.h"
#include "platform/render/gl/MeshBuffers.h"
#include "platform/scene/Engine.h"

using namespace platform;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int32_t kWidth = 1280, kHeight = 720;
// The window sizes measured, by width (the benchmark's argument).
int32_t HeightFor(int32_t width) {
    switch (width) {
        case 2340: return 1080;
        case 2560: return 1600;
        default: return width * 9 / 16;
    }
}
constexpr int kWarmFrames = 30;
constexpr int kCountedFrames = 12;
// A fresh start's one-time arrivals come within the first seconds: the ad
// networks' first answers (the rewarded video is first asked for at 3 s and
// answered 1.5 s later), the banner with its labels, glyphs new to the atlas.
// The warm-up passes them in coarse steps; the measured frames that follow
// still hold the repeating work, such as the interstitial refresh every 5 s.
constexpr double kSettledSeconds = 4.6;
constexpr float kCoarseStep = 0.1f;

const char* kRefVs = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel, uViewProj, uLightViewProj;
out vec3 vNormal;
out vec2 vUv;
out vec4 vLightPos;
void main() {
    vec4 world = uModel * vec4(aPos, 1.0);
    vNormal = mat3(uModel) * aNormal;
    vUv = aUv;
    vLightPos = uLightViewProj * world;
    gl_Position = uViewProj * world;
})";

const char* kRefFs = R"(#version 330 core
in vec3 vNormal;
in vec2 vUv;
in vec4 vLightPos;
uniform sampler2D uTexture;
uniform sampler2DShadow uShadowMap;
uniform vec4 uColor;
uniform vec3 uLightDir;
uniform float uTexel;
uniform int uSoft;
out vec4 fragColor;
void main() {
    vec3 n = normalize(vNormal);
    float ndotl = max(dot(n, -uLightDir), 0.0);
    vec3 p = vLightPos.xyz / vLightPos.w * 0.5 + 0.5;
    float lit = 0.0;
    if (uSoft == 1) {
        for (int x = -1; x <= 1; ++x)
            for (int y = -1; y <= 1; ++y)
                lit += texture(uShadowMap, vec3(p.xy + vec2(x, y) * uTexel, p.z - 0.002));
        lit /= 9.0;
    } else {
        lit = texture(uShadowMap, vec3(p.xy, p.z - 0.002));
    }
    vec4 base = uColor * texture(uTexture, vUv);
    fragColor = vec4(base.rgb * (0.35 + ndotl * lit), base.a);
})";

const char* kDepthVs = R"(#version 330 core
layout(location = 0) in vec3 aPos;
uniform mat4 uMvp;
void main() { gl_Position = uMvp * vec4(aPos, 1.0); })";

const char* kDepthFs = R"(#version 330 core
void main() {})";

// The plain drawing: what the machine can do with the scene's load.
class Reference {
  public:
    bool Init(int32_t width, int32_t height, std::string& error) {
        if (!lit_.Build(kRefVs, kRefFs, error) || !depth_.Build(kDepthVs, kDepthFs, error))
            return false;
        target_.Create(width, height, 1, 24);
        white_.CreateWhite();
        ground_.Upload(Mesh::Plane({100, 100}, 10));
        lit_.Use();
        lit_.Set("uTexture", 0);
        lit_.Set("uShadowMap", 1);
        return true;
    }
    // draws: main-pass draws, one of them the ground; triangles: their sum.
    void Shape(int32_t draws, int32_t triangles, int32_t mapSize, bool soft) {
        spheres_ = std::max(0, draws - 1);
        const int32_t per = spheres_ > 0 ? std::max(8, (triangles - 200) / spheres_) : 8;
        const int32_t rings = std::max(3, int32_t(std::lround(std::sqrt(float(per) / 4.0f))));
        Mesh sphere = Mesh::Sphere(0.5f, rings * 2, rings);
        sphereTriangles_ = int32_t(sphere.triangleCount());
        sphere_.Upload(sphere);
        shadow_.Create(mapSize);
        soft_ = soft;
        models_.clear();
        const int32_t side = std::max(1, int32_t(std::ceil(std::sqrt(float(spheres_)))));
        for (int32_t i = 0; i < spheres_; ++i) {
            const float x = (float(i % side) / float(side) - 0.5f) * 14.0f;
            const float z = (float(i / side) / float(side) - 0.5f) * 8.0f;
            models_.push_back(glm::scale(glm::translate(Matrix4(1), {x, 0.8f, z}), Vector3(1.6f)));
        }
    }
    int32_t triangles() const { return sphereTriangles_ * spheres_ + ground_.indexCount() / 3; }

    void Draw() {
        const Vector3 lightDir = glm::normalize(Vector3(0.4f, -1, 0.3f));
        const Matrix4 lightVp = glm::ortho(-12.f, 12.f, -12.f, 12.f, 0.f, 48.f) *
                                glm::lookAt(-lightDir * 24.0f, Vector3(0), Vector3(0, 1, 0));
        shadow_.Bind();
        glEnable(GL_DEPTH_TEST);
        glDepthMask(GL_TRUE);
        glClear(GL_DEPTH_BUFFER_BIT);
        depth_.Use();
        depth_.Set("uMvp", lightVp);
        ground_.Draw(0, UINT32_MAX);
        for (const Matrix4& m : models_) {
            depth_.Set("uMvp", lightVp * m);
            sphere_.Draw(0, UINT32_MAX);
        }

        target_.Bind();
        glClearColor(0.45f, 0.6f, 0.8f, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glEnable(GL_CULL_FACE);
        glFrontFace(GL_CCW);
        const Matrix4 viewProj =
            glm::perspective(glm::radians(60.0f),
                             float(target_.width()) / float(target_.height()), 0.3f, 200.0f) *
            glm::lookAt(Vector3(0, 9, -9), Vector3(0, 0, 0), Vector3(0, 1, 0));
        lit_.Use();
        lit_.Set("uViewProj", viewProj);
        lit_.Set("uLightViewProj", lightVp);
        lit_.Set("uLightDir", lightDir);
        lit_.Set("uTexel", 1.0f / float(shadow_.size()));
        lit_.Set("uSoft", soft_ ? 1 : 0);
        white_.Bind(0);
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, shadow_.texture());
        lit_.Set("uModel", Matrix4(1));
        lit_.Set("uColor", Vector4(0.4f, 0.7f, 0.3f, 1));
        ground_.Draw(0, UINT32_MAX);
        lit_.Set("uColor", Vector4(0.7f, 0.5f, 0.3f, 1));
        for (const Matrix4& m : models_) {
            lit_.Set("uModel", m);
            sphere_.Draw(0, UINT32_MAX);
        }
        glDisable(GL_CULL_FACE);
        glBindVertexArray(0);
    }

  private:
    gl::ShaderProgram lit_, depth_;
    gl::RenderTarget target_;
    gl::DepthTarget shadow_;
    gl::Texture2D white_;
    gl::GpuMesh ground_, sphere_;
    std::vector<Matrix4> models_;
    int32_t spheres_ = 0, sphereTriangles_ = 0;
    bool soft_ = true;
};

Window* SharedWindow(std::string& error) {
    static std::unique_ptr<Window> window;
    if (!window) {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("ALSOFT_DRIVERS", "null", 0);
        // A fresh player: nothing saved by an earlier run changes the scenes.
        static std::string data =
            (std::filesystem::temp_directory_path() / "horsegame-bench-XXXXXX").string();
        if (!mkdtemp(data.data())) {
            error = "no temporary data folder";
            return nullptr;
        }
        setenv("HORSEGAME_DATA_DIR", data.c_str(), 1);
        WindowSettings ws;
        ws.headless = true;
        ws.width = kWidth;
        ws.height = kHeight;
        ws.gles = std::getenv("BENCH_GLES") != nullptr;
        window = Window::Open(ws, &error);
    }
    return window.get();
}

double Seconds(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double>(b - a).count();
}

// Frames as a player's, each finished and reported, until Auto's scale has
// held for two seconds of them (at most twenty).
void SettleDynamicResolution(Engine& engine, DynamicResolution& resolution) {
    double held = 0, total = 0;
    int64_t changes = resolution.changes();
    while (held < 2.0 && total < 20.0) {
        const auto t0 = Clock::now();
        engine.Step(1.0f / 60);
        glFinish();
        const double seconds = Seconds(t0, Clock::now());
        resolution.ReportFrame(seconds);
        total += seconds;
        held = resolution.changes() == changes ? held + seconds : 0;
        changes = resolution.changes();
    }
}

void BM_Scene(benchmark::State& state, const std::string& scene, bool autoScale = false) {
    std::string error;
    Window* window = SharedWindow(error);
    if (!window) {
        state.SkipWithError(error.c_str());
        return;
    }
    const int32_t level = int32_t(state.range(0));
    const int32_t width = int32_t(state.range(1)), height = HeightFor(width);
    window->Resize(width, height);
    Engine engine;
    InstallWorldPicking(engine);
    auto& renderer = engine.AddModule<gl::ForwardRenderer>(*window, HORSE_SOURCE_DIR "/content");
    if (!renderer.ready()) {
        state.SkipWithError(renderer.error().c_str());
        return;
    }
    if (!bench_support::LoadShippedScene(state, engine, scene)) return;
    QualitySettings::SetQualityLevel(level);
    // The scene's stored settings may choose any resolution: the plain runs
    // draw at full size, the Auto runs let the frame times choose.
    DynamicResolution& resolution = DynamicResolution::Get();
    resolution.Force(autoScale ? DynamicResolution::Mode::Auto : DynamicResolution::Mode::Fixed);
    resolution.SetViewSize(width, height);
    for (int i = 0; i < kWarmFrames; ++i) engine.Step(1.0f / 60);
    while (engine.time().realtimeSinceStartup < kSettledSeconds) engine.Step(kCoarseStep);
    for (int i = 0; i < 3; ++i) engine.Step(1.0f / 60);
    glFinish();
    if (autoScale) SettleDynamicResolution(engine, resolution);

    gl::PassFragments fragments;
    renderer.countPasses(true);
    int counted = 0;
    double uiRedrawn = 0, uiComposited = 0;  // pixels of the UI layer's two parts
    for (int i = 0; i < kCountedFrames; ++i) {
        engine.Step(1.0f / 60);
        uiRedrawn += double(renderer.uiLayer().lastStats().redrawnPixels);
        uiComposited += double(renderer.uiLayer().lastStats().compositedPixels);
        const gl::PassFragments& f = renderer.passFragments();
        if (!f.measured) break;
        for (size_t p = 0; p < fragments.fragments.size(); ++p) {
            fragments.fragments[p] += f.fragments[p];
            fragments.shaded[p] += f.shaded[p];
        }
        ++counted;
    }
    renderer.countPasses(false);
    const double screens = double(std::max(counted, 1)) * double(width) * double(height);
    const double scale = double(renderer.sceneSize().x) / double(width);

    const gl::FrameReport& report = renderer.lastFrame();
    const int32_t mainDraws = report.drawCalls - report.shadowDrawCalls - report.uiDrawCalls;
    const int32_t mainTriangles = report.triangles - report.shadowTriangles;
    const QualityLevel& q = QualitySettings::current();
    Reference reference;
    if (!reference.Init(width, height, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    reference.Shape(mainDraws, mainTriangles, q.shadowResolution,
                    q.softShadows && QualitySettings::shadows() == ShadowQuality::All);
    reference.Draw();
    glFinish();

    double sceneSeconds = 0, referenceSeconds = 0, scaleSum = 0;
    long allocations = 0, cAllocations = 0, frames = 0;
    const int64_t changesBefore = resolution.changes();
    bench_support::StartCAllocationTrace();
    for (auto _ : state) {
        const long before = bench_support::AllocationCount();
        const long cBefore = bench_support::CAllocationCount();
        const auto t0 = Clock::now();
        bench_support::TraceCAllocations(true);
        engine.Step(1.0f / 60);
        glFinish();
        bench_support::TraceCAllocations(false);
        const auto t1 = Clock::now();
        allocations += bench_support::AllocationCount() - before;
        cAllocations += bench_support::CAllocationCount() - cBefore;
        scaleSum += double(renderer.sceneSize().x) / double(width);
        if (autoScale) resolution.ReportFrame(Seconds(t0, t1));
        reference.Draw();
        glFinish();
        const auto t2 = Clock::now();
        sceneSeconds += Seconds(t0, t1);
        referenceSeconds += Seconds(t1, t2);
        state.SetIterationTime(Seconds(t0, t1));
        ++frames;
    }
    bench_support::PrintCAllocationTrace((scene + " quality " + std::to_string(level)).c_str(), frames);
    const double fps = double(frames) / sceneSeconds;
    const double refFps = double(frames) / referenceSeconds;
    state.counters["fps"] = fps;
    state.counters["ref_fps"] = refFps;
    state.counters["ratio"] = fps / refFps;
    state.counters["allocs/frame"] = double(allocations) / double(frames);
    state.counters["c_allocs/frame"] = double(cAllocations) / double(frames);
    state.counters["draws"] = double(report.drawCalls);
    state.counters["tris"] = double(report.triangles);
    state.counters["ref_tris"] = double(reference.triangles());
    state.counters["scale"] = autoScale ? scaleSum / double(frames) : scale;
    if (autoScale) state.counters["scale_changes"] = double(resolution.changes() - changesBefore);
    if (counted > 0) {
        state.counters["shadow"] = double(fragments.of(gl::FramePass::Shadow)) / screens;
        state.counters["scene"] = double(fragments.of(gl::FramePass::Scene)) / screens;
        state.counters["post"] = double(fragments.of(gl::FramePass::Post)) / screens;
        state.counters["ui"] = double(fragments.of(gl::FramePass::Ui)) / screens;
        // Of the UI's share: the places redrawn into its layer, and the tiles
        // blended over the frame (none where the upscale pass blends it).
        state.counters["ui_redrawn"] = uiRedrawn / screens;
        state.counters["ui_tiles"] = uiComposited / screens;
        state.counters["frags"] = double(fragments.total()) / screens;
        // The 3D view's fragments past the depth test (the shading it paid
        // for) and the depth-only pre-pass's, where one runs.
        state.counters["depth"] = double(fragments.of(gl::FramePass::Depth)) / screens;
        state.counters["scene_shaded"] = double(fragments.shadedOf(gl::FramePass::Scene)) / screens;
        state.counters["shaded"] = double(fragments.shadedTotal()) / screens;
    }
}

// BENCH_SCENES_ITERATIONS shortens the timed frames on a busy machine.
int64_t TimedFrames() {
    const char* text = std::getenv("BENCH_SCENES_ITERATIONS");
    const long n = text ? std::strtol(text, nullptr, 10) : 0;
    return n > 0 ? n : 90;
}

const bool registered = [] {
    for (const std::string& scene : bench_support::ShippedScenes())
        benchmark::RegisterBenchmark(("BM_Scene/" + scene).c_str(),
                                     [scene](benchmark::State& st) { BM_Scene(st, scene); })
            ->ArgNames({"quality", "width"})
            ->ArgsProduct({{0, 1, 2}, {kWidth, 2340, 2560}})
            ->Iterations(TimedFrames())
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    for (const std::string& scene : bench_support::ShippedScenes())
        benchmark::RegisterBenchmark(("BM_SceneAuto/" + scene).c_str(),
                                     [scene](benchmark::State& st) { BM_Scene(st, scene, true); })
            ->ArgNames({"quality", "width"})
            ->ArgsProduct({{0, 1, 2}, {2340, 2560}})
            ->Iterations(TimedFrames())
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    return true;
}();

}  // namespace
