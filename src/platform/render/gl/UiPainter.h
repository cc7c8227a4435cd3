// 2D drawing for the UI and overlays: textured, tinted triangles in pixel
// coordinates from the top left of the target, drawn in the order they are
// given (later on top).
//
// A frame's calls are recorded between Begin() and the drawing: each call (or
// each BeginItem()/EndItem() group, such as one label's glyphs) becomes an
// item with its texture, its pixel bounds and a hash of its vertices, so the
// UI layer can tell which places changed since the last frame and redraw only
// those. End() draws everything at once over the bound target instead, for
// callers that paint directly. The vertices go to the GPU once per frame
// through a streaming ring; draws merge runs of items that share a texture.
// Depends on: Gl.h.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "platform/render/gl/Gl.h"

namespace platform::gl {

struct UiVertex {
    Vector2 position;  // pixels from the top left
    Vector2 uv;
    Color color;
};

// Whole pixels from the top left: [x0, x1) x [y0, y1).
struct UiRect {
    int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    int64_t area() const { return empty() ? 0 : int64_t(x1 - x0) * (y1 - y0); }
    bool Intersects(const UiRect& o) const {
        return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1;
    }
    bool Contains(const UiRect& o) const {
        return x0 <= o.x0 && y0 <= o.y0 && o.x1 <= x1 && o.y1 <= y1;
    }
    UiRect Union(const UiRect& o) const {
        return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
    }
    UiRect Clip(const UiRect& o) const {
        return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
    }
    bool operator==(const UiRect&) const = default;
};

// One recorded piece of UI: vertices [first, first + count) of the frame's list.
struct UiItem {
    uint32_t first = 0, count = 0;
    GLuint texture = 0;
    UiRect bounds;      // every pixel its triangles can touch
    uint64_t hash = 0;  // of the texture and the vertices
    bool plain = true;  // plain colour only (no texels that could be see-through)
};

class UiPainter {
  public:
    UiPainter() = default;
    bool Init(std::string& error);

    // Starts a frame's UI for a target of this pixel size.
    void Begin(int32_t width, int32_t height);
    // corners in order top-left, top-right, bottom-right, bottom-left; uv is
    // (u0, v0, u1, v1) with v0 at the top edge. texture 0 draws plain colour.
    void Quad(const Vector2 corners[4], const Color& color, GLuint texture = 0,
              const Vector4& uv = {0, 0, 1, 1});
    void Rect(float x, float y, float w, float h, const Color& color, GLuint texture = 0,
              const Vector4& uv = {0, 0, 1, 1});
    void Triangles(const UiVertex* vertices, size_t count, GLuint texture);
    // Calls between these make one item (while their texture stays the same).
    void BeginItem();
    void EndItem();
    // Draws what is recorded over the bound target, straight alpha, and
    // starts over; returns the number of draw calls it took.
    int32_t End();
    // Plain colour is drawn from a white texel of this texture (the glyph
    // atlas), so text and panels share one batch.
    void SetWhiteTexel(GLuint texture, Vector2 uv) {
        whiteTexture_ = texture;
        whiteUv_ = uv;
    }

    // ---- For the UI layer
    // Hashes the items recorded so far; Draw() does it too.
    void Finish();
    const std::vector<UiItem>& items() const { return items_; }
    // Draws the recorded items that touch clip (all of them when clip is
    // null) over the bound target, keeping the record; premultiplied writes
    // colour times alpha, for a target that starts transparent and is
    // composited later. Returns the number of draw calls.
    int32_t Draw(const UiRect* clip, bool premultiplied);
    // When an opaque plain rectangle recorded so far covers the whole target
    // (a loading screen's backdrop), drops the items under it, which no pixel
    // shows, and returns true: then nothing drawn under the UI shows either.
    bool DropHidden();
    int32_t width() const { return width_; }
    int32_t height() const { return height_; }

  private:
    ShaderProgram shader_;
    Texture2D white_;
    StreamVertices buffer_;
    GLuint whiteTexture_ = 0;
    Vector2 whiteUv_{0, 0};
    std::vector<UiVertex> vertices_;
    std::vector<UiItem> items_;
    size_t hashed_ = 0;   // items_ before this one have their hash
    GLint uploaded_ = -1;  // first vertex in the ring, once this frame's are there
    int32_t grouping_ = 0;
    bool itemOpen_ = false;  // the last item takes more calls of its group
    int32_t width_ = 1, height_ = 1;
};

}  // namespace platform::gl
