// Fill geometry of UI images: the visible area follows the fill amount for
// every method, and the filled part starts at the chosen origin.
#include <gtest/gtest.h>

#include "platform/render/gl/ImageGeometry.h"

namespace platform::gl {
namespace {

ImageQuad Square(FillKind kind, int32_t origin, bool clockwise, float amount) {
    ImageQuad q;
    q.topLeft = {0, 0};
    q.topRight = {100, 0};
    q.bottomRight = {100, 100};
    q.bottomLeft = {0, 100};
    q.fill = kind;
    q.origin = origin;
    q.clockwise = clockwise;
    q.amount = amount;
    return q;
}

float Area(const std::vector<UiVertex>& v) {
    float a = 0;
    for (size_t i = 0; i + 2 < v.size(); i += 3) {
        const Vector2 e1 = v[i + 1].position - v[i].position,
                      e2 = v[i + 2].position - v[i].position;
        a += std::abs(e1.x * e2.y - e1.y * e2.x) * 0.5f;
    }
    return a;
}

bool Covers(const std::vector<UiVertex>& v, Vector2 p) {
    for (size_t i = 0; i + 2 < v.size(); i += 3) {
        auto side = [&](Vector2 a, Vector2 b) {
            return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        };
        const float d1 = side(v[i].position, v[i + 1].position);
        const float d2 = side(v[i + 1].position, v[i + 2].position);
        const float d3 = side(v[i + 2].position, v[i].position);
        if ((d1 >= 0 && d2 >= 0 && d3 >= 0) || (d1 <= 0 && d2 <= 0 && d3 <= 0)) return true;
    }
    return false;
}

// Linear fills show the amount as a share of the area; radial fills sweep an
// angle, which is the same share at the amounts where the sweep ends on a
// corner or an edge's middle. Every fill grows with the amount.
TEST(ImageFill, VisibleAreaFollowsTheFillAmount) {
    struct Kind {
        FillKind kind;
        std::vector<float> areaEqualsAmount;
    };
    const std::vector<float> all{0.0f, 0.1f, 0.25f, 0.5f, 0.8f, 1.0f};
    const Kind kinds[] = {{FillKind::Horizontal, all},
                          {FillKind::Vertical, all},
                          {FillKind::Radial90, {0.0f, 0.5f, 1.0f}},
                          {FillKind::Radial180, {0.0f, 0.5f, 1.0f}},
                          {FillKind::Radial360, {0.0f, 0.125f, 0.25f, 0.5f, 0.75f, 1.0f}}};
    for (const Kind& k : kinds)
        for (int32_t origin = 0; origin < 4; ++origin)
            for (bool cw : {true, false}) {
                for (float amount : k.areaEqualsAmount) {
                    std::vector<UiVertex> v;
                    AppendImage(v, Square(k.kind, origin, cw, amount));
                    EXPECT_NEAR(Area(v), 10000.0f * amount, 1.0f)
                        << "kind " << int(k.kind) << " origin " << origin << " cw " << cw
                        << " amount " << amount;
                }
                float previous = -1;
                for (float amount = 0; amount <= 1.0001f; amount += 0.05f) {
                    std::vector<UiVertex> v;
                    AppendImage(v, Square(k.kind, origin, cw, amount));
                    EXPECT_GT(Area(v), previous - 0.01f) << int(k.kind) << " at " << amount;
                    previous = Area(v);
                }
            }
}

TEST(ImageFill, FilledPartStartsAtTheOrigin) {
    struct Case {
        FillKind kind;
        int32_t origin;
        bool clockwise;
        Vector2 inside, outside;  // pixels, y down
    };
    const Case cases[] = {
        {FillKind::Horizontal, 0, true, {10, 50}, {90, 50}},
        {FillKind::Horizontal, 1, true, {90, 50}, {10, 50}},
        {FillKind::Vertical, 0, true, {50, 90}, {50, 10}},  // from the bottom
        {FillKind::Vertical, 1, true, {50, 10}, {50, 90}},
        // Radial360 from the bottom, clockwise: the first half is the left side.
        {FillKind::Radial360, 0, true, {10, 50}, {90, 50}},
        {FillKind::Radial360, 0, false, {90, 50}, {10, 50}},
        // Radial90 about the bottom-left corner, clockwise from its top edge.
        {FillKind::Radial90, 0, true, {10, 10}, {90, 90}},
        // Radial180 about the bottom middle, clockwise from the left.
        {FillKind::Radial180, 0, true, {10, 60}, {90, 60}},
    };
    for (const Case& c : cases) {
        std::vector<UiVertex> v;
        AppendImage(v, Square(c.kind, c.origin, c.clockwise, 0.5f));
        EXPECT_TRUE(Covers(v, c.inside)) << int(c.kind) << "/" << c.origin;
        EXPECT_FALSE(Covers(v, c.outside)) << int(c.kind) << "/" << c.origin;
    }
}

TEST(ImageFill, TextureCoordinatesFollowTheVisiblePart) {
    ImageQuad q = Square(FillKind::Horizontal, 0, true, 0.5f);
    q.uv = {0.25f, 0.0f, 0.75f, 1.0f};  // a region of an atlas
    std::vector<UiVertex> v;
    AppendImage(v, q);
    float maxU = 0, minU = 1;
    for (auto& p : v) maxU = std::max(maxU, p.uv.x), minU = std::min(minU, p.uv.x);
    EXPECT_FLOAT_EQ(minU, 0.25f);
    EXPECT_FLOAT_EQ(maxU, 0.5f);
}

}  // namespace
}  // namespace platform::gl
