/*
 * Wraps OpenGL objects for the renderer: it compiles or loads shader programs, uploads textures,
 * streams per-frame vertices through a ring buffer, and builds colour and depth framebuffers that
 * can be drawn to, resolved, copied and read back. Each wrapper owns its GL names, where 0 means
 * none, and deletes them itself. The calls change global GL state (bound texture, vertex array,
 * framebuffer), and several end with framebuffer 0 bound, so a caller binds its own target again
 * afterwards. A multisampled colour target is drawn into first and then resolved before its
 * texture is sampled.
 */
#include "platform/render/gl/Gl.h"

#include <glm/gtc/type_ptr.hpp>
#include <cstring>
#include <string_view>

#include "platform/core/Log.h"
#include "platform/core/StartupTimeline.h"
#include "platform/render/gl/ProgramCache.h"

namespace platform::gl {

// ---- ShaderProgram ----------------------------------------------------------

namespace {
// Shaders are written once in the part GLSL 3.30 and GLSL ES 3.00 share; on an
// ES context the version line is swapped and default precisions are given.
constexpr std::string_view kDesktopVersion = "#version 330 core";
constexpr const char* kEsVertexHeader = "#version 300 es\nprecision highp float;\n";
// GLSL ES gives fragment shaders no default precision for float or sampler2DShadow, so a shared
// source using either would not compile on ES without these lines.
constexpr const char* kEsFragmentHeader =
    "#version 300 es\nprecision highp float;\nprecision highp int;\n"
    "precision highp sampler2DShadow;\n";

// Returns a shader the caller must delete, or 0 with the stage's name and the driver's log in
// error.
GLuint Compile(GLenum kind, const char* source, std::string& error) {
    GLuint s = glCreateShader(kind);
    std::string_view body(source);
    const char* parts[2] = {source, ""};
    GLsizei count = 1;
    // GLSL wants the version line ahead of all other code, so the ES header goes in as a first
    // string and the body follows from just past the desktop version text. A source that doesn't
    // begin with exactly that text is compiled unchanged.
    if (!epoxy_is_desktop_gl() && body.starts_with(kDesktopVersion)) {
        parts[0] = kind == GL_VERTEX_SHADER ? kEsVertexHeader : kEsFragmentHeader;
        parts[1] = source + kDesktopVersion.size();
        count = 2;
    }
    glShaderSource(s, count, parts, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        error = std::string(kind == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log;
        glDeleteShader(s);
        return 0;
    }
    return s;
}
}  // namespace

ShaderProgram::~ShaderProgram() {
    if (id_) glDeleteProgram(id_);
}

// Tries the program cache first and compiles only on a miss. The member program is replaced only
// once a new one is ready, so after a failure the object still holds the program it had before.
bool ShaderProgram::Build(const char* vs, const char* fs, std::string& error) {
    StartupPart part("shader programs");
    if (GLuint cached = ProgramCache::Load(vs, fs)) {
        if (id_) glDeleteProgram(id_);
        id_ = cached;
        // Locations belong to one linked program; keeping the old ones could send values to the
        // wrong uniforms.
        uniforms_.clear();
        return true;
    }
    // Read once so that the preparation before the link and the store after it go together.
    const bool caching = ProgramCache::enabled();
    GLuint v = Compile(GL_VERTEX_SHADER, vs, error);
    if (!v) return false;
    GLuint f = Compile(GL_FRAGMENT_SHADER, fs, error);
    if (!f) {
        glDeleteShader(v);
        return false;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, v);
    glAttachShader(p, f);
    if (caching) ProgramCache::PrepareLink(p);
    glLinkProgram(p);
    // The shaders are attached, so GL only marks them here and frees them when the program itself
    // is deleted.
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        error = std::string("link: ") + log;
        glDeleteProgram(p);
        return false;
    }
    if (caching) ProgramCache::Store(p, vs, fs);
    if (id_) glDeleteProgram(id_);
    id_ = p;
    uniforms_.clear();
    return true;
}

// Asks the driver once per name. A name the program doesn't use is cached as -1, which the
// glUniform calls silently ignore, so optional uniforms can be set without a check.
GLint ShaderProgram::Uniform(const char* name) {
    auto it = uniforms_.find(name);
    if (it != uniforms_.end()) return it->second;
    GLint loc = glGetUniformLocation(id_, name);
    uniforms_.emplace(name, loc);
    return loc;
}

// glUniform calls write to the program in use, not to id_, so Use() must come first. No transpose
// is asked for because glm stores matrices by column, as GL expects.
void ShaderProgram::Set(const char* name, const Matrix4& m) {
    glUniformMatrix4fv(Uniform(name), 1, GL_FALSE, glm::value_ptr(m));
}

void ShaderProgram::Set(const char* name, const glm::mat3& m) {
    glUniformMatrix3fv(Uniform(name), 1, GL_FALSE, glm::value_ptr(m));
}

// ---- Texture2D --------------------------------------------------------------

Texture2D::~Texture2D() {
    if (id_) glDeleteTextures(1, &id_);
}

// Calling it again keeps the texture's id and replaces its storage. The texture is bound on
// whichever unit is active, displacing what was there.
void Texture2D::Create(int32_t w, int32_t h, const uint8_t* rgba, bool linear, bool repeat,
                       bool topDown) {
    if (!id_) glGenTextures(1, &id_);
    width_ = w;
    height_ = h;
    glBindTexture(GL_TEXTURE_2D, id_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    std::vector<uint8_t> flipped;
    if (rgba && topDown) {
        // GL's first row is the bottom one.
        flipped.resize(size_t(w) * h * 4);
        // With h = 3, output row 0 is taken from source row 2, row 1 from row 1 and row 2 from row
        // 0.
        for (int32_t y = 0; y < h; ++y)
            std::copy_n(rgba + size_t(h - 1 - y) * w * 4, size_t(w) * 4,
                        flipped.data() + size_t(y) * w * 4);
        rgba = flipped.data();
    }
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    // GL's default minifying filter reads mipmaps. None are made here, so without a plain filter
    // the texture would be incomplete and not sample properly.
    const GLint filter = linear ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    const GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

// Needs an earlier Create. Rows are not flipped here, whatever topDown was then: y counts from
// GL's bottom row and the data must run bottom-up.
void Texture2D::Update(int32_t x, int32_t y, int32_t w, int32_t h, const uint8_t* rgba) {
    glBindTexture(GL_TEXTURE_2D, id_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
}

void Texture2D::CreateWhite() {
    const uint8_t white[4] = {255, 255, 255, 255};
    Create(1, 1, white, false, true);
}

// Leaves this unit active, so a later Create or Update of another texture binds over this one.
void Texture2D::Bind(int32_t unit) const {
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, id_);
}

// ---- Pixels -----------------------------------------------------------------

void InterleavedFloatAttributes(std::initializer_list<GLint> sizes) {
    // The stride must be known before the first attribute is set, hence two passes. Sizes {3, 2,
    // 4} give a stride of 36 bytes and offsets 0, 12 and 20.
    GLsizei stride = 0;
    for (GLint n : sizes) stride += GLsizei(n * sizeof(float));
    GLuint index = 0;
    size_t offset = 0;
    for (GLint n : sizes) {
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index, n, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offset));
        ++index;
        offset += size_t(n) * sizeof(float);
    }
}

StreamVertices::~StreamVertices() {
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

namespace {
// epoxy reports versions as major times ten plus minor, so 44 is GL 4.4, where buffer storage
// became core. ES contexts take the glBufferSubData path.
bool HasBufferStorage() {
    return epoxy_is_desktop_gl() &&
           (epoxy_gl_version() >= 44 || epoxy_has_gl_extension("GL_ARB_buffer_storage"));
}
}  // namespace

// The sizes are kept because Allocate must describe the attributes again for every new buffer.
void StreamVertices::Create(std::initializer_list<GLint> sizes, size_t initialBytes) {
    sizes_.assign(sizes.begin(), sizes.end());
    stride_ = 0;
    for (GLint n : sizes_) stride_ += size_t(n) * sizeof(float);
    if (!vao_) glGenVertexArrays(1, &vao_);
    Allocate(std::max(initialBytes, stride_));
}

void StreamVertices::Allocate(size_t bytes) {
    // Storage made with glBufferStorage cannot be resized: a larger ring is a
    // new buffer (the old one lives on in the driver while draws still read it).
    if (vbo_) glDeleteBuffers(1, &vbo_);
    glGenBuffers(1, &vbo_);
    // Rounds up to whole vertices, so that the byte offset always divides exactly into a vertex
    // index. With a stride of 36, 262144 bytes become 262152, or 7282 vertices.
    capacity_ = (bytes + stride_ - 1) / stride_ * stride_;
    head_ = 0;
    // The old mapping ended with the buffer deleted above.
    mapped_ = nullptr;
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    if (!forceSubData_ && HasBufferStorage()) {
        // Persistent lets the ring stay mapped while draws read it; coherent makes the copied
        // bytes visible to later draws without an explicit flush.
        const GLbitfield flags = GL_MAP_WRITE_BIT | GL_MAP_PERSISTENT_BIT | GL_MAP_COHERENT_BIT;
        glBufferStorage(GL_ARRAY_BUFFER, GLsizeiptr(capacity_), nullptr, flags);
        mapped_ = static_cast<uint8_t*>(glMapBufferRange(GL_ARRAY_BUFFER, 0, GLsizeiptr(capacity_), flags));
    }
    if (!mapped_) glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(capacity_), nullptr, GL_DYNAMIC_DRAW);
    GLsizei stride = GLsizei(stride_);
    size_t offset = 0;
    for (GLuint i = 0; i < sizes_.size(); ++i) {
        glEnableVertexAttribArray(i);
        // The vertex array records the buffer bound at this call, so a new buffer needs its
        // attributes pointed again or draws would still refer to the old one.
        glVertexAttribPointer(i, sizes_[i], GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offset));
        offset += size_t(sizes_[i]) * sizeof(float);
    }
    glBindVertexArray(0);
    lapStartFrame_ = frame_;
}

// Draw with the returned index before the next Upload on this object: that call may move the
// vertex array to a new buffer, where the index means nothing. A count of 0 copies nothing but
// still binds.
GLint StreamVertices::Upload(const void* vertices, size_t count) {
    const size_t bytes = count * stride_;
    if (head_ + bytes > capacity_) {
        // Back to the start: the data there must be a few frames old, or the
        // GPU might still be reading it. A lap that came sooner, or one upload
        // larger than the ring, makes the ring larger.
        ++laps_;
        // A lap begun in frame 10 that ends in frame 12 took 2 frames, under the 4 needed, so the
        // ring doubles; ending in frame 14 it is reused. The limit is tested before doubling, so
        // the ring may end up above kMaxBytes, and an upload that cannot fit grows it regardless.
        if ((frame_ - lapStartFrame_ < kLapFrames && capacity_ < kMaxBytes) || bytes > capacity_) {
            ++grown_;
            Allocate(std::max(capacity_ * 2, bytes * 2));
        } else {
            head_ = 0;
            lapStartFrame_ = frame_;
        }
    }
    Bind();
    if (bytes) {
        if (mapped_)
            std::memcpy(mapped_ + head_, vertices, bytes);
        else
            glBufferSubData(GL_ARRAY_BUFFER, GLintptr(head_), GLsizeiptr(bytes), vertices);
    }
    const GLint first = GLint(head_ / stride_);
    head_ += bytes;
    return first;
}

// The array buffer binding is not part of a vertex array's state, so it is bound separately for
// glBufferSubData to reach this ring.
void StreamVertices::Bind() const {
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
}

// Coordinates outside the image give transparent black instead of reading past the data.
Rgba8 Pixels::At(int32_t x, int32_t y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return {};
    const uint8_t* p = rgba.data() + (size_t(y) * width + x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

// ---- RenderTarget -----------------------------------------------------------

RenderTarget::~RenderTarget() {
    Release();
}

// Zeroing the names makes a second call harmless and valid() false. The width and height stay as
// they were, so they mean something only while valid() holds.
void RenderTarget::Release() {
    if (drawFbo_) glDeleteFramebuffers(1, &drawFbo_);
    if (resolveFbo_) glDeleteFramebuffers(1, &resolveFbo_);
    if (colorTexture_) glDeleteTextures(1, &colorTexture_);
    if (msColor_) glDeleteRenderbuffers(1, &msColor_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    drawFbo_ = resolveFbo_ = colorTexture_ = msColor_ = depth_ = 0;
}

int64_t RenderTarget::bytes() const {
    if (!valid()) return 0;
    const int64_t pixels = int64_t(width_) * height_;
    int64_t total = pixels * 4;                      // the (resolved) colour texture
    if (msColor_) total += pixels * 4 * samples_;    // and its multisampled twin
    // Depth above 16 bits is stored with stencil in 4 bytes. A 100x100 target with 4 samples and
    // 24-bit depth takes 40000 + 160000 + 160000 = 360000 bytes.
    if (depth_) total += pixels * (depthBits_ <= 16 ? 2 : 4) * samples_;
    return total;
}

// Compares the samples asked for, not those granted: if 16 were requested and the driver allows 8,
// comparing the granted count would never match and the target would be rebuilt on each check.
// Negative depthBits accepts any depth.
bool RenderTarget::Matches(int32_t w, int32_t h, int32_t samples, int32_t depthBits) const {
    return valid() && width_ == w && height_ == h && requestedSamples_ == std::max(1, samples) &&
           (depthBits < 0 || depthBits == depthBits_);
}

void RenderTarget::Create(int32_t w, int32_t h, int32_t samples, int32_t depthBits) {
    Release();
    requestedSamples_ = std::max(1, samples);
    depthBits_ = depthBits;
    GLint maxSamples = 1;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    samples = std::clamp(samples, 1, std::max(1, int32_t(maxSamples)));
    width_ = std::max(1, w);
    height_ = std::max(1, h);
    samples_ = samples;

    glGenTextures(1, &colorTexture_);
    glBindTexture(GL_TEXTURE_2D, colorTexture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

    const GLenum depthFormat = depthBits <= 0    ? 0
                               : depthBits <= 16 ? GL_DEPTH_COMPONENT16
                                                 : GL_DEPTH24_STENCIL8;
    // The packed format carries stencil too, so it is attached to both points at once.
    const GLenum depthAttach =
        depthFormat == GL_DEPTH24_STENCIL8 ? GL_DEPTH_STENCIL_ATTACHMENT : GL_DEPTH_ATTACHMENT;
    glGenFramebuffers(1, &drawFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, drawFbo_);
    // All attachments of a framebuffer need the same sample count, so the single-sample texture
    // can't sit beside multisampled depth. Drawing goes to a renderbuffer, and the texture gets a
    // framebuffer of its own below.
    if (samples_ > 1) {
        glGenRenderbuffers(1, &msColor_);
        glBindRenderbuffer(GL_RENDERBUFFER, msColor_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_RGBA8, width_, height_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msColor_);
    } else {
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colorTexture_,
                               0);
    }
    if (depthFormat) {
        glGenRenderbuffers(1, &depth_);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        if (samples_ > 1)
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, depthFormat, width_,
                                             height_);
        else
            glRenderbufferStorage(GL_RENDERBUFFER, depthFormat, width_, height_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, depthAttach, GL_RENDERBUFFER, depth_);
    }
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        Log::Error(fmt::format("Renderer: framebuffer {}x{} ({} samples) is incomplete", width_,
                               height_, samples_));
    if (samples_ > 1) {
        glGenFramebuffers(1, &resolveFbo_);
        glBindFramebuffer(GL_FRAMEBUFFER, resolveFbo_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colorTexture_,
                               0);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void RenderTarget::Bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, drawFbo_);
    glViewport(0, 0, width_, height_);
}

// Without multisampling, drawing already went into the texture and nothing is done, not even a
// rebind. The blit obeys the scissor test, so a scissor left on would limit what is copied.
void RenderTarget::Resolve() const {
    if (!resolveFbo_) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, drawFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFbo_);
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Resolves first because glReadPixels can't read a multisampled framebuffer. It waits for the GPU
// to finish the drawing. A released target gives empty pixels.
Pixels RenderTarget::Read() const {
    Pixels out;
    if (!valid()) return out;
    Resolve();
    out.width = width_;
    out.height = height_;
    std::vector<uint8_t> bottomUp(size_t(width_) * height_ * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, resolvedFramebuffer());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    out.rgba.resize(bottomUp.size());
    const size_t row = size_t(width_) * 4;
    for (int32_t y = 0; y < height_; ++y)
        std::copy_n(bottomUp.data() + size_t(height_ - 1 - y) * row, row,
                    out.rgba.data() + size_t(y) * row);
    return out;
}

// ---- DepthTarget ------------------------------------------------------------

DepthTarget::~DepthTarget() {
    Release();
}

void DepthTarget::Release() {
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (texture_) glDeleteTextures(1, &texture_);
    fbo_ = texture_ = 0;
    width_ = height_ = 0;
}

// An unchanged size returns early and keeps the stored depth; a new size reallocates under the
// same texture id and leaves the contents undefined until drawn.
void DepthTarget::Create(int32_t width, int32_t height) {
    if (width == width_ && height == height_ && fbo_) return;
    if (!texture_) glGenTextures(1, &texture_);
    if (!fbo_) glGenFramebuffers(1, &fbo_);
    width_ = width;
    height_ = height;
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, width, height, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // GLES has no border colour: the lit shader treats points outside the map as lit.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // A shadow sampler needs comparison mode. With LEQUAL a lookup gives 1 where the reference
    // depth is no farther than the stored one, and linear filtering can blend neighbouring
    // results.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_, 0);
    const GLenum none = GL_NONE;
    // There is no colour attachment, so colour drawing and reading are switched off. This is
    // stored in the framebuffer and needn't be repeated at each Bind.
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void DepthTarget::CopyFrom(const DepthTarget& from, int32_t x0, int32_t y0, int32_t x1,
                           int32_t y1, int32_t toX, int32_t toY) const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, from.fbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, fbo_);
    // The destination has the source's size, so nothing is scaled: texels (0, 0) to (64, 64) sent
    // to (128, 0) fill up to (192, 64). GL allows only nearest filtering for depth.
    glBlitFramebuffer(x0, y0, x1, y1, toX, toY, toX + (x1 - x0), toY + (y1 - y0),
                      GL_DEPTH_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void DepthTarget::Bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glViewport(0, 0, width_, height_);
}

}  // namespace platform::gl
