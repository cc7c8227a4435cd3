#include "platform/app/Window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <cstring>

#include "platform/core/Log.h"
#include "platform/render/gl/FramePacer.h"

namespace platform {
namespace {

Window* g_window = nullptr;
constexpr int32_t kHeadlessSurface = 16;

// Keeps a running video subsystem if it suits the request, and restarts it when a headless window
// finds another driver. A windowed request accepts whichever driver is running, and Open inspects
// it afterwards.
bool StartVideo(bool headless, std::string& error) {
    const char* wanted = headless ? "offscreen" : nullptr;
    if (SDL_WasInit(SDL_INIT_VIDEO)) {
        const char* current = SDL_GetCurrentVideoDriver();
        if (!wanted || (current && std::strcmp(current, wanted) == 0)) return true;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);  // switch to the offscreen driver
    }
    // The hint must be set before the video subsystem starts.
    if (wanted) SDL_SetHint(SDL_HINT_VIDEODRIVER, wanted);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("SDL video did not start: ") + SDL_GetError();
        return false;
    }
    return true;
}

}  // namespace

std::unique_ptr<Window> Window::Open(const WindowSettings& s, std::string* errorOut) {
    std::string error;
    auto fail = [&](std::string message) -> std::unique_ptr<Window> {
        Log::Error("Window: " + message);
        if (errorOut) *errorOut = message;
        return nullptr;
    };
    if (g_window) return fail("a window is already open");
    if (s.width <= 0 || s.height <= 0) return fail("window size must be positive");
    if (!StartVideo(s.headless, error)) return fail(error);
    if (!s.headless) {
        // Without a display SDL falls back to drivers that show nothing; a
        // window run there could never be seen or closed.
        const char* driver = SDL_GetCurrentVideoDriver();
        if (driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0))
            return fail(std::string("no display to open a window on (SDL chose the '") + driver +
                        "' video driver)");
    }

    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, s.gles ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        s.gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // The renderer draws into targets of its own and only copies the finished
    // frame to the window: a depth buffer there would be memory never used
    // (16 MB at 2560 x 1600).
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_FRAMEBUFFER_SRGB_CAPABLE, 0);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (s.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (s.headless) flags |= SDL_WINDOW_HIDDEN;
    std::unique_ptr<Window> w(new Window());
    w->headless_ = s.headless;
    w->gles_ = s.gles;
    w->headlessSize_ = {s.width, s.height};
    // Nothing is ever shown or read from a headless window's own surface (the
    // picture is the renderer's target), so it is made as small as it can
    // be rather than holding a colour buffer of the picture's size.
    const int32_t surfaceWidth = s.headless ? kHeadlessSurface : s.width;
    const int32_t surfaceHeight = s.headless ? kHeadlessSurface : s.height;
    w->window_ = SDL_CreateWindow(s.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  surfaceWidth, surfaceHeight, flags);
    if (!w->window_) return fail(std::string("SDL_CreateWindow failed: ") + SDL_GetError());
    w->context_ = SDL_GL_CreateContext(w->window_);
    const char* wantedGl = s.gles ? "OpenGL ES 3.0" : "OpenGL 3.3 core";
    if (!w->context_) return fail(std::string("no ") + wantedGl + " context: " + SDL_GetError());
    SDL_GL_MakeCurrent(w->window_, w->context_);
    if (epoxy_is_desktop_gl() == s.gles || epoxy_gl_version() < (s.gles ? 30 : 33))
        return fail(std::string(wantedGl) + " needed, the driver gives " +
                    (epoxy_is_desktop_gl() ? "OpenGL " : "OpenGL ES ") +
                    std::to_string(epoxy_gl_version() / 10) + "." +
                    std::to_string(epoxy_gl_version() % 10));
    if (!s.headless && SDL_GL_SetSwapInterval(s.vsync ? 1 : 0) != 0 && s.vsync)
        Log::Warning(std::string("Window: no vsync: ") + SDL_GetError());
    if (s.headless) SDL_GL_SetSwapInterval(0);
    auto str = [](GLenum e) {
        const GLubyte* v = glGetString(e);
        return v ? std::string(reinterpret_cast<const char*>(v)) : std::string("?");
    };
    w->glDescription_ = str(GL_VERSION) + " | " + str(GL_RENDERER);
    w->pacer_ = std::make_unique<gl::FramePacer>();
    g_window = w.get();
    return w;
}

Window* Window::Current() {
    return g_window;
}

Window::~Window() {
    if (g_window == this) g_window = nullptr;
    if (context_) {
        MakeCurrent();
        pacer_.reset();
    }
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(window_);
}

Vector2Int Window::size() const {
    if (headless_) return headlessSize_;
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {w, h};
}

// For a real window these are window units, not pixels: on a display with 2 pixels per unit, 1280
// x 720 makes size() report 2560 x 1440. Sizes of zero or less are ignored.
void Window::Resize(int32_t width, int32_t height) {
    if (width <= 0 || height <= 0) return;
    headlessSize_ = {width, height};
    if (!headless_) SDL_SetWindowSize(window_, width, height);
}

bool Window::SetFullscreen(bool on) {
    if (headless_) {
        fullscreen_ = on;
        return true;
    }
    // Saved only when entering full screen; a repeated call with true would otherwise overwrite
    // the windowed size with the desktop's.
    if (on && !fullscreen_) SDL_GetWindowSize(window_, &windowedSize_.x, &windowedSize_.y);
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) return false;
    // Without a window manager to restore it (a bare X server, some kiosks)
    // the window would keep the desktop's size after leaving full screen.
    if (!on && fullscreen_ && windowedSize_.x > 0 && windowedSize_.y > 0)
        SDL_SetWindowSize(window_, windowedSize_.x, windowedSize_.y);
    // Reached only once SDL has accepted the change, so after a refusal ToggleFullscreen tries the
    // same direction again.
    fullscreen_ = on;
    return true;
}

void Window::Swap() {
    SDL_GL_SwapWindow(window_);
}

void Window::EndFrame() {
    if (pacer_) pacer_->EndFrame();
}

void Window::MakeCurrent() {
    SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_));
}

}  // namespace platform
