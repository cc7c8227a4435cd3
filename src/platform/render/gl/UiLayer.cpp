/*
 * Redraws the changed parts of a UI texture and blends that texture over a frame. Update() has the
 * painter hash its items, FindChanges() matches them with last_ and gathers unmatched places
 * through AddDirty(), and each such place is cleared and painted under a scissor box.
 * FindCoverage() then merges the occupied tiles into covered_, which Composite() turns into quads.
 * Init() comes first, and Update() before Composite() with the destination bound in between, since
 * Update() may leave its own target bound. last_, full_ and covered_ carry state from one frame to
 * the next.
 */
#include "platform/render/gl/UiLayer.h"

#include <algorithm>

namespace platform::gl {
namespace {

const char* kCompositeVs = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
out vec2 vUv;
void main() {
    vUv = aUv;
    gl_Position = vec4(aPos, 0.0, 1.0);
})";

const char* kCompositeFs = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uUi;
out vec4 fragColor;
void main() { fragColor = texture(uUi, vUv); })";

}  // namespace

bool UiLayer::Init(std::string& error) {
    if (!composite_.Build(kCompositeVs, kCompositeFs, error)) return false;
    composite_.Use();
    composite_.Set("uUi", 0);
    quads_.Create({2, 2}, 64 * 1024);
    return true;
}

void UiLayer::AddDirty(UiRect r) {
    // The clip uses the size of target_, so Update() must create the target before changes are
    // gathered.
    r = r.Clip({0, 0, target_.width(), target_.height()});
    if (r.empty()) return;
    // Places that touch become one, so no pixel is redrawn twice.
    for (size_t i = 0; i < dirty_.size();) {
        const UiRect& d = dirty_[i];
        if (d.x0 <= r.x1 && r.x0 <= d.x1 && d.y0 <= r.y1 && r.y0 <= d.y1) {
            r = r.Union(d);
            dirty_.erase(dirty_.begin() + std::ptrdiff_t(i));
            // The grown r may now touch places already passed, so the search starts over.
            i = 0;
        } else {
            ++i;
        }
    }
    dirty_.push_back(r);
    // Each place costs a clear and a walk over the items, so a 25th collapses the list into one
    // box.
    if (dirty_.size() > kMaxDirtyRects) {
        UiRect all = dirty_[0];
        for (const UiRect& d : dirty_) all = all.Union(d);
        dirty_.assign(1, all);
    }
}

void UiLayer::FindChanges(const std::vector<UiItem>& items, const UiRect& screen) {
    dirty_.clear();
    if (full_) {
        dirty_.push_back(screen);
        return;
    }
    // Items of this frame are matched with the last frame's in order; a
    // pixel that no unmatched item touches is covered by the same items, in
    // the same order, as last frame, so it already holds the right colour.
    byHash_.clear();
    for (uint32_t i = 0; i < last_.size(); ++i) byHash_.emplace_back(last_[i].hash, i);
    std::sort(byHash_.begin(), byHash_.end());
    matched_.assign(last_.size(), 0);
    uint32_t next = 0;  // a match must come after the last one
    for (const UiItem& item : items) {
        // Finds the earliest last-frame item with this hash at index next or later. With A B C
        // last time and A C B now, A and C match, next becomes 3 and B stays unmatched, so its
        // place is redrawn in the new stacking order.
        const auto it =
            std::lower_bound(byHash_.begin(), byHash_.end(), std::pair(item.hash, next));
        if (it != byHash_.end() && it->first == item.hash) {
            matched_[it->second] = 1;
            next = it->second + 1;
        } else {
            AddDirty(item.bounds);
        }
    }
    // Items that vanished or moved leave old pixels behind, so their former bounds are dirty as
    // well.
    for (size_t i = 0; i < last_.size(); ++i)
        if (!matched_[i]) AddDirty(last_[i].bounds);
}

void UiLayer::FindCoverage(const std::vector<UiItem>& items, int32_t width, int32_t height) {
    // Rounded up so that a partial tile at the edge counts: a width of 100 gives 7 tiles.
    const int32_t tw = (width + kTile - 1) / kTile, th = (height + kTile - 1) / kTile;
    tiles_.assign(size_t(tw) * size_t(th), 0);
    for (const UiItem& item : items) {
        const UiRect r = item.bounds.Clip({0, 0, width, height});
        if (r.empty()) continue;
        // x1 and y1 are exclusive, hence the - 1: y0 = 16 and y1 = 32 touch only tile row 1.
        for (int32_t ty = r.y0 / kTile; ty <= (r.y1 - 1) / kTile; ++ty)
            std::fill_n(tiles_.begin() + std::ptrdiff_t(size_t(ty) * tw + size_t(r.x0 / kTile)),
                        (r.x1 - 1) / kTile - r.x0 / kTile + 1, uint8_t(1));
    }
    // Runs of covered tiles along each row, joined with the run above when
    // they span the same columns.
    covered_.clear();
    open_.clear();
    for (int32_t ty = 0; ty < th; ++ty) {
        const int32_t y0 = ty * kTile, y1 = std::min(height, y0 + kTile);
        runs_.clear();
        for (int32_t tx = 0; tx < tw;) {
            if (!tiles_[size_t(ty) * tw + tx]) {
                ++tx;
                continue;
            }
            const int32_t start = tx;
            while (tx < tw && tiles_[size_t(ty) * tw + tx]) ++tx;
            runs_.push_back({start * kTile, y0, std::min(width, tx * kTile), y1});
        }
        // A run under an open one of the same columns extends it; open ones
        // with nothing under them are finished.
        stillOpen_.clear();
        for (const UiRect& run : runs_) {
            auto above = std::find_if(open_.begin(), open_.end(), [&](const UiRect& o) {
                return o.x0 == run.x0 && o.x1 == run.x1;
            });
            if (above != open_.end()) {
                above->y1 = run.y1;
                stillOpen_.push_back(*above);
                // Emptied so the loop below does not store it as finished; its extended copy lives
                // on in stillOpen_.
                above->x1 = above->x0;  // taken
            } else {
                stillOpen_.push_back(run);
            }
        }
        for (const UiRect& o : open_)
            if (!o.empty()) covered_.push_back(o);
        open_.swap(stillOpen_);
    }
    covered_.insert(covered_.end(), open_.begin(), open_.end());
}

int32_t UiLayer::Update(UiPainter& painter) {
    const int32_t w = painter.width(), h = painter.height();
    if (!target_.Matches(w, h, 1, 0)) {
        target_.Create(w, h, 1, 0);
        full_ = true;
    }
    // The hashes must be filled in before FindChanges() reads them.
    painter.Finish();
    const std::vector<UiItem>& items = painter.items();
    FindChanges(items, {0, 0, w, h});
    full_ = false;
    stats_ = {};
    if (!dirty_.empty()) {
        target_.Bind();
        // The scissor confines both the clear and the blending to d; an item reaching beyond it
        // would otherwise be blended a second time onto pixels that are kept.
        glEnable(GL_SCISSOR_TEST);
        glClearColor(0, 0, 0, 0);
        for (const UiRect& d : dirty_) {
            // Scissor boxes count rows from the bottom.
            glScissor(d.x0, h - d.y1, d.x1 - d.x0, d.y1 - d.y0);
            glClear(GL_COLOR_BUFFER_BIT);
            stats_.drawCalls += painter.Draw(&d, true);
            stats_.redrawnPixels += d.area();
        }
        glDisable(GL_SCISSOR_TEST);
        // Coverage changes only with the items, and then something is dirty.
        FindCoverage(items, w, h);
    }
    // The painter empties its list in Begin(), so hashes and bounds are copied for the next
    // comparison.
    last_.clear();
    for (const UiItem& item : items) last_.push_back({item.hash, item.bounds});
    return stats_.drawCalls;
}

int32_t UiLayer::Composite() {
    stats_.compositedPixels = 0;
    if (covered_.empty() || !target_.valid()) return 0;
    const float w = float(target_.width()), h = float(target_.height());
    quadVertices_.clear();
    for (const UiRect& r : covered_) {
        const float x0 = float(r.x0) / w, x1 = float(r.x1) / w;
        // In a target 600 high, y0 = 0 gives v0 = 1 and clip y 1, the top edge; y1 = 150 gives
        // 0.75 and 0.5.
        const float v0 = 1 - float(r.y0) / h, v1 = 1 - float(r.y1) / h;  // GL rows from the bottom
        const float corners[4][4] = {{x0 * 2 - 1, v0 * 2 - 1, x0, v0},
                                     {x1 * 2 - 1, v0 * 2 - 1, x1, v0},
                                     {x1 * 2 - 1, v1 * 2 - 1, x1, v1},
                                     {x0 * 2 - 1, v1 * 2 - 1, x0, v1}};
        for (int k : {0, 1, 2, 0, 2, 3}) quadVertices_.insert(quadVertices_.end(), corners[k], corners[k] + 4);
        stats_.compositedPixels += r.area();
    }
    const GLint first = quads_.Upload(quadVertices_.data(), quadVertices_.size() / 4);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_BLEND);
    // The colour is already multiplied by alpha, so the source factor is one; GL_SRC_ALPHA would
    // darken translucent pixels.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    composite_.Use();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, target_.texture());
    glDrawArrays(GL_TRIANGLES, first, GLsizei(quadVertices_.size() / 4));
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    ++stats_.drawCalls;
    return 1;
}

}  // namespace platform::gl
