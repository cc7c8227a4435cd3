// 2D drawing for the UI and overlays: textured, tinted triangles in pixel
// coordinates from the top left of the target, batched while the texture
// stays the same, drawn in the order they are given (later on top).
// Depends on: Gl.h.
#pragma once

#include <string>
#include <vector>

#include "platform/render/gl/Gl.h"

namespace platform::gl {

struct UiVertex {
    Vector2 position;  // pixels from the top left
    Vector2 uv;
    Color color;
};

class UiPainter {
  public:
    UiPainter() = default;
    bool Init(std::string& error);

    // Starts drawing over the bound target of this pixel size.
    void Begin(int32_t width, int32_t height);
    // corners in order top-left, top-right, bottom-right, bottom-left; uv is
    // (u0, v0, u1, v1) with v0 at the top edge. texture 0 draws plain colour.
    void Quad(const Vector2 corners[4], const Color& color, GLuint texture = 0,
              const Vector4& uv = {0, 0, 1, 1});
    void Rect(float x, float y, float w, float h, const Color& color, GLuint texture = 0,
              const Vector4& uv = {0, 0, 1, 1});
    void Triangles(const UiVertex* vertices, size_t count, GLuint texture);
    // Draws what is queued; returns the number of draw calls it took.
    int32_t End();
    // Plain colour is drawn from a white texel of this texture (the glyph
    // atlas), so text and panels share one batch.
    void SetWhiteTexel(GLuint texture, Vector2 uv) {
        whiteTexture_ = texture;
        whiteUv_ = uv;
    }

  private:
    void Flush();

    ShaderProgram shader_;
    Texture2D white_;
    StreamVertices buffer_;
    GLuint texture_ = 0;
    GLuint whiteTexture_ = 0;
    Vector2 whiteUv_{0, 0};
    std::vector<UiVertex> vertices_;
    int32_t width_ = 1, height_ = 1;
    int32_t drawCalls_ = 0;
};

}  // namespace platform::gl
