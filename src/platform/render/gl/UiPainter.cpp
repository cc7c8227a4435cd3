/*
 * Collects triangles on the CPU and sends them to GL in as few draw calls as the order of textures
 * allows. Rect builds corners for Quad, Quad builds two triangles for Triangles, and Triangles
 * flushes the pending batch when the texture changes. Init must succeed first; each frame then
 * runs Begin, the drawing calls and End, which sends the last batch.
 */
#include "platform/render/gl/UiPainter.h"

namespace platform::gl {
namespace {

// Maps pixels to clip space with y flipped: on a target 800 wide, x = 0 gives -1, x = 400 gives 0
// and x = 800 gives 1, while y = 0 gives 1, the top edge.
const char* kVs = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPos.x / uScreen.x * 2.0 - 1.0, 1.0 - aPos.y / uScreen.y * 2.0, 0.0, 1.0);
})";

const char* kFs = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = vColor * texture(uTexture, vUv); })";

}  // namespace

bool UiPainter::Init(std::string& error) {
    if (!shader_.Build(kVs, kFs, error)) return false;
    white_.CreateWhite();
    // position, uv, colour: the fields of UiVertex
    static_assert(sizeof(UiVertex) == (2 + 2 + 4) * sizeof(float));
    buffer_.Create({2, 2, 4});
    // A busy screen's worth up front: labels that grow a letter a frame would
    // otherwise grow the batch now and then.
    vertices_.reserve(16384);
    shader_.Use();
    shader_.Set("uTexture", 0);
    return true;
}

void UiPainter::Begin(int32_t width, int32_t height) {
    // At least 1, because the vertex shader divides by both.
    width_ = std::max(1, width);
    height_ = std::max(1, height);
    drawCalls_ = 0;
    vertices_.clear();
    texture_ = 0;
}

void UiPainter::Quad(const Vector2 c[4], const Color& color, GLuint texture, const Vector4& uv) {
    // Texture rows run bottom-up in GL, so the top edge samples at 1 - v0.
    const Vector2 t[4] = {{uv.x, 1 - uv.y}, {uv.z, 1 - uv.y}, {uv.z, 1 - uv.w}, {uv.x, 1 - uv.w}};
    // Triangles 0-1-2 and 0-2-3 share the diagonal from top left to bottom right.
    const UiVertex v[6] = {{c[0], t[0], color}, {c[1], t[1], color}, {c[2], t[2], color},
                           {c[0], t[0], color}, {c[2], t[2], color}, {c[3], t[3], color}};
    Triangles(v, 6, texture);
}

void UiPainter::Rect(float x, float y, float w, float h, const Color& color, GLuint texture,
                     const Vector4& uv) {
    const Vector2 c[4] = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
    Quad(c, color, texture, uv);
}

void UiPainter::Triangles(const UiVertex* v, size_t count, GLuint texture) {
    const bool plain = texture == 0;
    // Resolved before the comparison below, so plain shapes and glyphs from the same atlas stay in
    // one batch.
    if (plain) texture = whiteTexture_ ? whiteTexture_ : white_.id();
    if (texture != texture_ && !vertices_.empty()) Flush();
    texture_ = texture;
    const size_t first = vertices_.size();
    vertices_.insert(vertices_.end(), v, v + count);
    // The caller's uv would hit arbitrary parts of the shared texture, so plain vertices all
    // sample the one white texel.
    if (plain && whiteTexture_)
        for (size_t i = first; i < vertices_.size(); ++i) vertices_[i].uv = whiteUv_;
}

void UiPainter::Flush() {
    if (vertices_.empty()) return;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Straight alpha for colour, and alpha that accumulates to opaque.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    shader_.Use();
    shader_.Set("uScreen", Vector2(float(width_), float(height_)));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture_);
    buffer_.Bind();
    // Replaces the buffer's whole contents, so each batch is drawn from vertex 0.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices_.size() * sizeof(UiVertex)), vertices_.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, GLsizei(vertices_.size()));
    glBindVertexArray(0);
    ++drawCalls_;
    vertices_.clear();
}

int32_t UiPainter::End() {
    Flush();
    glDisable(GL_BLEND);
    return drawCalls_;
}

}  // namespace platform::gl
