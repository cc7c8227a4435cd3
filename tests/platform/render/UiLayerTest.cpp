// The UI's own texture: redrawn only where the UI changed since the last
// frame, composited over the frame only on the tiles that hold UI; and the
// streaming ring the UI and particles upload through, drawing the right
// pictures when it wraps around.
#include <gtest/gtest.h>

#include <functional>

#include "RenderFixture.h"
#include "platform/render/gl/UiLayer.h"

namespace render_test {
namespace {

// Everything the UI drew this frame is in one of these places.
bool Within(const std::vector<UiRect>& rects, const UiRect& bound) {
    for (const UiRect& r : rects)
        if (!bound.Contains(r)) return false;
    return true;
}
bool Touches(const std::vector<UiRect>& rects, const UiRect& place) {
    for (const UiRect& r : rects)
        if (r.Intersects(place)) return true;
    return false;
}

class UiLayerTest : public HeadlessRender {
  protected:
    static constexpr int32_t kW = 256, kH = 128;
    void SetUp() override {
        Open(kW, kH);
        renderer->uiSource([this](Engine&, ForwardRenderer& r, int32_t, int32_t) { draw(r); });
    }
    // Draws a frame and returns it.
    Pixels Frame() {
        engine->Step(0.02f);
        return renderer->ReadFrame();
    }
    const UiLayer& layer() { return renderer->uiLayer(); }

    std::function<void(ForwardRenderer&)> draw = [](ForwardRenderer&) {};
};

const Rgba8 kBlack{0, 0, 0, 255}, kGrey{128, 128, 128, 255}, kRed{255, 0, 0, 255},
    kBlue{0, 0, 255, 255};
const Color kPanel(0.5f, 0.5f, 0.5f, 1), kRedC(1, 0, 0, 1), kBlueC(0, 0, 1, 1);

bool Near(Rgba8 a, Rgba8 b) {
    return std::abs(a.r - b.r) <= 2 && std::abs(a.g - b.g) <= 2 && std::abs(a.b - b.b) <= 2;
}

TEST_F(UiLayerTest, AnUnchangedUiRedrawsNothingAndStillShows) {
    draw = [](ForwardRenderer& r) {
        r.painter().Rect(0, 0, 128, 64, kPanel);
        TextStyle s;
        s.pixelSize = 16;
        s.color = kRedC;
        r.text().Draw(r.painter(), "Coins 120", 4, 4, 120, 30, s);
    };
    Frame();
    EXPECT_GT(layer().lastStats().redrawnPixels, 0) << "the first frame draws it all";
    for (int i = 0; i < 3; ++i) {
        const Pixels px = Frame();
        EXPECT_TRUE(layer().dirtyRects().empty());
        EXPECT_EQ(layer().lastStats().redrawnPixels, 0);
        EXPECT_EQ(layer().lastStats().drawCalls, 1) << "the composite only";
        EXPECT_TRUE(Near(px.At(100, 50), kGrey)) << "the panel is still on screen";
        EXPECT_TRUE(Near(px.At(200, 100), kBlack)) << "the view beside it";
    }
}

TEST_F(UiLayerTest, AChangedLabelRedrawsOnlyItsPlaceWithWhatLiesUnderIt) {
    std::string coins = "111";
    Color colour = kRedC;
    draw = [&](ForwardRenderer& r) {
        r.painter().Rect(0, 0, kW, kH, kPanel);  // a panel under both labels
        TextStyle s;
        s.pixelSize = 20;
        s.color = colour;
        r.text().Draw(r.painter(), coins, 10, 10, 80, 30, s);
        r.text().Draw(r.painter(), "Energy", 150, 80, 100, 30, s);
    };
    Frame();
    Frame();
    // The label's box, with a pixel of rounding either side.
    const UiRect label{9, 9, 91, 41}, other{150, 80, 250, 110};
    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    const Change changes[] = {
        {"text", [&] { coins = "888"; }},
        {"colour", [&] { colour = kBlueC; }},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        c.apply();
        const Pixels px = Frame();
        ASSERT_FALSE(layer().dirtyRects().empty());
        // The colour changes both labels' glyphs; the text only the first's.
        if (std::string(c.what) == "text") {
            EXPECT_TRUE(Within(layer().dirtyRects(), label));
            EXPECT_FALSE(Touches(layer().dirtyRects(), other));
            EXPECT_LE(layer().lastStats().redrawnPixels, label.area());
        }
        // Inside the redrawn place the panel is back under the glyphs.
        const UiRect d = layer().dirtyRects()[0];
        int panel = 0, ink = 0;
        for (int32_t y = d.y0; y < d.y1; ++y)
            for (int32_t x = d.x0; x < d.x1; ++x) {
                const Rgba8 p = px.At(x, y);
                EXPECT_FALSE(Near(p, kBlack)) << x << "," << y << ": a hole in the panel";
                panel += Near(p, kGrey);
                ink += Near(p, colour == kRedC ? kRed : kBlue);
            }
        EXPECT_GT(panel, 0);
        EXPECT_GT(ink, 10) << "the label in its new state";
        Frame();
        EXPECT_TRUE(layer().dirtyRects().empty()) << "settled again";
    }
}

TEST_F(UiLayerTest, AMovingOrClosingElementRedrawsWhereItWasAndWhereItIs) {
    float x = 20;
    bool open = true;
    draw = [&](ForwardRenderer& r) {
        r.painter().Rect(0, 96, kW, 32, kPanel);  // a bar that stays
        if (open) r.painter().Rect(x, 20, 30, 30, kRedC);
    };
    Frame();
    Frame();
    x = 150;
    Pixels px = Frame();
    EXPECT_TRUE(Touches(layer().dirtyRects(), {20, 20, 50, 50})) << "the old place";
    EXPECT_TRUE(Touches(layer().dirtyRects(), {150, 20, 180, 50})) << "the new place";
    EXPECT_FALSE(Touches(layer().dirtyRects(), {0, 96, kW, 128})) << "the bar";
    EXPECT_TRUE(Near(px.At(35, 35), kBlack)) << "nothing left behind";
    EXPECT_TRUE(Near(px.At(165, 35), kRed));
    EXPECT_TRUE(Near(px.At(100, 110), kGrey));

    open = false;
    px = Frame();
    EXPECT_TRUE(Within(layer().dirtyRects(), {150, 20, 180, 50}));
    EXPECT_TRUE(Near(px.At(165, 35), kBlack)) << "closed";
    EXPECT_TRUE(Near(px.At(100, 110), kGrey));
}

TEST_F(UiLayerTest, TheCompositeCoversOnlyTilesWithUiAndStackedPanelsOnce) {
    // Three panels stacked on one place and a small badge: the composite
    // blends the tiles under them, each pixel once.
    draw = [](ForwardRenderer& r) {
        for (int i = 0; i < 3; ++i) r.painter().Rect(8, 8, 50, 50, Color(0, 0, 1, 0.5f));
        r.painter().Rect(200, 100, 10, 10, kRedC);
    };
    const Pixels px = Frame();
    const int32_t t = UiLayer::kTile;
    int64_t covered = 0;
    for (const UiRect& r : layer().coveredRects()) {
        EXPECT_EQ(r.x0 % t, 0);
        EXPECT_EQ(r.y0 % t, 0);
        covered += r.area();
    }
    // The tiles [8, 58) spans each way, and those of 200..210 x 100..110.
    auto span = [t](int32_t a, int32_t b) { return int64_t((b - 1) / t - a / t + 1); };
    EXPECT_EQ(covered, (span(8, 58) * span(8, 58) + span(200, 210) * span(100, 110)) * t * t);
    EXPECT_EQ(layer().lastStats().compositedPixels, covered);
    EXPECT_TRUE(Touches(layer().coveredRects(), {200, 100, 210, 110}));
    EXPECT_FALSE(Touches(layer().coveredRects(), {100, 0, 190, 90}));
    // Three halves of blue over black: 1 - 0.5^3 of full blue.
    EXPECT_NEAR(px.At(30, 30).b, 255 * 0.875, 3);
    EXPECT_TRUE(Near(px.At(205, 105), kRed));
    EXPECT_TRUE(Near(px.At(150, 50), kBlack));
}

TEST_F(UiLayerTest, AResizeRedrawsEverythingAtTheNewSize) {
    draw = [](ForwardRenderer& r) { r.painter().Rect(0, 0, 40, 40, kRedC); };
    Frame();
    Frame();
    ASSERT_TRUE(layer().dirtyRects().empty());
    window->Resize(300, 150);
    const Pixels px = Frame();
    ASSERT_EQ(px.width, 300);
    EXPECT_EQ(layer().dirtyRects().size(), 1u);
    EXPECT_EQ(layer().dirtyRects()[0], (UiRect{0, 0, 300, 150}));
    EXPECT_TRUE(Near(px.At(20, 20), kRed));
}

// ---- The streaming ring

const char* kVs = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec4 aColor;
out vec4 vColor;
void main() { vColor = aColor; gl_Position = vec4(aPos, 0.0, 1.0); })";
const char* kFs = R"(#version 330 core
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; })";

struct Vertex {
    float x, y, r, g, b, a;
};

class StreamRing : public HeadlessRender, public ::testing::WithParamInterface<bool> {
  protected:
    void SetUp() override {
        Open(64, 16);
        StreamVertices::ForceSubData(GetParam());
        std::string error;
        shader = std::make_unique<ShaderProgram>();
        target = std::make_unique<RenderTarget>();
        ASSERT_TRUE(shader->Build(kVs, kFs, error)) << error;
        target->Create(64, 16, 1, 0);
    }
    void TearDown() override {
        StreamVertices::ForceSubData(false);
        shader.reset();  // while the window's context lives
        target.reset();
        HeadlessRender::TearDown();
    }
    // One frame: each of the n bars (a quarter of the target's width, in
    // order from the left) gets its own colour, uploaded separately.
    void DrawBars(StreamVertices& ring, const std::vector<Rgba8>& colours) {
        target->Bind();
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        shader->Use();
        for (size_t i = 0; i < colours.size(); ++i) {
            const float x0 = -1 + 0.5f * float(i), x1 = x0 + 0.5f;
            const Rgba8 c = colours[i];
            const float r = c.r / 255.f, g = c.g / 255.f, b = c.b / 255.f;
            const Vertex v[6] = {{x0, -1, r, g, b, 1}, {x1, -1, r, g, b, 1}, {x1, 1, r, g, b, 1},
                                 {x0, -1, r, g, b, 1}, {x1, 1, r, g, b, 1}, {x0, 1, r, g, b, 1}};
            const GLint first = ring.Upload(v, 6);
            glDrawArrays(GL_TRIANGLES, first, 6);
        }
        glBindVertexArray(0);
        StreamVertices::NextFrame();
    }
    std::unique_ptr<ShaderProgram> shader;
    std::unique_ptr<RenderTarget> target;
};

TEST_P(StreamRing, WrapsAroundAndGrowsWithoutMixingUpFrames) {
    StreamVertices ring;
    // Room for ten quads: four a frame lap every two or three frames until
    // the ring has grown to hold four frames.
    ring.Create({2, 4}, 10 * 6 * sizeof(Vertex));
    const bool storage = epoxy_gl_version() >= 44 || epoxy_has_gl_extension("GL_ARB_buffer_storage");
    EXPECT_EQ(ring.mapped(), storage && !GetParam());
    const Rgba8 palette[] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255},
                             {255, 255, 0, 255}, {0, 255, 255, 255}, {255, 0, 255, 255}};
    for (int frame = 0; frame < 40; ++frame) {
        SCOPED_TRACE(frame);
        std::vector<Rgba8> colours;
        for (int i = 0; i < 4; ++i) colours.push_back(palette[(frame + i) % 6]);
        DrawBars(ring, colours);
        const Pixels px = target->Read();
        for (int i = 0; i < 4; ++i) EXPECT_EQ(px.At(8 + 16 * i, 8), colours[size_t(i)]) << "bar " << i;
    }
    EXPECT_GT(ring.laps(), 5) << "the ring came round many times";
    EXPECT_GE(ring.grown(), 1) << "a lap of under four frames grows it";
    EXPECT_GE(ring.capacityBytes(), 4 * 4 * 6 * sizeof(Vertex));
    const int64_t grown = ring.grown();
    for (int frame = 0; frame < 40; ++frame) DrawBars(ring, {palette[0], palette[1]});
    EXPECT_EQ(ring.grown(), grown) << "steady frames lap without growing";
}

TEST_P(StreamRing, AnUploadLargerThanTheRingStillDraws) {
    StreamVertices ring;
    ring.Create({2, 4}, 6 * sizeof(Vertex));  // one quad
    DrawBars(ring, {{255, 0, 0, 255}});
    std::vector<Vertex> many;
    // Four bars in one upload, larger than the ring.
    for (int i = 0; i < 4; ++i) {
        const float x0 = -1 + 0.5f * float(i), x1 = x0 + 0.5f;
        const float g = float(i) / 3.0f;
        for (const auto& [x, y] : {std::pair{x0, -1.f}, {x1, -1.f}, {x1, 1.f}, {x0, -1.f}, {x1, 1.f}, {x0, 1.f}})
            many.push_back({x, y, 0, g, 1, 1});
    }
    target->Bind();
    shader->Use();
    const GLint first = ring.Upload(many.data(), many.size());
    glDrawArrays(GL_TRIANGLES, first, GLsizei(many.size()));
    glBindVertexArray(0);
    const Pixels px = target->Read();
    for (int i = 0; i < 4; ++i) EXPECT_EQ(px.At(8 + 16 * i, 8).g, uint8_t(std::lround(255 * i / 3.0)));
}

INSTANTIATE_TEST_SUITE_P(Uploads, StreamRing, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "SubData" : "Mapped"; });

}  // namespace
}  // namespace render_test
