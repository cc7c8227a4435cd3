// Text through the glyph cache: coloured glyphs where the text is, alignment
// and wrapping in the box, cached glyphs reused, immediate-mode labels.
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "platform/core/Log.h"
#include "platform/render/gl/Gui.h"
#include "platform/render/gl/TextRenderer.h"

namespace render_test {
namespace {

// Draws or measures text in a 200 x 80 headless window and checks where the ink lands, how lines
// break and when the glyph cache grows. Drawing tests register a UI callback or a component, step
// the engine once, read the frame and reduce it to the bounding box of pixels in the text's
// colour. Measuring tests call the text renderer directly and need no frame.
class Text : public HeadlessRender {
  protected:
    void SetUp() override { Open(200, 80); }

    // Bounding box of pixels close to colour c.
    static Vector4 InkBox(const Pixels& px, Rgba8 c) {
        // Start values lie outside the picture on the opposite sides, so the first match replaces
        // them all. With no match x1 stays -1, which callers can test for.
        int x0 = 1 << 20, y0 = 1 << 20, x1 = -1, y1 = -1;
        for (int y = 0; y < px.height; ++y)
            for (int x = 0; x < px.width; ++x) {
                const Rgba8 p = px.At(x, y);
                // The tolerance lets slightly blended pixels count, while faint glyph edges,
                // closer to the background, stay out.
                if (std::abs(p.r - c.r) < 40 && std::abs(p.g - c.g) < 40 &&
                    std::abs(p.b - c.b) < 40) {
                    x0 = std::min(x0, x), y0 = std::min(y0, y);
                    x1 = std::max(x1, x), y1 = std::max(y1, y);
                }
            }
        // Left, top, right, bottom, with the last two inclusive, so z and w are the right and
        // bottom edges.
        return {float(x0), float(y0), float(x1), float(y1)};
    }
};

TEST_F(Text, GlyphsAreDrawnInTheLabelColourInsideItsBox) {
    renderer->uiSource([](Engine&, ForwardRenderer& r, int32_t, int32_t) {
        // The white background goes down first; painted after the text it would cover it.
        r.painter().Rect(0, 0, 200, 80, Color(1, 1, 1, 1));
        TextStyle s;
        s.pixelSize = 24;
        s.color = Color(1, 0, 0, 1);
        s.alignX = 0.5f;
        s.alignY = 0.5f;
        r.text().Draw(r.painter(), "HHH", 100, 20, 100, 40, s);
    });
    engine->Step(0.01f);
    const Pixels px = renderer->ReadFrame();
    const Vector4 ink = InkBox(px, {255, 0, 0, 255});
    ASSERT_GE(ink.z, 0) << "no red pixels";
    // Centred in the right half, within the box's rows.
    EXPECT_GE(ink.x, 100);
    EXPECT_LE(ink.z, 199);
    // The box runs from x 100 to 200, so centred ink has its middle near 150.
    EXPECT_NEAR((ink.x + ink.z) / 2, 150, 3);
    EXPECT_GE(ink.y, 20);
    EXPECT_LE(ink.w, 60);
    // "H" has a solid stem: its left column is fully red along the letter's height.
    int solid = 0;
    for (int y = int(ink.y); y <= int(ink.w); ++y)
        if (px.At(int(ink.x), y) == (Rgba8{255, 0, 0, 255})) ++solid;
    EXPECT_GE(solid, 10);
    EXPECT_EQ(px.At(20, 40), (Rgba8{255, 255, 255, 255})) << "left half untouched";
}

TEST_F(Text, WrapsAtSpacesAndKeepsGlyphsCached) {
    TextRenderer& t = renderer->text();
    TextStyle s;
    s.pixelSize = 16;
    const Vector2 one = t.Measure("horse", 0, s);
    // One and a half words of width holds one word but not two, so each word gets its own line.
    const Vector2 wrapped = t.Measure("horse horse horse", one.x * 1.5f, s);
    EXPECT_LE(wrapped.x, one.x * 1.5f);
    EXPECT_GT(wrapped.y, one.y * 2.5f) << "three lines";
    s.wrap = false;
    EXPECT_NEAR(t.Measure("horse horse horse", one.x * 1.5f, s).y, one.y, 0.5f);
    // The wrapped text has three lines, so two thirds of its height is two lines.
    EXPECT_NEAR(t.Measure("ab\ncd", 0, s).y, wrapped.y * 2 / 3, 2.0f) << "two explicit lines";
    const size_t cached = t.cachedGlyphs();
    // Measuring alone fills the cache, so a word made of the letters of "horse" must add nothing.
    t.Measure("shore", 0, s);  // the same letters
    EXPECT_EQ(t.cachedGlyphs(), cached);
    s.bold = true;
    t.Measure("shore", 0, s);
    EXPECT_GT(t.cachedGlyphs(), cached) << "bold is its own face";
}

TEST_F(Text, MalformedUtf8AndMissingFontsStillDraw) {
    EXPECT_EQ(DecodeUtf8("a\xC3\xA9\xE2\x82\xAC"), std::u32string(U"a\u00E9\u20AC"));
    // A sequence cut off after its lead byte becomes one replacement character.
    EXPECT_EQ(DecodeUtf8("a\xC3"), std::u32string(U"a\uFFFD"));
    // The literal is split because a "b" directly after \xFF would be read as another hex digit.
    EXPECT_EQ(DecodeUtf8("\xFF"
                         "b"),
              std::u32string(U"\uFFFDb"));
    LogCapture log;
    TextStyle s;
    s.font = "NoSuchFont";
    EXPECT_GT(renderer->text().Measure("abc", 0, s).x, 0) << "falls back to the default";
}

TEST_F(Text, ImmediateLabelsFromTheGuiPassShowInThatFrame) {
    // The label is issued from a component's GUI callback, so the single step below must both
    // collect and draw it.
    struct Labeller : Component {
        void OnGui() override {
            GuiStyle style;
            style.fontSize = 20;
            style.textColor = Color(0, 0, 1, 1);
            Gui::Label({10, 0, 300, 300}, "60 FPS", style);
        }
    };
    engine->CreateObject("Counter")->AddComponent<Labeller>();
    engine->Step(0.01f);
    const Vector4 ink = InkBox(renderer->ReadFrame(), {0, 0, 255, 255});
    EXPECT_GE(ink.x, 10);
    // The 300-high rectangle overruns the window, so ink this near the top shows the text starts
    // at its upper edge instead of being centred.
    EXPECT_LT(ink.y, 30);
    EXPECT_GT(ink.z, ink.x + 20);
}

}  // namespace
}  // namespace render_test
