// Every label of every shipped scene, and of the panels a player opens in
// them, read in full at the screen sizes of phones, tablets and desktops: its
// text, laid out as the renderer lays it out (font, pixel size, wrapping),
// fits its rectangle, and nothing drawn after it covers the text. A label on
// a closed panel is checked with its panel opened; a see-through dim (alpha
// 0.6 or less, as a locked card's veil) lets the letters read through.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/app/Window.h"
#include "platform/render/gl/TextRenderer.h"
#include "support/UiLayout.h"

using namespace platform;
using namespace testing_support;

namespace {

// Labels that something drawn later may cover, by design: "label" is a part
// of the label's path, "over" a part of what covers it; an empty scene
// stands for every scene.
struct CoverExemption {
    const char* scene;
    const char* label;
    const char* over;
    const char* reason;
};
const CoverExemption kMayBeCovered[] = {
    {"", "/SceneManager/", "/SceneManager/Fade/",
     "the fade curtain darkens the loading screens on purpose as scenes come and go"},
    {"MainMenu", "/Canvas/Title/Shadow", "/Canvas/Title/Text", "a title over its own drop shadow"},
    {"MainMenu", "/Canvas/Stable/Buy/", "/Canvas/Stable/Needs",
     "never shown together: BUY for a horse not owned, the needs line for one owned"},
    {"MainMenu", "/Enter/Label", "/Lock/Pill",
     "a locked card's pill stands in place of the ENTER button it greys"},
    {"", "/Canvas/", "/Canvas/StartPanel/",
     "the start panel is shown alone before a round; the round's labels show once it closes"},
};

bool Holds(const std::string& s, const char* part) {
    return *part && s.find(part) != std::string::npos;
}

class LabelFit : public SceneLayout, public ::testing::TestWithParam<const char*> {
  protected:
    void SetUp() override {
        WindowSettings w;
        w.headless = true;
        w.width = 64;
        w.height = 64;
        std::string error;
        window = Window::Open(w, &error);
        ASSERT_TRUE(window) << error;
        text = std::make_unique<gl::TextRenderer>(HORSE_SOURCE_DIR "/content/fonts");
        ASSERT_TRUE(text->Init(error)) << error;
        Load(GetParam());
    }
    void TearDown() override {
        text.reset();
        window.reset();
    }

    gl::TextStyle StyleOf(const ui::Text& t, ScreenSize s) {
        const ui::UIGeometry g = ui::GeometryOf(*t.sceneObject(), Vector2(s.width, s.height));
        const float scale = glm::length(Vector3(g.toScreen[1]));
        gl::TextStyle style;
        style.font = t.font();
        style.pixelSize = std::max(1, int32_t(std::lround(float(t.fontSize()) * scale)));
        style.bold = t.bold();
        style.italic = t.italic();
        style.wrap = t.wrapping();
        style.lineSpacing = t.lineSpacing();
        const int32_t anchor = int32_t(t.alignment());
        style.alignX = float(anchor % 3) * 0.5f;
        style.alignY = float(anchor / 3) * 0.5f;
        return style;
    }

    // Where the label's letters stand on screen (y up, as the layout's rectangles).
    ui::Rect InkOf(const ui::Text& t, ScreenSize s, Vector2& measured) {
        const ui::Rect box = RectOf(*t.sceneObject());
        const gl::TextStyle style = StyleOf(t, s);
        measured = text->Measure(t.text(), style.wrap ? box.width : 0, style);
        const float w = std::min(measured.x, box.width), h = std::min(measured.y, box.height);
        ui::Rect ink;
        ink.x = box.x + (box.width - w) * style.alignX;
        ink.width = w;
        ink.y = box.y + (box.height - h) * (1 - style.alignY);
        ink.height = h;
        return ink;
    }

    static bool Shows(const ui::Text& t) {
        return t.sceneObject()->activeInHierarchy() && t.enabled() && !t.text().empty() &&
               t.FinalColor().a > 0.05f;
    }

    std::unique_ptr<Window> window;
    std::unique_ptr<gl::TextRenderer> text;
};

TEST_P(LabelFit, EveryLabelFitsItsBoxAndNothingDrawnLaterCoversIt) {
    const std::string scene = GetParam();
    std::vector<ui::Text*> labels = engine.FindAll<ui::Text>(true);
    ASSERT_FALSE(labels.empty());
    // One line per finding, with the sizes it shows at.
    std::map<std::string, std::set<std::string>> findings;
    for (ui::Text* label : labels) {
        SceneObject& o = *label->sceneObject();
        if (!o.GetComponent<ui::RectTransform>()) continue;
        // Open the panel the label is on, as the player would.
        Shown shown = ShowObject(o);
        if (!Shows(*label)) continue;
        const std::string path = o.path();
        for (ScreenSize s : kLayoutScreens) {
            Resize(s);
            const ui::Rect box = RectOf(o);
            Vector2 m;
            const ui::Rect ink = InkOf(*label, s, m);
            if (m.x > box.width + 1 || m.y > box.height + 1)
                findings["\"" + label->text() + "\" " + path + " needs " +
                         std::to_string(int(m.x)) + " x " + std::to_string(int(m.y)) + " in " +
                         Show(box)]
                    .insert(Show(s));
            bool after = false;
            for (const Drawn& d : InDrawOrder()) {
                if (d.object == &o) after = true;
                if (!after || d.object == &o || d.object->IsChildOf(&o) || o.IsChildOf(d.object))
                    continue;
                // Only what shows: a later label covers with its letters.
                ui::Rect over = d.rect;
                // A veil (a locked card's dim, a fade) lets the letters read through.
                if (auto* image = d.object->GetComponent<ui::Image>();
                    image && !d.text && image->color().a <= 0.6f)
                    continue;
                if (auto* t = d.object->GetComponent<ui::Text>(); t && d.text) {
                    if (!Shows(*t)) continue;
                    Vector2 unused;
                    over = InkOf(*t, s, unused);
                }
                if (!Overlap(over, ink)) continue;
                bool exempt = false;
                for (const CoverExemption& e : kMayBeCovered)
                    if ((!*e.scene || scene == e.scene) && Holds(path, e.label) &&
                        Holds(d.object->path(), e.over))
                        exempt = true;
                if (!exempt)
                    findings["\"" + label->text() + "\" " + path + " is covered by " +
                             d.object->path()]
                        .insert(Show(s));
            }
        }
    }
    std::string report;
    for (const auto& [finding, sizes] : findings) {
        report += "  " + finding + " at";
        for (const std::string& s : sizes) report += " " + s + ",";
        report += "\n";
    }
    EXPECT_TRUE(findings.empty()) << findings.size() << " labels cut or covered in " << scene
                                  << ":\n"
                                  << report;
}

const char* const kShippedScenes[] = {"MainMenu",
                                      "Feed",
                                      "Grooming",
                                      "MockOut",
                                      "PadockCleanUp",
                                      "Treat",
                                      "Tutorial",
                                      "UKChamionShip",
                                      "USChamionShip",
                                      "AfricanChamionShip",
                                      "AustralianChamionShip"};
INSTANTIATE_TEST_SUITE_P(Scenes, LabelFit, ::testing::ValuesIn(kShippedScenes),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
