// Window: the game's SDL2 window with its OpenGL 3.3 core context, or an
// OpenGL ES 3.0 one when asked (libepoxy loads the entry points). Headless windows use SDL's
// offscreen video driver (EGL + Mesa), so tests and CI draw the same pictures without a display.
// One window is open at a time; GL objects need it to exist.
// Every frame ends at EndFrame(), which paces it (FramePacer): headless runs
// have no swap to hold the driver back, so without it they would queue
// dozens of frames and their memory.
// Depends on: SDL2, libepoxy.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/Math.h"
#include "platform/render/RenderSurface.h"

struct SDL_Window;

namespace platform::gl {
class FramePacer;
}

namespace platform {

struct WindowSettings {
    std::string title = "horsegame";
    int32_t width = 1280;
    int32_t height = 720;
    bool headless = false;
    bool vsync = true;
    bool resizable = true;
    bool gles = false;  // an OpenGL ES 3.0 context instead of desktop 3.3 core
};

class Window : public RenderSurface {
  public:
    // Null with a message in error when no window or no GL 3.3 core (or ES 3.0) context opens.
    static std::unique_ptr<Window> Open(const WindowSettings& settings,
                                        std::string* error = nullptr);
    static Window* Current();
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Size of the picture in pixels. A headless window has no real surface, so
    // its size is whatever was asked (and changes only through Resize).
    Vector2Int size() const override;
    void Resize(int32_t width, int32_t height) override;
    bool headless() const override { return headless_; }
    // Full screen at the desktop's resolution, or back to the window it was.
    // A headless window only remembers the choice. False when SDL refuses.
    bool fullscreen() const { return fullscreen_; }
    bool SetFullscreen(bool on);
    bool ToggleFullscreen() { return SetFullscreen(!fullscreen_); }
    // Shows the default framebuffer (the frame blitted there by the renderer).
    void Swap() override;
    void EndFrame() override;
    void MakeCurrent() override;
    const gl::FramePacer& pacer() const { return *pacer_; }
    bool gles() const override { return gles_; }
    SDL_Window* handle() const { return window_; }
    // "4.5 (Core Profile) Mesa 22.3.6 | llvmpipe ...", for logs and reports.
    const std::string& glDescription() const { return glDescription_; }

  private:
    Window() = default;

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool headless_ = false;
    bool gles_ = false;
    bool fullscreen_ = false;
    Vector2Int headlessSize_{0, 0};
    Vector2Int windowedSize_{0, 0};  // the window's size before full screen
    std::string glDescription_;
    std::unique_ptr<gl::FramePacer> pacer_;
};

}  // namespace platform
