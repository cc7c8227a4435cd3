#include "platform/render/gl/UiPainter.h"

#include <cmath>
#include <cstring>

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
uniform float uPremultiply;
out vec4 fragColor;
void main() {
    vec4 c = vColor * texture(uTexture, vUv);
    fragColor = vec4(c.rgb * mix(1.0, c.a, uPremultiply), c.a);
})";

// A fast hash of whole 8-byte words (vertices are floats, so always whole words).
uint64_t HashWords(const void* data, size_t bytes, uint64_t h) {
    const auto* p = static_cast<const uint8_t*>(data);
    for (size_t i = 0; i + 8 <= bytes; i += 8) {
        uint64_t w;
        std::memcpy(&w, p + i, 8);
        h = (h ^ w) * 0x9E3779B97F4A7C15ull;
        h ^= h >> 29;
    }
    return h;
}

}  // namespace

bool UiPainter::Init(std::string& error) {
    if (!shader_.Build(kVs, kFs, error)) return false;
    white_.CreateWhite();
    // position, uv, colour: the fields of UiVertex
    static_assert(sizeof(UiVertex) == (2 + 2 + 4) * sizeof(float));
    buffer_.Create({2, 2, 4}, 16384 * sizeof(UiVertex));
    // A busy screen's worth up front: labels that grow a letter a frame would
    // otherwise grow the lists now and then.
    vertices_.reserve(16384);
    items_.reserve(2048);
    shader_.Use();
    shader_.Set("uTexture", 0);
    return true;
}

void UiPainter::Begin(int32_t width, int32_t height) {
    width_ = std::max(1, width);
    height_ = std::max(1, height);
    vertices_.clear();
    items_.clear();
    hashed_ = 0;
    uploaded_ = -1;
    grouping_ = 0;
    itemOpen_ = false;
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

void UiPainter::BeginItem() {
    if (grouping_++ == 0) itemOpen_ = false;
}

void UiPainter::EndItem() {
    if (grouping_ > 0 && --grouping_ == 0) itemOpen_ = false;
}

void UiPainter::Triangles(const UiVertex* v, size_t count, GLuint texture) {
    if (count == 0) return;
    const bool plain = texture == 0;
    if (plain) texture = whiteTexture_ ? whiteTexture_ : white_.id();
    if (!(itemOpen_ && items_.back().texture == texture)) {
        UiItem item;
        item.first = uint32_t(vertices_.size());
        item.texture = texture;
        item.bounds = {INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
        items_.push_back(item);
    }
    itemOpen_ = grouping_ > 0;
    uploaded_ = -1;  // drawn already: the next draw sends the whole list again
    UiItem& item = items_.back();
    item.plain = item.plain && plain;
    const size_t first = vertices_.size();
    vertices_.insert(vertices_.end(), v, v + count);
    item.count += uint32_t(count);
    if (plain && whiteTexture_)
        for (size_t i = first; i < vertices_.size(); ++i) vertices_[i].uv = whiteUv_;
    // Whole pixels around the triangles: rasterising touches no pixel outside.
    float x0 = v[0].position.x, x1 = x0, y0 = v[0].position.y, y1 = y0;
    bool broken = false;
    for (size_t i = 0; i < count; ++i) {
        const Vector2 p = v[i].position;
        broken |= std::isnan(p.x) || std::isnan(p.y);
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    if (broken) x0 = y0 = x1 = y1 = std::nanf("");
    auto whole = [](float f, bool up) {
        // Huge values stay bounded; NaN (a broken layout) counts as everywhere,
        // so its place is redrawn however the rasteriser treats it.
        if (std::isnan(f)) return up ? int32_t(1e8f) : int32_t(-1e8f);
        return int32_t(std::clamp(up ? std::ceil(f) : std::floor(f), -1e8f, 1e8f));
    };
    const UiRect r{whole(x0, false), whole(y0, false), whole(x1, true), whole(y1, true)};
    item.bounds = item.bounds.Union(r);
}

void UiPainter::Finish() {
    for (; hashed_ < items_.size(); ++hashed_) {
        UiItem& item = items_[hashed_];
        item.hash = HashWords(vertices_.data() + item.first, item.count * sizeof(UiVertex),
                              0xcbf29ce484222325ull ^ item.texture);
    }
}

bool UiPainter::DropHidden() {
    // Two triangles of one axis-aligned rectangle, as Quad() and the image
    // geometry lay them out (a, b, c, a, c, d), each corner fully opaque.
    auto covers = [&](const UiItem& item) {
        if (!item.plain || item.count != 6) return false;
        const UiVertex* v = vertices_.data() + item.first;
        for (uint32_t i = 0; i < 6; ++i)
            if (!(v[i].color.a >= 1.0f)) return false;
        if (v[0].position != v[3].position || v[2].position != v[4].position) return false;
        const Vector2 a = v[0].position, b = v[1].position, c = v[2].position, d = v[5].position;
        const bool square = (a.y == b.y && b.x == c.x && c.y == d.y && d.x == a.x) ||
                            (a.x == b.x && b.y == c.y && c.x == d.x && d.y == a.y);
        if (!square) return false;
        const float x0 = std::min(a.x, c.x), x1 = std::max(a.x, c.x);
        const float y0 = std::min(a.y, c.y), y1 = std::max(a.y, c.y);
        return x0 <= 0 && y0 <= 0 && x1 >= float(width_) && y1 >= float(height_);
    };
    for (size_t k = items_.size(); k-- > 0;) {
        if (!covers(items_[k])) continue;
        // The vertices stay where they are: items only point into them.
        items_.erase(items_.begin(), items_.begin() + std::ptrdiff_t(k));
        hashed_ = hashed_ > k ? hashed_ - k : 0;
        return true;
    }
    return false;
}

int32_t UiPainter::Draw(const UiRect* clip, bool premultiplied) {
    Finish();
    if (items_.empty()) return 0;
    if (uploaded_ < 0) uploaded_ = buffer_.Upload(vertices_.data(), vertices_.size());
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    if (premultiplied)
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    else
        // Straight alpha for colour, and alpha that accumulates to opaque.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    shader_.Use();
    shader_.Set("uScreen", Vector2(float(width_), float(height_)));
    shader_.Set("uPremultiply", premultiplied ? 1.0f : 0.0f);
    glActiveTexture(GL_TEXTURE0);
    buffer_.Bind();
    int32_t draws = 0;
    GLuint bound = 0;
    // One draw per run of touching items that share a texture and follow
    // each other in the list.
    size_t i = 0;
    while (i < items_.size()) {
        if (clip && !items_[i].bounds.Intersects(*clip)) {
            ++i;
            continue;
        }
        const GLuint texture = items_[i].texture;
        const uint32_t first = items_[i].first;
        uint32_t end = first + items_[i].count;
        size_t j = i + 1;
        for (; j < items_.size() && items_[j].texture == texture && items_[j].first == end &&
               (!clip || items_[j].bounds.Intersects(*clip));
             ++j)
            end += items_[j].count;
        if (texture != bound) glBindTexture(GL_TEXTURE_2D, bound = texture);
        glDrawArrays(GL_TRIANGLES, uploaded_ + GLint(first), GLsizei(end - first));
        ++draws;
        i = j;
    }
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    return draws;
}

int32_t UiPainter::End() {
    const int32_t draws = Draw(nullptr, false);
    Begin(width_, height_);
    return draws;
}

}  // namespace platform::gl
