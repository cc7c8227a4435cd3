// The 3D pass: lighting, shadow mapping by the shadows switch, quality levels,
// render-texture targets and billboard particles, checked on read-back pixels.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "RenderFixture.h"
#include "platform/render/DynamicResolution.h"

namespace render_test {
namespace {

class ShadowScene : public HeadlessRender {
  protected:
    void SetUp() override {
        Open(160, 120);
        view.view = glm::lookAt(Vector3(0, 6, 6), Vector3(0, 0, 0), Vector3(0, 1, 0));
        view.projection = glm::perspective(glm::radians(45.0f), 160.0f / 120.0f, 0.1f, 50.0f);
        view.position = Vector3(0, 6, 6);
        renderer->sceneSource([this](Engine&, ForwardRenderer&, FrameScene& f) {
            f.cameras.push_back({view});
            DrawItem ground;
            ground.mesh = &plane;
            ground.color = Color(0.8f, 0.8f, 0.8f);
            DrawItem box;
            box.mesh = &cube;
            box.model = glm::translate(Matrix4(1), boxAt);
            box.color = Color(0.9f, 0.2f, 0.2f);
            box.castShadows = boxCasts;
            box.smoothness = boxSmoothness;
            f.scene.items = {ground, box};
            if (withStillBox) {
                DrawItem still = box;
                still.model = glm::translate(Matrix4(1), stillBoxAt);
                still.castShadows = true;
                f.scene.items.push_back(still);
            }
            f.scene.light.present = true;
            f.scene.light.direction = lightDirection;
            f.scene.ambient = Color(0.3f, 0.3f, 0.3f);
        });
    }
    Pixels Frame() {
        engine->Step(1.0f / 60);
        return renderer->ReadFrame();
    }

    Mesh cube = Mesh::Box();
    Mesh plane = Mesh::Plane();
    ViewSetup view;
    Vector3 boxAt{0, 0.5f, 0};
    Vector3 lightDirection{1, -2, 0.5f};
    bool boxCasts = true;
    float boxSmoothness = 0;
    bool withStillBox = false;
    const Vector3 stillBoxAt{2, 0.5f, -2};
    // Beside the box, reached by the shadow of its top (the light moves 0.5
    // in x and 0.25 in z per unit of fall).
    const Vector3 shadowed{0.8f, 0, 0.3f};
    const Vector3 lit{-2.5f, 0, -1.5f};
};

TEST_F(ShadowScene, BoxCastsShadowOnlyWhileShadowsAreOn) {
    for (int32_t level : {0, 1, 2}) {
        QualitySettings::SetQualityLevel(level);
        QualitySettings::shadows(ShadowQuality::All);
        Pixels px = Frame();
        const Vector2Int size{px.width, px.height};
        const Rgba8 inShadow =
            px.At(ScreenPoint(view, shadowed, size).x, ScreenPoint(view, shadowed, size).y);
        const Rgba8 inLight = px.At(ScreenPoint(view, lit, size).x, ScreenPoint(view, lit, size).y);
        EXPECT_LT(Brightness(inShadow) + 40, Brightness(inLight)) << "level " << level;

        QualitySettings::shadows(ShadowQuality::Disable);
        px = Frame();
        const Rgba8 noShadow =
            px.At(ScreenPoint(view, shadowed, size).x, ScreenPoint(view, shadowed, size).y);
        EXPECT_NEAR(Brightness(noShadow), Brightness(inLight), 3) << "level " << level;
    }
}

// The shadow map is kept between frames while nothing that casts changes; any
// change to a caster or the light must show in the very next frame.
TEST_F(ShadowScene, KeptShadowMapFollowsEveryChangeOfCastersAndLight) {
    struct Case {
        const char* what;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"box moved away",
         [this] {
             boxAt = {-3, 0.5f, 2};
         }},
        {"light turned",
         [this] {
             lightDirection = {-1, -2, -0.5f};
         }},
        {"box stops casting", [this] { boxCasts = false; }},
    };
    for (const Case& c : cases) {
        boxAt = {0, 0.5f, 0};
        lightDirection = {1, -2, 0.5f};
        boxCasts = true;
        Frame();
        Pixels px = Frame();  // the second frame draws from the kept map
        const Vector2Int size{px.width, px.height};
        const Vector2Int at = ScreenPoint(view, shadowed, size);
        const Vector2Int away = ScreenPoint(view, lit, size);
        ASSERT_LT(Brightness(px.At(at.x, at.y)) + 40, Brightness(px.At(away.x, away.y))) << c.what;
        c.change();
        px = Frame();
        EXPECT_NEAR(Brightness(px.At(at.x, at.y)), Brightness(px.At(away.x, away.y)), 6) << c.what;
    }
}

// While one caster walks and another stands, only the walker is drawn into
// the shadow map each frame, over a kept map of the other; the frame must be
// the one a map drawn afresh gives: the walker's shadow where it is now, none
// left where it was, the still caster's shadow in place.
TEST_F(ShadowScene, MovingCasterIsDrawnOverAKeptMapOfTheStillOnes) {
    withStillBox = true;
    QualitySettings::SetQualityLevel(2);
    QualitySettings::shadows(ShadowQuality::All);
    const Vector3 offset = shadowed - Vector3(0, 0.5f, 0);  // from a box to its shadow
    for (int32_t i = 0; i <= ForwardPass::kSettleFrames + 2; ++i) {
        boxAt = {0.02f * float(i % 2), 0.5f, 0};  // fidgets in place
        Frame();
    }
    EXPECT_EQ(renderer->lastFrame().shadowDrawCalls, 1) << "only the walker is drawn again";
    boxAt = {-1.7f, 0.5f, 0};  // then leaps away
    const Pixels walking = Frame();
    const Vector2Int size{walking.width, walking.height};
    auto brightness = [&](const Pixels& px, const Vector3& at) {
        const Vector2Int p = ScreenPoint(view, at, size);
        return Brightness(px.At(p.x, p.y));
    };
    const float open = brightness(walking, Vector3(0, 0, 2.5f));  // clear of both boxes
    EXPECT_LT(brightness(walking, boxAt + offset) + 40, open) << "the walker's shadow follows it";
    EXPECT_LT(brightness(walking, stillBoxAt + offset) + 40, open) << "the still box keeps its shadow";
    EXPECT_NEAR(brightness(walking, shadowed), open, 6) << "no shadow left where the walker was";

    // Once the walker has stood long enough it joins the kept map, drawn afresh.
    for (int32_t i = 0; i <= ForwardPass::kSettleFrames; ++i) Frame();
    EXPECT_EQ(renderer->lastFrame().shadowDrawCalls, 0);
    const Pixels standing = Frame();
    EXPECT_TRUE(walking.rgba == standing.rgba) << "a kept map with the walker over it looks the same";
}

// Each switch of level, shadows or movement leaves only the targets the
// frame now uses: High's separate view target goes when a level draws straight
// into the frame, shadow maps go with the shadows, and the still map's texels
// kept under a moving caster take its patch of the map, not a second map.
TEST_F(ShadowScene, TargetsAreOnlyThoseTheLevelUses) {
    withStillBox = true;
    struct Step {
        const char* what;
        int32_t level;
        ShadowQuality shadows;
        bool moving;
        std::vector<std::string> targets;
        int32_t shadowSize;  // of the map, when there is one
    };
    const Step steps[] = {
        {"High, still", 2, ShadowQuality::All, false, {"frame", "scene", "ui", "shadow"}, 2048},
        {"High, walking", 2, ShadowQuality::All, true,
         {"frame", "scene", "ui", "shadow", "moving shadow"}, 2048},
        {"Low, walking", 0, ShadowQuality::All, true,
         {"frame", "ui", "shadow", "moving shadow"}, 512},
        {"Low, shadows off", 0, ShadowQuality::Disable, true, {"frame", "ui"}, 0},
        {"Medium, still", 1, ShadowQuality::All, false, {"frame", "ui", "shadow"}, 1024},
        {"High again", 2, ShadowQuality::All, false, {"frame", "scene", "ui", "shadow"}, 2048},
    };
    int32_t frame = 0;
    for (const Step& step : steps) {
        QualitySettings::SetQualityLevel(step.level);
        QualitySettings::shadows(step.shadows);
        // Long enough for a caster to settle, or to count as walking.
        for (int32_t i = 0; i <= ForwardPass::kSettleFrames + 1; ++i, ++frame) {
            if (step.moving) boxAt = {0.02f * float(frame % 2), 0.5f, 0};
            Frame();
        }
        std::vector<std::string> names;
        int64_t frameBytes = 0;
        for (const auto& t : renderer->targetUse()) {
            names.push_back(t.name);
            if (names.back() == "frame") frameBytes = t.bytes;
            if (names.back() == "shadow") {
                EXPECT_EQ(t.width, step.shadowSize) << step.what;
                EXPECT_EQ(t.height, step.shadowSize) << step.what;
            }
            if (names.back() == "moving shadow") {
                EXPECT_LT(t.bytes * 4, int64_t(step.shadowSize) * step.shadowSize * 4)
                    << step.what << ": the moving copy needs only the walker's patch";
            }
        }
        EXPECT_EQ(names, step.targets) << step.what;
        // The frame carries a depth buffer only when the view is drawn into it.
        EXPECT_EQ(frameBytes, int64_t(160) * 120 * (step.level == 2 ? 4 : 8)) << step.what;
    }
}

// A caster that is nowhere (a position restored as NaN or infinity from a
// damaged save) moves every frame but covers no texel: the frame is drawn,
// the still caster keeps its shadow, and no non-finite number becomes a
// texel index (which the sanitizer run would stop on).
TEST_F(ShadowScene, ACasterThatIsNowhereLeavesTheOtherShadowsInPlace) {
    withStillBox = true;
    QualitySettings::SetQualityLevel(2);
    QualitySettings::shadows(ShadowQuality::All);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const Vector3 offset = shadowed - Vector3(0, 0.5f, 0);
    for (const Vector3 nowhere : {Vector3(nan, 0.5f, 0), Vector3(inf, 0.5f, -inf),
                                  Vector3(3e38f, 0.5f, 0)}) {
        for (int32_t i = 0; i <= ForwardPass::kSettleFrames + 2; ++i) {
            boxAt = i % 2 ? nowhere : Vector3(0.01f, 0.5f, 0) * float(i);
            const Pixels px = Frame();
            const Vector2Int p = ScreenPoint(view, stillBoxAt + offset, {px.width, px.height});
            const Vector2Int q = ScreenPoint(view, Vector3(0, 0, 2.5f), {px.width, px.height});
            EXPECT_LT(Brightness(px.At(p.x, p.y)) + 40, Brightness(px.At(q.x, q.y)))
                << "frame " << i << ": the still box lost its shadow";
        }
    }
}

// Soft shadows blend over two shadow-map texels where hard ones step within
// one: looking down closely at the edge of the box's shadow, the band of
// part-lit ground is about twice as wide. Both kinds go through one shader
// path, so a fault there would quietly make every shadow hard.
TEST_F(ShadowScene, SoftShadowEdgesAreWiderThanHardOnes) {
    const Vector3 edge{1.0f, 0, 0.3f};  // where the shadow of the box's top right edge falls
    view.view = glm::lookAt(edge + Vector3(0, 3, 0), edge, Vector3(0, 0, -1));
    view.projection = glm::perspective(glm::radians(10.0f), 160.0f / 120.0f, 0.1f, 50.0f);
    view.position = edge + Vector3(0, 3, 0);
    QualitySettings::SetQualityLevel(1);
    auto partLit = [&](ShadowQuality kind) {
        QualitySettings::shadows(kind);
        const Pixels px = Frame();
        float darkest = 255, brightest = 0;
        for (int32_t y = 0; y < px.height; ++y)
            for (int32_t x = 0; x < px.width; ++x) {
                darkest = std::min(darkest, Brightness(px.At(x, y)));
                brightest = std::max(brightest, Brightness(px.At(x, y)));
            }
        EXPECT_GT(brightest, darkest + 100) << "the edge is in view";
        int32_t n = 0;
        for (int32_t y = 0; y < px.height; ++y)
            for (int32_t x = 0; x < px.width; ++x)
                if (const float b = Brightness(px.At(x, y)); b > darkest + 15 && b < brightest - 15) ++n;
        return n;
    };
    const int32_t hard = partLit(ShadowQuality::HardOnly);
    const int32_t soft = partLit(ShadowQuality::All);
    EXPECT_GT(hard, 0);
    EXPECT_GT(soft, hard * 3 / 2) << "hard " << hard << ", soft " << soft;
}

TEST_F(ShadowScene, LitFacesShowTheMaterialColourUnderLightAndAmbient) {
    const Pixels px = Frame();
    const Vector2Int top = ScreenPoint(view, Vector3(0, 1, 0), {px.width, px.height});
    const Rgba8 c = px.At(top.x, top.y);
    // Top face: n.l = 2/|(1,-2,0.5)| = 0.873; red 0.9 * (0.3 + 0.873) = 1.06 -> 255.
    EXPECT_EQ(c.r, 255);
    EXPECT_NEAR(c.g, 0.2 * (0.3 + 0.873) * 255, 3);
    // The sky is the camera's background where nothing is drawn.
    const Rgba8 sky = px.At(px.width / 2, 1);
    EXPECT_NEAR(sky.b, 0.8 * 255, 2);
}

// Every level draws the 3D view at the window's size; only High, which
// smooths its edges, draws it into a target of its own (one pass then smooths
// it into the frame). A scaled copy would cost a full screen of fragments.
TEST_F(ShadowScene, OnlyTheLevelThatSmoothsDrawsTheViewApartFromTheFrame) {
    const struct {
        int32_t level;
        bool separate;
    } cases[] = {{0, false}, {1, false}, {2, true}};
    for (const auto& c : cases) {
        QualitySettings::SetQualityLevel(c.level);
        const Pixels px = Frame();
        EXPECT_EQ(renderer->sceneSeparate(), c.separate) << "level " << c.level;
        EXPECT_EQ(renderer->sceneSize(), Vector2Int(160, 120)) << "level " << c.level;
        EXPECT_EQ(Vector2Int(px.width, px.height), Vector2Int(160, 120)) << "level " << c.level;
    }
}

// Below full scale the 3D view is drawn smaller and upscaled into the frame;
// the UI is drawn afterwards at the window's own resolution, so its edges stay
// exact; the sharpening leaves flat colour as it was.
TEST_F(ShadowScene, AScaleBelowOneDrawsTheViewSmallerAndTheUiAtFullSize) {
    const Color green(0, 1, 0, 1);
    renderer->uiSource([&](Engine&, ForwardRenderer& r, int32_t, int32_t) {
        r.painter().Rect(21, 11, 7, 5, green);
    });
    for (int32_t level : {1, 2}) {
        QualitySettings::SetQualityLevel(level);
        DynamicResolution::Get().SetMode(DynamicResolution::Mode::Fixed);
        DynamicResolution::Get().SetFixedScale(1.0f);
        const Pixels full = Frame();
        DynamicResolution::Get().SetFixedScale(0.5f);
        const Pixels px = Frame();
        EXPECT_EQ(renderer->sceneSize(), Vector2Int(80, 60)) << "level " << level;
        EXPECT_TRUE(renderer->sceneSeparate());
        ASSERT_EQ(Vector2Int(px.width, px.height), Vector2Int(160, 120));
        for (int32_t y = 11; y < 16; ++y)
            for (int32_t x = 21; x < 28; ++x) ASSERT_EQ(px.At(x, y), (Rgba8{0, 255, 0, 255}));
        for (Vector2Int out : {Vector2Int(20, 13), Vector2Int(28, 13), Vector2Int(24, 10),
                               Vector2Int(24, 16)})
            EXPECT_LT(px.At(out.x, out.y).g, 250) << "the UI's edge at " << out.x << "," << out.y;
        // The sky's flat colour comes through the upscale unchanged.
        const Rgba8 skyFull = full.At(150, 2), sky = px.At(150, 2);
        EXPECT_NEAR(sky.r, skyFull.r, 1);
        EXPECT_NEAR(sky.g, skyFull.g, 1);
        EXPECT_NEAR(sky.b, skyFull.b, 1);
        // The scene itself is still there, the box where it stood.
        const Vector2Int box = ScreenPoint(view, boxAt + Vector3(0, 0.5f, 0), {160, 120});
        EXPECT_GT(px.At(box.x, box.y).r, 200);
        EXPECT_LT(px.At(box.x, box.y).g, 120);
    }
}

// The pass counters: off, nothing is measured; on, each pass reports its own
// fragments and the parts add up to the frame's.
TEST_F(ShadowScene, PassCountersReportEachPassAndAddUp) {
    renderer->uiSource([&](Engine&, ForwardRenderer& r, int32_t, int32_t) {
        r.painter().Rect(10, 10, 20, 10, Color(1, 1, 1, 1));
    });
    Frame();
    EXPECT_FALSE(renderer->passFragments().measured);
    renderer->countPasses(true);
    const double screen = 160.0 * 120.0;
    for (int32_t level : {1, 2}) {
        QualitySettings::SetQualityLevel(level);
        Frame();
        const PassFragments& f = renderer->passFragments();
        ASSERT_TRUE(f.measured);
        // The ground and the box fill most of the view, the sky the rest.
        EXPECT_GT(double(f.of(FramePass::Scene)), 0.5 * screen) << "level " << level;
        EXPECT_LE(f.shadedOf(FramePass::Scene), f.of(FramePass::Scene));
        // High's smoothing copies the view in: one screen; Medium none.
        if (level == 2) {
            EXPECT_GE(double(f.of(FramePass::Post)), screen);
            EXPECT_LT(double(f.of(FramePass::Post)), 1.1 * screen);
        } else {
            EXPECT_EQ(f.of(FramePass::Post), 0u);
        }
        // The UI did not change, so nothing is redrawn into its texture: at
        // Medium it is blended over the tiles under it (the rasteriser counts
        // pixel quads on a diagonal twice); at High the copy that smooths the
        // view blends it in, and the UI costs nothing of its own.
        const int32_t t = UiLayer::kTile;
        const uint64_t tiles = uint64_t((29 / t - 10 / t + 1) * (19 / t - 10 / t + 1));
        if (level == 2) {
            EXPECT_EQ(f.of(FramePass::Ui), 0u);
        } else {
            EXPECT_GE(f.of(FramePass::Ui), 200u);
            EXPECT_LE(f.of(FramePass::Ui), tiles * uint64_t(t * t) * 3 / 2);
        }
        EXPECT_EQ(f.total(), f.of(FramePass::Shadow) + f.of(FramePass::Depth) +
                                 f.of(FramePass::Scene) + f.of(FramePass::Post) +
                                 f.of(FramePass::Ui));
    }
    // A fresh map draws every caster into it: the shadow pass shows up.
    lightDirection = {1, -2, -0.5f};
    Frame();
    EXPECT_GT(renderer->passFragments().of(FramePass::Shadow), 0u);
    renderer->countPasses(false);
    Frame();
    EXPECT_FALSE(renderer->passFragments().measured);
}

// Low shades more simply: a glossy face shows no highlight there.
TEST_F(ShadowScene, OnlyLowLeavesOutTheHighlight) {
    boxSmoothness = 0.5f;
    // Seen from where the light's reflection off the top face meets the eye.
    lightDirection = {0, -1, -1};
    view.view = glm::lookAt(Vector3(0, 4, -4), Vector3(0, 0, 0), Vector3(0, 1, 0));
    view.position = Vector3(0, 4, -4);
    auto top = [&](int32_t level) {
        QualitySettings::SetQualityLevel(level);
        const Pixels px = Frame();
        const Vector2Int p = ScreenPoint(view, boxAt + Vector3(0, 0.5f, 0), {160, 120});
        return Brightness(px.At(p.x, p.y));
    };
    const float low = top(0), medium = top(1);
    EXPECT_GT(medium, low + 10) << "low " << low << ", medium " << medium;
}

// High smooths edges with a filter pass after drawing; Medium draws them hard.
// A white tilted box on black under flat ambient light has only two colours
// unless something blends its edges.
TEST_F(HeadlessRender, OnlyTheHighLevelSoftensEdges) {
    Open(160, 120);
    Mesh cube = Mesh::Box();
    ViewSetup view;
    view.view = glm::lookAt(Vector3(0, 0, -4), Vector3(0), Vector3(0, 1, 0));
    view.projection = glm::perspective(glm::radians(45.0f), 160.0f / 120.0f, 0.1f, 50.0f);
    view.background = Color(0, 0, 0, 1);
    renderer->sceneSource([&](Engine&, ForwardRenderer&, FrameScene& f) {
        f.cameras.push_back({view});
        DrawItem box;
        box.mesh = &cube;
        box.model = glm::rotate(Matrix4(1), glm::radians(30.0f), Vector3(0, 0, 1));
        f.scene.items = {box};
        f.scene.ambient = Color(1, 1, 1);
    });
    auto blended = [&](int32_t level) {
        QualitySettings::SetQualityLevel(level);
        engine->Step(1.0f / 60);
        const Pixels px = renderer->ReadFrame();
        int32_t n = 0;
        for (int32_t y = 0; y < px.height; ++y)
            for (int32_t x = 0; x < px.width; ++x)
                if (const float b = Brightness(px.At(x, y)); b > 30 && b < 225) ++n;
        return n;
    };
    EXPECT_EQ(blended(1), 0);
    EXPECT_GT(blended(2), 60);  // the box's outline is about 150 pixels long
}

}  // namespace
}  // namespace render_test
