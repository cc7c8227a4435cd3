// Shared GL plumbing of the renderer: the loader include and small RAII
// wrappers for shader programs, textures and framebuffers. Every wrapper needs
// the window's context to be current when it is created or destroyed.
// Depends on: libepoxy.
#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/Math.h"

namespace platform::gl {

// A linked program with cached uniform locations.
class ShaderProgram {
  public:
    ShaderProgram() = default;
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    // False with the compiler's log in error.
    bool Build(const char* vertexSource, const char* fragmentSource, std::string& error);
    void Use() const { glUseProgram(id_); }
    GLint Uniform(const char* name);
    void Set(const char* name, int32_t v) { glUniform1i(Uniform(name), v); }
    void Set(const char* name, float v) { glUniform1f(Uniform(name), v); }
    void Set(const char* name, const Vector2& v) { glUniform2f(Uniform(name), v.x, v.y); }
    void Set(const char* name, const Vector3& v) { glUniform3f(Uniform(name), v.x, v.y, v.z); }
    void Set(const char* name, const Vector4& v) { glUniform4f(Uniform(name), v.x, v.y, v.z, v.w); }
    void Set(const char* name, const Matrix4& m);
    void Set(const char* name, const glm::mat3& m);
    GLuint id() const { return id_; }

  private:
    GLuint id_ = 0;
    std::unordered_map<std::string, GLint> uniforms_;
};

// A 2D RGBA8 texture.
class Texture2D {
  public:
    Texture2D() = default;
    ~Texture2D();
    Texture2D(const Texture2D&) = delete;
    Texture2D& operator=(const Texture2D&) = delete;

    // rgba may be null (contents undefined); rows run bottom-up as GL expects
    // unless topDown is set, in which case they are flipped on upload.
    void Create(int32_t width, int32_t height, const uint8_t* rgba, bool linear = true,
                bool repeat = false, bool topDown = true);
    void Update(int32_t x, int32_t y, int32_t width, int32_t height, const uint8_t* rgba);
    // One opaque white texel: plain colour through a shader that samples.
    void CreateWhite();
    void Bind(int32_t unit) const;
    GLuint id() const { return id_; }
    int32_t width() const { return width_; }
    int32_t height() const { return height_; }
    bool valid() const { return id_ != 0; }

  private:
    GLuint id_ = 0;
    int32_t width_ = 0, height_ = 0;
};

// Points the bound vertex array's attributes 0, 1, ... at interleaved floats
// of these sizes in the bound array buffer.
void InterleavedFloatAttributes(std::initializer_list<GLint> sizes);

// A vertex array over one ring buffer of interleaved float attributes, for
// vertices written again every frame (UI batches, text, particles). Upload()
// copies into the ring in place and returns the first vertex to draw from, so
// a steady frame makes the driver allocate nothing: where the context has
// buffer storage the ring stays mapped (persistent, coherent) and an upload is
// a copy; elsewhere it is one unsynchronised sub-range write.
//
// Nothing waits for the GPU: the ring is sized so that a lap takes at least
// kLapFrames frames (it doubles when one lap came sooner), which is more than
// the frames a swap or the headless pacing lets the driver queue. Frames are
// counted by NextFrame(), which the renderer calls once per shown frame.
class StreamVertices {
  public:
    static constexpr int64_t kLapFrames = 4;
    static constexpr size_t kInitialBytes = size_t(256) << 10;
    // Past this a lap no longer grows the ring (a caller that never counts frames).
    static constexpr size_t kMaxBytes = size_t(32) << 20;

    StreamVertices() = default;
    ~StreamVertices();
    StreamVertices(const StreamVertices&) = delete;
    StreamVertices& operator=(const StreamVertices&) = delete;

    // initialBytes: the ring's first size (rounded up to whole vertices).
    void Create(std::initializer_list<GLint> sizes, size_t initialBytes = kInitialBytes);
    // Binds the array and its buffer.
    void Bind() const;
    // Copies count vertices into the ring, binding it; returns the index of the first.
    GLint Upload(const void* vertices, size_t count);

    static void NextFrame() { ++frame_; }
    size_t capacityBytes() const { return capacity_; }
    // Whether uploads are plain copies into a persistent mapping.
    bool mapped() const { return mapped_ != nullptr; }
    // Times the ring came back to its start, and times it had to grow.
    int64_t laps() const { return laps_; }
    int64_t grown() const { return grown_; }
    // For tests: pretend the context lacks persistent mapping (before Create).
    static void ForceSubData(bool on) { forceSubData_ = on; }

  private:
    void Allocate(size_t bytes);

    GLuint vao_ = 0, vbo_ = 0;
    std::vector<GLint> sizes_;
    size_t stride_ = 0, capacity_ = 0, head_ = 0;
    uint8_t* mapped_ = nullptr;  // the persistent mapping, if any
    int64_t lapStartFrame_ = 0, laps_ = 0, grown_ = 0;
    static inline int64_t frame_ = 0;
    static inline bool forceSubData_ = false;
};

struct Rgba8 {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Rgba8&) const = default;
};

// RGBA8 pixels with rows from the top, as PNG files and screen coordinates have them.
struct Pixels {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint8_t> rgba;
    Rgba8 At(int32_t x, int32_t y) const;
};

// A colour (+ depth) target. With samples > 1 drawing goes to multisampled
// buffers and Resolve() copies them into the sampled colour texture.
class RenderTarget {
  public:
    RenderTarget() = default;
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    // depthBits 0 gives no depth buffer.
    void Create(int32_t width, int32_t height, int32_t samples, int32_t depthBits = 24);
    bool Matches(int32_t width, int32_t height, int32_t samples, int32_t depthBits = -1) const;
    void Bind() const;  // for drawing, with the viewport set to the whole target
    void Resolve() const;
    // Colour of the resolved texture, rows from the top.
    Pixels Read() const;
    GLuint texture() const { return colorTexture_; }
    GLuint resolvedFramebuffer() const { return resolveFbo_ ? resolveFbo_ : drawFbo_; }
    int32_t width() const { return width_; }
    int32_t height() const { return height_; }
    int32_t samples() const { return samples_; }
    bool valid() const { return drawFbo_ != 0; }
    // Frees the target's storage (valid() is false until the next Create).
    void Release();
    // What the target's storage takes, colour and depth (0 when released).
    int64_t bytes() const;

  private:

    GLuint drawFbo_ = 0, resolveFbo_ = 0;
    GLuint colorTexture_ = 0, msColor_ = 0, depth_ = 0;
    int32_t width_ = 0, height_ = 0, samples_ = 1;
    int32_t requestedSamples_ = 1, depthBits_ = 24;
};

// A depth-only target sampled with comparison (shadow maps).
class DepthTarget {
  public:
    DepthTarget() = default;
    ~DepthTarget();
    DepthTarget(const DepthTarget&) = delete;
    DepthTarget& operator=(const DepthTarget&) = delete;

    void Create(int32_t size) { Create(size, size); }
    void Create(int32_t width, int32_t height);
    void Release();
    void Bind() const;
    // Copies the texels [x0, x1) x [y0, y1) of from to this target with
    // their lower left corner at (toX, toY); the two may differ in size.
    void CopyFrom(const DepthTarget& from, int32_t x0, int32_t y0, int32_t x1, int32_t y1,
                  int32_t toX, int32_t toY) const;
    GLuint texture() const { return texture_; }
    int32_t size() const { return width_; }  // of a square map
    int32_t width() const { return width_; }
    int32_t height() const { return height_; }
    bool valid() const { return fbo_ != 0; }
    int64_t bytes() const { return valid() ? int64_t(width_) * height_ * 4 : 0; }

  private:
    GLuint fbo_ = 0, texture_ = 0;
    int32_t width_ = 0, height_ = 0;
};

}  // namespace platform::gl
