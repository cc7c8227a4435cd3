// The UI kept in a texture of its own (window size, premultiplied alpha), so
// a frame whose UI did not change shades none of it again, and a frame where
// a label, a colour or a moving piece changed redraws only those places.
//
// Each frame the renderer records the UI into the painter as usual, then
// Update() compares the record with the last frame's, item by item (an item's
// hash covers its texture and vertices, so text, colour, position, a fill or
// a spin all count): the places of items that appeared, went or changed are
// cleared and redrawn with whatever touches them; elsewhere the texture
// already holds the right pixels. Composite() then blends the texture over the
// bound target on the tiles that hold any UI, each covered pixel once however
// many panels are stacked there.
//
// A pass that already covers the whole frame (an upscale, say) may sample
// texture() instead of calling Composite(): the colour is premultiplied, so
// out = ui.rgb + (1 - ui.a) * scene. coveredRects() says where there is UI.
// Depends on: Gl.h, UiPainter.h.
#pragma once

#include <string>
#include <vector>

#include "platform/render/gl/Gl.h"
#include "platform/render/gl/UiPainter.h"

namespace platform::gl {

class UiLayer {
  public:
    // The composite's granularity, in pixels.
    static constexpr int32_t kTile = 16;
    // Past this many separate changed places their bounding box is redrawn.
    static constexpr size_t kMaxDirtyRects = 24;

    struct Stats {
        int64_t redrawnPixels = 0;     // area cleared and redrawn into the texture
        int64_t compositedPixels = 0;  // area blended over the frame
        int32_t drawCalls = 0;
    };

    UiLayer() = default;
    bool Init(std::string& error);

    // Brings the texture up to date with what the painter recorded this
    // frame (at the painter's size); returns the draw calls it took.
    int32_t Update(UiPainter& painter);
    // Blends the texture over the bound target (of the same size) where
    // there is UI; returns the draw calls it took (0 or 1).
    int32_t Composite();
    // The next Update() redraws everything.
    void Invalidate() { full_ = true; }

    GLuint texture() const { return target_.texture(); }
    const RenderTarget& target() const { return target_; }
    // The places redrawn by the last Update() and the tiles composited, in
    // whole pixels from the top left.
    const std::vector<UiRect>& dirtyRects() const { return dirty_; }
    const std::vector<UiRect>& coveredRects() const { return covered_; }
    const Stats& lastStats() const { return stats_; }

  private:
    struct Kept {
        uint64_t hash;
        UiRect bounds;
    };
    void FindChanges(const std::vector<UiItem>& items, const UiRect& screen);
    void AddDirty(UiRect r);
    void FindCoverage(const std::vector<UiItem>& items, int32_t width, int32_t height);

    RenderTarget target_;
    ShaderProgram composite_;
    StreamVertices quads_;
    std::vector<Kept> last_;                          // the last frame's items
    std::vector<std::pair<uint64_t, uint32_t>> byHash_;  // last_ sorted by hash
    std::vector<uint8_t> matched_;                    // of last_
    std::vector<UiRect> dirty_, covered_;
    std::vector<uint8_t> tiles_;
    std::vector<UiRect> runs_, open_, stillOpen_;  // covered runs of a row; growing downwards
    std::vector<float> quadVertices_;
    Stats stats_;
    bool full_ = true;
};

}  // namespace platform::gl
