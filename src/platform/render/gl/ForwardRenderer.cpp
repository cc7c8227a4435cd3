#include "platform/render/gl/ForwardRenderer.h"

#include <SDL.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/render/DynamicResolution.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/gl/SceneGather.h"

namespace platform::gl {

ForwardRenderer::ForwardRenderer(RenderSurface& surface, const std::string& contentDir)
    : window_(surface),
      text_(std::make_unique<TextRenderer>(contentDir + "/fonts")),
      textures_(contentDir) {
    ready_ = Init(error_);
    if (!ready_) {
        Log::Error("Renderer: " + error_);
        return;
    }
    // Render textures read back what this renderer drew into them.
    RenderTexture::SetPixelReader([this](const RenderTexture& t, PixelImage& out) {
        const Pixels px = ReadTarget(&t);
        if (px.width != t.width() || px.height != t.height()) return false;
        out.width = px.width;
        out.height = px.height;
        out.rgba = px.rgba;
        return true;
    });
    // The window drawn to is the engine's screen: screen conversions and UI
    // layout read its size (through the input service), and a scripted
    // resize resizes it when it is headless.
    if ((engine_ = Engine::Current())) engine_->SetScreen(&window_);
}

ForwardRenderer::~ForwardRenderer() {
    LeaveScreen();
    if (ready_) RenderTexture::SetPixelReader({});
}

void ForwardRenderer::LeaveScreen() {
    if (engine_ && engine_->screen() == &window_) engine_->SetScreen(nullptr);
    engine_ = nullptr;
}

// The key is an address that a later object may reuse, so the entry must go with its object.
// Erasing an unknown key does nothing.
void ForwardRenderer::OnObjectDestroyed(Engine&, Object& object) {
    targets_.erase(&object);
}

bool ForwardRenderer::Init(std::string& error) {
    window_.MakeCurrent();
    if (!pass_.Init(error)) return false;
    pass_.counters(&counters_);
    if (!painter_.Init(error)) return false;
    if (!uiLayer_.Init(error)) return false;
    if (!post_.Init(error)) return false;
    if (!text_->Init(error)) return false;
    painter_.SetWhiteTexel(text_->atlasTexture(), text_->whiteTexel());
    sceneSource_ = GatherEngineScene;
    uiSource_ = DrawEngineUi;
    return true;
}

void ForwardRenderer::OnShutdown(Engine&) {
    LeaveScreen();
    targets_.clear();
}

void ForwardRenderer::OnRender(Engine& engine) {
    if (!ready_) return;
    stats_ = {};
    screenCovered_ = false;
    gathered_.cameras.clear();
    gathered_.scene.items.clear();
    gathered_.scene.billboards.clear();
    gathered_.scene.bones.clear();
    gathered_.scene.light = {};
    if (sceneSource_) sceneSource_(engine, *this, gathered_);

    const QualityLevel& q = QualitySettings::current();
    ShadowSetup shadow;
    shadow.enabled = QualitySettings::shadowsEnabled();
    shadow.soft = q.softShadows && QualitySettings::shadows() == ShadowQuality::All;
    shadow.mapSize = q.shadowResolution;
    shadow.distance = q.shadowDistance;
    shadow.highlights = q.highlights;

    // Texture targets first so the screen can show them, then by depth. An
    // insertion sort is stable without a scratch buffer, and views are few.
    auto before = [](const CameraView& a, const CameraView& b) {
        if ((a.targetKey != nullptr) != (b.targetKey != nullptr)) return a.targetKey != nullptr;
        return a.depth < b.depth;
    };
    auto& views = gathered_.cameras;
    for (size_t i = 1; i < views.size(); ++i)
        for (size_t j = i; j > 0 && before(views[j], views[j - 1]); --j)
            std::swap(views[j], views[j - 1]);
    // The frame is left as it was when the screen is not drawn; the render
    // textures are drawn all the same.
    if (!drawScreen_) {
        for (const CameraView& cam : gathered_.cameras)
            if (cam.targetKey) RenderIntoTarget(cam, shadow);
        pass_.meshes().EndFrame();
        counters_.End();
        return;
    }
    const Vector2Int size = window_.size();
    const Vector2Int scaled = SceneSizeFor(size.x, size.y);
    // The 3D view goes straight into the frame unless it has to be resolved,
    // upscaled or smoothed first; then one pass copies it in and does all of
    // that on the way: every full-screen pass costs a screen of fragments.
    const bool smooth = q.smoothEdges;
    const bool upscale = scaled != size;
    const bool separate = upscale || q.antiAliasing > 1 || smooth;
    // The frame needs a depth buffer only when the 3D view is drawn into it
    // (at 2560 x 1600 one is 16 MB).
    const int32_t frameDepth = separate ? 0 : 24;
    if (!frame_.Matches(size.x, size.y, 1, frameDepth)) {
#if defined(__GLIBC__)
        // The frame's targets come after a load or a resize, whose freed
        // scratch glibc would otherwise keep resident beneath them.
        malloc_trim(0);
#endif
        frame_.Create(size.x, size.y, 1, frameDepth);
    }
    if (separate && !scene_.Matches(scaled.x, scaled.y, q.antiAliasing, 24))
        scene_.Create(scaled.x, scaled.y, q.antiAliasing, 24);
    if (!separate) scene_.Release();  // a level that draws straight into the frame needs none
    const RenderTarget& view3d = separate ? scene_ : frame_;
    sceneSize_ = {view3d.width(), view3d.height()};
    sceneSeparate_ = separate;

    // Texture targets first: the UI may show them.
    for (const CameraView& cam : gathered_.cameras)
        if (cam.targetKey) RenderIntoTarget(cam, shadow);
    // The UI is recorded here and by the GUI pass's labels, then drawn into
    // its layer and over the frame when the frame is shown. Recorded before
    // the 3D view: behind an opaque element over the whole screen (a loading
    // screen) neither the view nor the UI under it would show, and drawing
    // them is most of such a frame's cost.
    painter_.Begin(frame_.width(), frame_.height());
    if (uiSource_) uiSource_(engine, *this, frame_.width(), frame_.height());
    screenCovered_ = painter_.DropHidden();
    // Behind a loading screen the frame is cheap: spend a little of it on
    // the textures of the scene being built, which its first frame would
    // otherwise decode all at once.
    if (screenCovered_) WarmDormantTextures(engine, *this, kWarmSeconds);

    bool screenDrawn = false;
    for (const CameraView& cam : gathered_.cameras) {
        if (cam.targetKey || screenCovered_) continue;
        ViewSetup view = cam.view;
        if (!screenDrawn) {
            // Nothing is left from the last frame under the first screen camera.
            view3d.Bind();
            glDisable(GL_SCISSOR_TEST);
            glClearColor(0, 0, 0, 1);
            glClear(GL_COLOR_BUFFER_BIT);
        }
        pass_.Render(view3d, view, gathered_.scene, shadow, stats_);
        screenDrawn = true;
    }

    counters_.End();
    // The 3D view reaches the frame when the frame is shown, with the UI.
    copy_ = !screenDrawn        ? ViewCopy::Clear
            : !separate         ? ViewCopy::None
            : smooth || upscale ? ViewCopy::Filter
                                : ViewCopy::Resolve;
    copySmooth_ = smooth;
    copyUpscale_ = upscale;
    pass_.meshes().EndFrame();
}

Vector2Int ForwardRenderer::SceneSizeFor(int32_t width, int32_t height) {
    // The one place the renderer asks for the dynamic resolution's choice.
    return DynamicResolution::Get().ScaledSize(width, height);
}

void ForwardRenderer::RenderIntoTarget(const CameraView& cam, const ShadowSetup& shadow) {
    auto& target = targets_[cam.targetKey];
    if (!target) target = std::make_unique<RenderTarget>();
    const int32_t w = std::max(1, cam.targetWidth), h = std::max(1, cam.targetHeight);
    if (!target->Matches(w, h, 1, cam.targetDepthBits))
        target->Create(w, h, 1, cam.targetDepthBits);
    pass_.Render(*target, cam.view, gathered_.scene, shadow, stats_);
    if (cam.texture) cam.texture->MarkDrawn();
}

void ForwardRenderer::Label(float x, float y, float w, float h, const std::string& text,
                            const TextStyle& style) {
    // labels_ only grows; labelCount_ marks how many entries belong to this frame, and OnPresent
    // sets it back to 0.
    if (labelCount_ == labels_.size()) labels_.emplace_back();
    QueuedLabel& l = labels_[labelCount_++];
    // Assigning into the kept strings reuses their storage.
    l.rect = {x, y, w, h};
    l.text = text;
    l.style = style;
}

void ForwardRenderer::OnPresent(Engine& engine) {
    if (!ready_) return;
    if (!drawScreen_) {
        labelCount_ = 0;
        counters_.FinishFrame();
        window_.EndFrame();  // render textures were still drawn
        return;
    }
    for (size_t i = 0; i < labelCount_; ++i) {
        const QueuedLabel& l = labels_[i];
        text_->Draw(painter_, l.text, l.rect.x, l.rect.y, l.rect.z, l.rect.w, l.style);
    }
    labelCount_ = 0;

    // Wall-clock time between shown frames: in headless runs the virtual clock
    // would only echo the fixed step.
    (void)engine;
    const double now = double(SDL_GetPerformanceCounter()) / double(SDL_GetPerformanceFrequency());
    if (lastRealTime_ >= 0) {
        const float ms = float((now - lastRealTime_) * 1000.0);
        report_.frameMilliseconds =
            report_.frameMilliseconds == 0 ? ms : report_.frameMilliseconds * 0.9f + ms * 0.1f;
    }
    lastRealTime_ = now;
    // The overlay shows the last frame's UI draws: this frame's are counted
    // once the overlay itself is part of the UI.
    report_.drawCalls = stats_.drawCalls + uiDrawCalls_;
    report_.triangles = stats_.triangles;
    report_.shadowDrawCalls = stats_.shadowDrawCalls;
    report_.shadowTriangles = stats_.shadowTriangles;
    if (overlay_) DrawOverlay();
    counters_.Begin(FramePass::Ui);
    uiDrawCalls_ = uiLayer_.Update(painter_);
    ComposeFrame();
    report_.drawCalls = stats_.drawCalls + uiDrawCalls_;
    report_.uiDrawCalls = uiDrawCalls_;
    StreamVertices::NextFrame();

    if (!window_.headless()) {
        PassCounters::Scope counted(&counters_, FramePass::Post);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, frame_.resolvedFramebuffer());
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        const Vector2Int size = window_.size();
        glBlitFramebuffer(0, 0, frame_.width(), frame_.height(), 0, 0, size.x, size.y,
                          GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        window_.Swap();
    }
    counters_.FinishFrame();
    window_.EndFrame();
}

void ForwardRenderer::ComposeFrame() {
    if (copy_ == ViewCopy::Filter) {
        // One pass over the frame upscales or smooths the 3D view and blends
        // the UI's texture over it on the way, so the UI needs no pass of its own.
        counters_.Begin(FramePass::Post);
        scene_.Resolve();
        frame_.Bind();
        post_.Draw(scene_.texture(), copySmooth_, copyUpscale_, uiLayer_.texture());
        ++uiDrawCalls_;
        counters_.End();
        return;
    }
    if (copy_ == ViewCopy::Resolve) {
        // Multisampled at full size: the resolve is the copy.
        counters_.Begin(FramePass::Post);
        scene_.Resolve();
        glBindFramebuffer(GL_READ_FRAMEBUFFER, scene_.resolvedFramebuffer());
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, frame_.resolvedFramebuffer());
        glBlitFramebuffer(0, 0, scene_.width(), scene_.height(), 0, 0, frame_.width(),
                          frame_.height(), GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    frame_.Bind();
    if (copy_ == ViewCopy::Clear) {
        glDisable(GL_SCISSOR_TEST);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    counters_.Begin(FramePass::Ui);
    uiDrawCalls_ += uiLayer_.Composite();
    counters_.End();
}

void ForwardRenderer::DrawOverlay() {
    const std::string text = fmt::format(
        "{:.2f} ms ({:.0f} fps)\n{} draw calls\n{} triangles", report_.frameMilliseconds,
        report_.frameMilliseconds > 0 ? 1000.0f / report_.frameMilliseconds : 0.0f,
        report_.drawCalls, report_.triangles);
    TextStyle style;
    style.pixelSize = 14;
    style.color = Color(1, 1, 1, 1);
    style.wrap = false;
    const Vector2 extent = text_->Measure(text, 0, style);
    painter_.Rect(4, 4, extent.x + 12, extent.y + 8, Color(0, 0, 0, 0.6f));
    text_->Draw(painter_, text, 10, 8, extent.x, extent.y, style);
}

std::vector<ForwardRenderer::TargetUse> ForwardRenderer::targetUse() const {
    std::vector<TargetUse> out;
    auto add = [&](const char* name, int32_t w, int32_t h, int64_t bytes) {
        if (bytes > 0) out.push_back({name, w, h, bytes});
    };
    add("frame", frame_.width(), frame_.height(), frame_.bytes());
    add("scene", scene_.width(), scene_.height(), scene_.bytes());
    add("ui", uiLayer_.target().width(), uiLayer_.target().height(), uiLayer_.target().bytes());
    const DepthTarget& map = pass_.shadowMap();
    add("shadow", map.width(), map.height(), map.bytes());
    const DepthTarget& moving = pass_.movingCopy();
    add("moving shadow", moving.width(), moving.height(), moving.bytes());
    return out;
}

Pixels ForwardRenderer::ReadFrame() const {
    return frame_.Read();
}

Pixels ForwardRenderer::ReadTarget(const void* key) const {
    // find, unlike operator[], adds no null entry when the key is unknown.
    auto it = targets_.find(key);
    return it == targets_.end() ? Pixels{} : it->second->Read();
}

GLuint ForwardRenderer::TargetTexture(const void* key) const {
    auto it = targets_.find(key);
    return it == targets_.end() ? 0 : it->second->texture();
}

}  // namespace platform::gl
