// A small scene built from the engine's own components (camera, sun, mesh
// renderers with materials, a scaled canvas with a label and a half-filled
// image), rendered headless, written as PNG and checked pixel by pixel.
#include <gtest/gtest.h>

#include <filesystem>

#include "RenderFixture.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/gl/ImageIO.h"
#include "platform/scene/SceneService.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace render_test {
namespace {

constexpr int32_t kWidth = 160, kHeight = 120;

class SceneRender : public HeadlessRender {
  protected:
    void SetUp() override {
        Open(kWidth, kHeight, true);
        SceneObject* camObject = engine->CreateObject("Main Camera");
        camObject->tag(Camera::kMainCameraTag);
        camObject->position({0, 6, -6});
        camObject->LookAt({0, 0, 0});
        camera = camObject->AddComponent<Camera>();
        camera->clearFlags = CameraClearFlags::SolidColor;
        camera->backgroundColor = Color(0.2f, 0.4f, 0.9f, 1);

        SceneObject* sun = engine->CreateObject("Sun");
        sun->LookAt(glm::normalize(Vector3(1, -2, 0.5f)));
        light = sun->AddComponent<Light>();

        Thing("Ground", PrimitiveType::Plane, {0, 0, 0}, Color(0.8f, 0.8f, 0.8f));
        Thing("Box", PrimitiveType::Cube, {0, 0.5f, 0}, Color(0.9f, 0.2f, 0.2f));

        // Authored for 320 x 240, shown at 160 x 120: everything at half size.
        SceneObject* canvasObject = engine->CreateObject("Canvas");
        canvasObject->AddComponent<ui::RectTransform>();
        auto* canvas = canvasObject->AddComponent<ui::Canvas>();
        canvas->uiScaleMode = ui::CanvasScaleMode::ScaleWithScreenSize;
        canvas->referenceResolution = {320, 240};

        // Label: canvas box centred at (-100, 80) from the middle, 100 x 40 ->
        // pixels x 5..55, y 10..30 from the top.
        SceneObject* labelObject = Element(canvasObject, "Label", {-100, 80}, {100, 40});
        label = labelObject->AddComponent<ui::Text>();
        label->text("HHHH");
        label->fontSize(32);
        label->color(Color(0, 0, 1, 1));
        label->alignment(ui::TextAnchor::MiddleCenter);

        // Bar: centred at (80, -80), 120 x 40 -> pixels x 90..150, y 90..110.
        SceneObject* barObject = Element(canvasObject, "Bar", {80, -80}, {120, 40});
        bar = barObject->AddComponent<ui::Image>();
        bar->color(Color(0, 1, 0, 1));
        bar->type(ui::ImageType::Filled);
        bar->fillMethod(ui::FillMethod::Horizontal);
        bar->fillOrigin(0);
        bar->fillAmount(0.5f);
    }

    void Thing(const char* name, PrimitiveType type, Vector3 position, Color color) {
        SceneObject* o = engine->CreateObject(name);
        o->position(position);
        o->AddComponent<MeshFilter>()->primitive = type;
        auto m = std::make_unique<Material>();
        m->color = color;
        m->smoothness = 0;
        Material* material = engine->assets().Add(std::string("materials/") + name, std::move(m));
        o->AddComponent<MeshRenderer>()->material(material);
    }

    SceneObject* Element(SceneObject* parent, const char* name, Vector2 position, Vector2 size) {
        SceneObject* o = engine->CreateObject(name, parent);
        auto* rt = o->AddComponent<ui::RectTransform>();
        rt->anchoredPosition(position);
        rt->sizeDelta(size);
        return o;
    }

    // Renders a frame, writes it as PNG and reads the file back.
    Pixels RenderToPng() {
        engine->Step(1.0f / 60);
        const auto path = std::filesystem::temp_directory_path() /
                          ("scene_render_" + std::to_string(::getpid()) + ".png");
        std::string error;
        EXPECT_TRUE(WritePng(path.string(), renderer->ReadFrame(), &error)) << error;
        Pixels px;
        EXPECT_TRUE(LoadImageFile(path.string(), px, &error)) << error;
        std::filesystem::remove(path);
        return px;
    }

    // The pixel (from the top left) showing a world point.
    Rgba8 WorldPixel(const Pixels& px, Vector3 world) const {
        const Vector3 s = camera->WorldToScreenPoint(world);
        return px.At(int32_t(s.x), int32_t(float(kHeight) - s.y));
    }

    Camera* camera = nullptr;
    Light* light = nullptr;
    ui::Text* label = nullptr;
    ui::Image* bar = nullptr;
    // Beside the box, in the shadow of its top edge; and far from it in the sun.
    const Vector3 shadowed{0.8f, 0, 0.3f};
    const Vector3 sunny{-2.5f, 0, 1.5f};
};

TEST_F(SceneRender, LitBoxShadowLabelAndFillBoundary) {
    const Pixels px = RenderToPng();
    ASSERT_EQ(px.width, kWidth);
    ASSERT_EQ(px.height, kHeight);

    // The shadow is clearly darker than the sunlit ground; the box's top is red.
    const float shade = Brightness(WorldPixel(px, shadowed));
    const float sun = Brightness(WorldPixel(px, sunny));
    EXPECT_LT(shade + 40, sun);
    const Rgba8 top = WorldPixel(px, {0, 1, 0});
    EXPECT_GT(top.r, 200);
    EXPECT_LT(top.g, 80);

    // The label's colour where its text is, and only inside its box.
    int blue = 0, strayBlue = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const Rgba8 p = px.At(x, y);
            const bool isBlue = p.b > 200 && p.r < 30 && p.g < 30;
            const bool inBox = x >= 5 && x < 55 && y >= 10 && y < 30;
            (inBox ? blue : strayBlue) += isBlue ? 1 : 0;
        }
    EXPECT_GT(blue, 30) << "solid glyph pixels in the label's box";
    EXPECT_EQ(strayBlue, 0);

    // The bar is green up to its middle (x 120), then the 3D view shows through.
    for (int x : {92, 105, 118}) EXPECT_EQ(px.At(x, 100), (Rgba8{0, 255, 0, 255})) << x;
    for (int x : {122, 135, 148}) EXPECT_NE(px.At(x, 100).g, 255) << x;
}

TEST_F(SceneRender, ShadowsOffOrALightWithoutShadowsRemovesTheShadow) {
    struct Case {
        const char* what;
        ShadowQuality setting;
        LightShadows lightShadows;
    };
    const Case cases[] = {{"quality setting off", ShadowQuality::Disable, LightShadows::Soft},
                          {"light casts none", ShadowQuality::All, LightShadows::None}};
    for (const Case& c : cases) {
        QualitySettings::shadows(c.setting);
        light->shadows = c.lightShadows;
        const Pixels px = RenderToPng();
        EXPECT_NEAR(Brightness(WorldPixel(px, shadowed)), Brightness(WorldPixel(px, sunny)), 3)
            << c.what;
    }
    QualitySettings::shadows(ShadowQuality::HardOnly);
    light->shadows = LightShadows::Soft;
    const Pixels px = RenderToPng();
    EXPECT_LT(Brightness(WorldPixel(px, shadowed)) + 40, Brightness(WorldPixel(px, sunny)))
        << "hard shadows still darken";
}

TEST_F(SceneRender, CameraIntoARenderTextureYieldsItsSize) {
    SceneObject* o = engine->CreateObject("Snapshot Camera");
    o->position({0, 1, -5});
    auto* snap = o->AddComponent<Camera>();
    snap->clearFlags = CameraClearFlags::SolidColor;
    snap->backgroundColor = Color(1, 1, 0, 1);
    RenderTexture* texture = RenderTexture::GetTemporary(64, 32, 16);
    snap->targetTexture(texture);
    engine->Step(1.0f / 60);
    const PixelImage image = texture->ReadPixels();
    EXPECT_EQ(image.width, 64);
    EXPECT_EQ(image.height, 32);
    EXPECT_EQ(texture->drawCount(), 1u);
    // Looking level at the box: background above, the box's dim red front in the middle.
    EXPECT_EQ(image.rgba[0], 255);  // top-left is the yellow background
    EXPECT_EQ(image.rgba[1], 255);
    EXPECT_EQ(image.rgba[2], 0);
    const size_t centre = (size_t(16) * 64 + 32) * 4;
    EXPECT_GT(image.rgba[centre], 60);
    EXPECT_LT(image.rgba[centre + 1], 40);
    // The main camera still draws the screen.
    EXPECT_EQ(renderer->ReadFrame().At(kWidth / 2, 1), (Rgba8{51, 102, 230, 255}));
    snap->targetTexture(nullptr);
    RenderTexture::ReleaseTemporary(texture);
}

// A loading screen: a canvas above the scene's whose backdrop stretches over
// the whole screen, with a label on it. Once the backdrop is opaque nothing
// under it shows, so the 3D view and the UI below are not drawn at all.
class CoveredScreen : public SceneRender {
  protected:
    void SetUp() override {
        SceneRender::SetUp();
        SceneObject* o = engine->CreateObject("Loading Screen");
        o->AddComponent<ui::RectTransform>();
        auto* canvas = o->AddComponent<ui::Canvas>();
        canvas->sortingOrder = 90;
        group = o->AddComponent<ui::CanvasGroup>();
        SceneObject* b = Element(o, "Backdrop", {0, 0}, {0, 0});
        backdropRect = b->GetComponent<ui::RectTransform>();
        backdropRect->anchorMin({0, 0});
        backdropRect->anchorMax({1, 1});
        backdrop = b->AddComponent<ui::Image>();
        backdrop->color(kBackdrop);
        SceneObject* t = Element(o, "Percent", {0, 0}, {100, 40});
        auto* text = t->AddComponent<ui::Text>();
        text->text("42");
        text->fontSize(24);
        text->color(Color(1, 1, 1, 1));
    }
    static constexpr Color kBackdrop{0.42f, 0.62f, 0.33f, 1};
    ui::CanvasGroup* group = nullptr;
    ui::RectTransform* backdropRect = nullptr;
    ui::Image* backdrop = nullptr;
};

TEST_F(CoveredScreen, OnlyAnOpaqueBackdropOverTheWholeScreenSkipsThe3DView) {
    struct Case {
        const char* what;
        float backdropAlpha, groupAlpha;
        Vector2 inset;  // pixels of the reference canvas left open along each edge
        bool covered;
    };
    const Case cases[] = {
        {"opaque over everything", 1, 1, {0, 0}, true},
        {"half faded in", 1, 0.5f, {0, 0}, false},
        {"a see-through backdrop", 0.9f, 1, {0, 0}, false},
        {"a strip left open at the sides", 1, 1, {2, 0}, false},
        {"a strip left open at the bottom", 1, 1, {0, 2}, false},
    };
    for (const Case& c : cases) {
        group->alpha(c.groupAlpha);
        backdrop->color(Color(kBackdrop.r, kBackdrop.g, kBackdrop.b, c.backdropAlpha));
        backdropRect->sizeDelta(-2.0f * c.inset);
        engine->Step(1.0f / 60);
        EXPECT_EQ(renderer->screenCovered(), c.covered) << c.what;
        EXPECT_EQ(renderer->lastFrame().triangles == 0, c.covered) << c.what;
        // The menu's green bar (an item under the backdrop) is dropped when covered.
        bool barRecorded = false;
        for (const UiItem& item : renderer->painter().items())
            barRecorded |= item.bounds.Intersects({90, 90, 150, 110}) &&
                           !item.bounds.Contains({0, 0, kWidth, kHeight});
        EXPECT_EQ(barRecorded, !c.covered) << c.what;
    }
}

TEST_F(CoveredScreen, ACoveredFrameIsTheLoadingScreenAloneAndTexturesStillDraw) {
    SceneObject* o = engine->CreateObject("Snapshot Camera");
    o->position({0, 1, -5});
    auto* snap = o->AddComponent<Camera>();
    RenderTexture* texture = RenderTexture::GetTemporary(32, 16, 16);
    snap->targetTexture(texture);
    engine->Step(1.0f / 60);
    ASSERT_TRUE(renderer->screenCovered());
    EXPECT_EQ(texture->drawCount(), 1u) << "render textures draw under a loading screen";
    const Pixels covered = renderer->ReadFrame();
    // The same loading screen with nothing under it: no camera, no other canvas.
    camera->enabled(false);
    engine->FindObject("Canvas")->SetActive(false);
    engine->Step(1.0f / 60);
    const Pixels alone = renderer->ReadFrame();
    ASSERT_EQ(covered.width, alone.width);
    ASSERT_EQ(covered.height, alone.height);
    EXPECT_TRUE(covered.rgba == alone.rgba) << "the covered frame shows the loading screen only";
    int backdropPixels = 0, textPixels = 0;
    const Rgba8 green{107, 158, 84, 255};
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const Rgba8 p = covered.At(x, y);
            const bool isBackdrop = std::abs(p.r - green.r) <= 1 && std::abs(p.g - green.g) <= 1 &&
                                    std::abs(p.b - green.b) <= 1;
            backdropPixels += isBackdrop;
            textPixels += p.r > 200 && p.g > 200 && p.b > 200;
        }
    EXPECT_GT(textPixels, 10) << "the label over the backdrop is drawn";
    EXPECT_GT(backdropPixels, kWidth * kHeight * 9 / 10);
    // Uncovered again, the scene comes back.
    backdrop->color(Color(kBackdrop.r, kBackdrop.g, kBackdrop.b, 0.5f));
    camera->enabled(true);
    engine->Step(1.0f / 60);
    EXPECT_FALSE(renderer->screenCovered());
    EXPECT_GT(renderer->lastFrame().triangles, 0);
    snap->targetTexture(nullptr);
    RenderTexture::ReleaseTemporary(texture);
}

// Behind the loading screen the next scene waits dormant; the covered frames
// decode its textures so its first frame does not, and only covered frames do.
TEST_F(CoveredScreen, CoveredFramesPrepareTheDormantScenesTextures) {
    engine->scenes().SetSceneList({SceneEntry("Next", [](Scene& scene, std::string&) {
        SceneObject* o = scene.CreateRoot("Icon");
        o->AddComponent<ui::RectTransform>();
        ui::Sprite sprite;
        sprite.texture = "textures/ui/apple.png";
        o->AddComponent<ui::Image>()->sprite(sprite);
        SceneObject* hidden = scene.CreateRoot("Closed Panel");
        hidden->SetActive(false);
        ui::Sprite closed;
        closed.texture = "textures/ui/carrot.png";
        hidden->AddComponent<ui::RectTransform>();
        hidden->AddComponent<ui::Image>()->sprite(closed);
        return true;
    })});
    auto load = engine->scenes().LoadScene(0, LoadSceneMode::Additive);
    load->allowActivation = false;
    TextureCache& cache = renderer->textures();
    backdrop->color(Color(kBackdrop.r, kBackdrop.g, kBackdrop.b, 0.5f));
    for (int i = 0; i < 3; ++i) engine->Step(1.0f / 60);
    EXPECT_FALSE(cache.Has("", "textures/ui/apple.png")) << "an uncovered frame costs what it did";
    backdrop->color(kBackdrop);
    engine->Step(1.0f / 60);
    ASSERT_TRUE(renderer->screenCovered());
    EXPECT_TRUE(cache.Has("", "textures/ui/apple.png"));
    EXPECT_FALSE(cache.Has("", "textures/ui/carrot.png")) << "a hidden panel waits for its first use";
    load->allowActivation = true;
    engine->Step(1.0f / 60);
}

// A frame that leaves out the screen (a headless scenario's frame that nothing
// reads) keeps the last picture, yet the screen size follows a resize and a
// render texture is drawn, since the game reads those back itself.
TEST_F(SceneRender, AFrameWithoutTheScreenKeepsThePictureAndStillDrawsTextures) {
    engine->Step(1.0f / 60);
    const Rgba8 blue{51, 102, 230, 255};
    ASSERT_EQ(renderer->ReadFrame().At(kWidth / 2, 1), blue);

    SceneObject* o = engine->CreateObject("Snapshot Camera");
    auto* snap = o->AddComponent<Camera>();
    snap->clearFlags = CameraClearFlags::SolidColor;
    snap->backgroundColor = Color(1, 1, 0, 1);
    RenderTexture* texture = RenderTexture::GetTemporary(8, 8, 16);
    snap->targetTexture(texture);
    camera->backgroundColor = Color(1, 0, 0, 1);
    renderer->drawsScreen(false);
    engine->GetModule<InputSystem>()->scripted().Resize(200, 100);
    engine->Step(1.0f / 60);
    engine->Step(1.0f / 60);
    EXPECT_EQ(renderer->ReadFrame().At(kWidth / 2, 1), blue);
    EXPECT_EQ(camera->pixelWidth(), 200);
    EXPECT_EQ(texture->drawCount(), 2u);
    EXPECT_EQ(texture->ReadPixels().rgba[0], 255);

    renderer->drawsScreen(true);
    engine->Step(1.0f / 60);
    const Pixels px = renderer->ReadFrame();
    EXPECT_EQ(px.width, 200);
    EXPECT_EQ(px.At(100, 1), (Rgba8{255, 0, 0, 255}));
    snap->targetTexture(nullptr);
    RenderTexture::ReleaseTemporary(texture);
}

TEST_F(SceneRender, CanvasGroupAlphaAndWidgetStatesTintWhatIsDrawn) {
    // A toggle whose mark is the bar: off hides the mark.
    auto* toggle = bar->object().AddComponent<ui::Toggle>();
    toggle->graphic = bar;
    toggle->targetGraphic = bar;
    toggle->isOn(false);
    Pixels px = RenderToPng();
    EXPECT_NE(px.At(100, 100), (Rgba8{0, 255, 0, 255})) << "mark hidden while off";
    toggle->isOn(true);
    px = RenderToPng();
    EXPECT_EQ(px.At(100, 100), (Rgba8{0, 255, 0, 255}));

    // Half alpha on the canvas blends the bar with the 3D view beneath.
    label->object().parent()->AddComponent<ui::CanvasGroup>()->alpha(0.5f);
    px = RenderToPng();
    const Rgba8 mixed = px.At(100, 100);
    EXPECT_GT(mixed.g, 100);
    EXPECT_LT(mixed.g, 250);

    // A toggle that is not interactable shows its disabled tint (0.78 grey at half alpha).
    label->object().parent()->GetComponent<ui::CanvasGroup>()->alpha(1.0f);
    toggle->interactable(false);
    px = RenderToPng();
    const Rgba8 disabled = px.At(100, 100);
    EXPECT_LT(disabled.g, 250);
    EXPECT_GT(disabled.g, 100);
}

TEST_F(SceneRender, AScriptedResizeResizesTheHeadlessPicture) {
    engine->GetModule<InputSystem>()->scripted().Resize(240, 90);
    engine->Step(1.0f / 60);
    engine->Step(1.0f / 60);
    const Pixels px = renderer->ReadFrame();
    EXPECT_EQ(px.width, 240);
    EXPECT_EQ(px.height, 90);
    EXPECT_EQ(camera->pixelWidth(), 240);
    EXPECT_FLOAT_EQ(camera->aspect(), 240.0f / 90.0f);
}

// The widget's fill origins reach the drawing as the widget names them.
TEST_F(SceneRender, RadialFillsStartAtTheWidgetsOrigin) {
    struct Case {
        ui::FillMethod method;
        int32_t origin;
        float amount;
        Vector2Int inside, outside;  // pixels of the bar (x 90..150, y 90..110)
    };
    const Case cases[] = {
        // From the right edge, a clockwise quarter turn covers the lower right.
        {ui::FillMethod::Radial360, 1, 0.25f, {140, 107}, {140, 93}},
        // From the left edge the same quarter covers the upper left.
        {ui::FillMethod::Radial360, 3, 0.25f, {100, 93}, {100, 107}},
        // Radial180 about the top edge's middle, clockwise from the right: the right half.
        {ui::FillMethod::Radial180, 2, 0.5f, {140, 100}, {100, 100}},
        // Radial90 about the top-right corner, half of it: the part along the right edge.
        {ui::FillMethod::Radial90, 2, 0.5f, {148, 108}, {92, 108}},
    };
    for (const Case& c : cases) {
        bar->fillMethod(c.method);
        bar->fillOrigin(c.origin);
        bar->fillClockwise(true);
        bar->fillAmount(c.amount);
        const Pixels px = RenderToPng();
        EXPECT_EQ(px.At(c.inside.x, c.inside.y), (Rgba8{0, 255, 0, 255}))
            << int(c.method) << "/" << c.origin;
        EXPECT_NE(px.At(c.outside.x, c.outside.y), (Rgba8{0, 255, 0, 255}))
            << int(c.method) << "/" << c.origin;
    }
}

TEST_F(SceneRender, FrameOverlayShowsOverTheFrameWhenToggled) {
    const Pixels plain = RenderToPng();
    EXPECT_GE(renderer->lastFrame().drawCalls, 5) << "shadow and colour passes, and the UI";
    EXPECT_GT(renderer->lastFrame().triangles, 0);
    renderer->ToggleOverlay();
    const Pixels shown = RenderToPng();
    // A dark panel with white text in the top-left corner.
    EXPECT_LT(Brightness(shown.At(6, 6)), Brightness(plain.At(6, 6)) - 40);
    int white = 0;
    for (int y = 4; y < 40; ++y)
        for (int x = 4; x < 120; ++x) white += Brightness(shown.At(x, y)) > 240 ? 1 : 0;
    EXPECT_GT(white, 20);
    renderer->ToggleOverlay();
    const Pixels hidden = RenderToPng();
    EXPECT_EQ(hidden.At(6, 6), plain.At(6, 6));
}

}  // namespace
}  // namespace render_test
