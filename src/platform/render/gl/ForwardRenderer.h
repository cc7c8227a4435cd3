// ForwardRenderer: the engine module that draws each frame. At the rendering
// moment it renders every enabled camera (texture targets first, then the
// screen cameras by depth) with the forward pass, at the dynamic resolution's
// scale of the window's pixels: at full size and without edge smoothing
// straight into the frame, otherwise into a target of its own. The UI
// canvases, the GUI pass's immediate-mode labels and the frame-time overlay
// are recorded into the UI layer, always at full resolution. When the frame
// is shown, one pass upscales (sharpening) or smooths the 3D view into the
// frame and blends the UI layer over it on the way; a view drawn straight
// into the frame gets the UI layer composited over its covered tiles instead.
// The UI is recorded before the 3D view: when an opaque plain rectangle
// covers the whole screen (a loading screen), the screen cameras and the UI
// under it are skipped, and the frame is that UI alone; such a frame also
// decodes a few textures of the scene being built behind it.
// Depends on: RenderSurface (the window's context), ForwardPass, PostFilter,
// UiPainter, UiLayer, TextRenderer, DynamicResolution.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/RenderSurface.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/gl/ForwardPass.h"
#include "platform/render/gl/PostFilter.h"
#include "platform/render/gl/TextRenderer.h"
#include "platform/render/gl/TextureCache.h"
#include "platform/render/gl/UiLayer.h"
#include "platform/render/gl/UiPainter.h"
#include "platform/scene/Engine.h"

namespace platform::ui {
class Canvas;
}

namespace platform::gl {

// One camera's view for a frame, gathered from the scene.
struct CameraView {
    ViewSetup view;
    float depth = 0;
    const void* targetKey = nullptr;   // null: the screen
    RenderTexture* texture = nullptr;  // the target's model object, if any
    int32_t targetWidth = 0, targetHeight = 0, targetDepthBits = 24;
};

// What the scene holds this frame.
struct FrameScene {
    std::vector<CameraView> cameras;
    SceneList scene;
};

// Frame statistics shown by the overlay.
struct FrameReport {
    int32_t drawCalls = 0;  // every pass, UI included
    int32_t triangles = 0;
    int32_t shadowDrawCalls = 0, shadowTriangles = 0;  // of which in shadow maps
    int32_t uiDrawCalls = 0;                           // of which UI and labels
    float frameMilliseconds = 0;                       // real time between frames, smoothed
};

class ForwardRenderer : public EngineModule {
  public:
    // Check ready() after construction: it is false, with a message in
    // error(), when the context is unusable, a shader fails or the font is missing.
    ForwardRenderer(RenderSurface& surface, const std::string& contentDir);
    ~ForwardRenderer() override;
    bool ready() const { return ready_; }
    const std::string& error() const { return error_; }

    // ---- Settings: the quality level and the shadow switch come from
    // QualitySettings each frame; the overlay is the renderer's own.
    bool overlayVisible() const { return overlay_; }
    void overlayVisible(bool on) { overlay_ = on; }
    void ToggleOverlay() { overlay_ = !overlay_; }

    // Whether frames draw the screen's picture (on by default). A headless
    // scenario turns it off for the frames whose picture nothing reads: such
    // a frame runs in full, keeps the screen size in step and still draws
    // cameras that render into textures (the game reads those back), but
    // leaves the frame and its UI as they were.
    bool drawsScreen() const { return drawScreen_; }
    void drawsScreen(bool on) { drawScreen_ = on; }

    // Counting each pass's fragments (benchmarks only: reading the counts
    // waits for the GPU at the end of every frame). passFragments() holds the
    // last shown frame's; it reads as not measured while counting is off.
    void countPasses(bool on) { counters_.enabled(on); }
    const PassFragments& passFragments() const { return counters_.last(); }

    // ---- Engine moments
    void OnRender(Engine& engine) override;
    void OnPresent(Engine& engine) override;
    void OnShutdown(Engine& engine) override;

    // ---- Immediate-mode drawing during the GUI pass (pixels from the top left)
    void Label(float x, float y, float w, float h, const std::string& text, const TextStyle& style);

    // ---- Reading back
    // The last finished frame as the player sees it.
    Pixels ReadFrame() const;
    // A texture target's pixels (a camera's render texture), or empty if unknown.
    Pixels ReadTarget(const void* targetKey) const;
    // The GL texture a render texture was drawn into (0 before its first frame).
    GLuint TargetTexture(const void* targetKey) const;
    void ReleaseTarget(const void* targetKey) { targets_.erase(targetKey); }
    void OnObjectDestroyed(Engine& engine, Object& object) override;

    const FrameReport& lastFrame() const { return report_; }
    Vector2Int frameSize() const { return {frame_.width(), frame_.height()}; }
    // The size the 3D view was last drawn at (the frame's, unless scaled),
    // and whether it was drawn into a target of its own rather than straight
    // into the frame.
    Vector2Int sceneSize() const { return sceneSize_; }
    bool sceneSeparate() const { return sceneSeparate_; }
    // Whether the last frame's UI covered the whole screen opaquely, so its
    // screen cameras and the UI under the covering element were not drawn.
    bool screenCovered() const { return screenCovered_; }
    // The renderer's own targets that hold storage now (render textures
    // aside), and what each takes: a level that stops using one frees it.
    struct TargetUse {
        const char* name;  // "frame", "scene", "ui", "shadow", "moving shadow"
        int32_t width, height;
        int64_t bytes;
    };
    std::vector<TargetUse> targetUse() const;
    TextRenderer& text() { return *text_; }
    TextureCache& textures() { return textures_; }
    UiPainter& painter() { return painter_; }
    // The UI's texture, redrawn where it changed and composited over the frame.
    UiLayer& uiLayer() { return uiLayer_; }
    ForwardPass& pass() { return pass_; }
    // Storage the default gatherers reuse from frame to frame.
    std::vector<UiVertex>& uiVertices() { return uiVertices_; }
    std::vector<ui::Canvas*>& canvasOrder() { return canvasOrder_; }

    // Where the frame's 3D content and UI come from. The default gathers the
    // engine's cameras, renderers, lights, particles and canvases.
    using SceneSource = std::function<void(Engine&, ForwardRenderer&, FrameScene&)>;
    using UiSource = std::function<void(Engine&, ForwardRenderer&, int32_t w, int32_t h)>;
    void sceneSource(SceneSource s) { sceneSource_ = std::move(s); }
    void uiSource(UiSource s) { uiSource_ = std::move(s); }

  private:
    bool Init(std::string& error);
    void LeaveScreen();
    void RenderIntoTarget(const CameraView& cam, const ShadowSetup& shadow);
    // The 3D view and the UI into the frame, once the frame's UI is known.
    void ComposeFrame();
    // The 3D view's size for a window of width x height.
    static Vector2Int SceneSizeFor(int32_t width, int32_t height);
    void DrawOverlay();

    // Real time a covered frame gives to the next scene's textures.
    static constexpr double kWarmSeconds = 0.004;

    struct QueuedLabel {
        Vector4 rect;
        std::string text;
        TextStyle style;
    };

    RenderSurface& window_;
    ForwardPass pass_;
    UiPainter painter_;
    UiLayer uiLayer_;
    std::unique_ptr<TextRenderer> text_;
    TextureCache textures_;
    PostFilter post_;
    PassCounters counters_;
    RenderTarget scene_, frame_;
    Vector2Int sceneSize_{0, 0};
    bool sceneSeparate_ = false;
    bool screenCovered_ = false;
    // How this frame's 3D view reaches the frame: drawn there already, a
    // filtering pass (upscale, smoothing), a multisample resolve, or nothing
    // drawn (the frame is cleared).
    enum class ViewCopy { None, Filter, Resolve, Clear };
    ViewCopy copy_ = ViewCopy::Clear;
    bool copySmooth_ = false, copyUpscale_ = false;
    std::unordered_map<const void*, std::unique_ptr<RenderTarget>> targets_;
    FrameScene gathered_;
    FrameStats stats_;
    FrameReport report_;
    std::vector<QueuedLabel> labels_;
    size_t labelCount_ = 0;  // labels_ keeps its strings' storage between frames
    std::vector<UiVertex> uiVertices_;
    std::vector<ui::Canvas*> canvasOrder_;
    SceneSource sceneSource_;
    UiSource uiSource_;
    bool overlay_ = false;
    bool drawScreen_ = true;
    bool ready_ = false;
    std::string error_;
    double lastRealTime_ = -1;
    Engine* engine_ = nullptr;  // whose screen the window is
    int32_t uiDrawCalls_ = 0;
};

}  // namespace platform::gl
