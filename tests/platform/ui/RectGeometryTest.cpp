// Anchored rectangles on screen under a canvas, at several screen sizes and
// scale modes; rotation and scale; keeping the transform in step.
#include "platform/ui/UiFixture.h"

namespace platform::ui::testing {
namespace {

class RectGeometryTest : public UiFixture {
  protected:
    Canvas* canvas = nullptr;
    RectTransform *stretched = nullptr, *corner = nullptr, *bottom = nullptr, *leftHalf = nullptr;

    void SetUp() override {
        SceneObject* root = MakeCanvas();
        canvas = root->GetComponent<Canvas>();
        // Fills the canvas but for a 10-unit margin.
        stretched = engine.CreateObject("Stretched", root)->AddComponent<RectTransform>();
        stretched->anchorMin({0, 0});
        stretched->anchorMax({1, 1});
        stretched->sizeDelta({-20, -20});
        // 100 x 50, 10 units in from the top-right corner.
        corner = engine.CreateObject("Corner", root)->AddComponent<RectTransform>();
        corner->anchorMin({1, 1});
        corner->anchorMax({1, 1});
        corner->pivot({1, 1});
        corner->anchoredPosition({-10, -10});
        corner->sizeDelta({100, 50});
        // 200 x 40, centred, 20 units above the bottom edge.
        bottom = engine.CreateObject("Bottom", root)->AddComponent<RectTransform>();
        bottom->anchorMin({0.5f, 0});
        bottom->anchorMax({0.5f, 0});
        bottom->pivot({0.5f, 0});
        bottom->anchoredPosition({0, 20});
        bottom->sizeDelta({200, 40});
        // The left half of the corner box.
        leftHalf =
            engine.CreateObject("LeftHalf", corner->sceneObject())->AddComponent<RectTransform>();
        leftHalf->anchorMin({0, 0});
        leftHalf->anchorMax({0.5f, 1});
        leftHalf->sizeDelta({0, 0});
    }
};

struct ScreenCase {
    const char* name;
    CanvasScaleMode mode;
    float match;
    Vector2 screen;
    Rect stretched, corner, bottom, leftHalf;
};

TEST_F(RectGeometryTest, AnchoredRectanglesFollowTheScreenSizeAndScaleMode) {
    const ScreenCase cases[] = {
        {"reference size",
         CanvasScaleMode::ScaleWithScreenSize,
         0,
         {800, 600},
         {10, 10, 780, 580},
         {690, 540, 100, 50},
         {300, 20, 200, 40},
         {690, 540, 50, 50}},
        {"double size",
         CanvasScaleMode::ScaleWithScreenSize,
         0,
         {1600, 1200},
         {20, 20, 1560, 1160},
         {1380, 1080, 200, 100},
         {600, 40, 400, 80},
         {1380, 1080, 100, 100}},
        {"wide screen, match width (x2.4)",
         CanvasScaleMode::ScaleWithScreenSize,
         0,
         {1920, 1080},
         {24, 24, 1872, 1032},
         {1656, 936, 240, 120},
         {720, 48, 480, 96},
         {1656, 936, 120, 120}},
        {"wide screen, match height (x1.8)",
         CanvasScaleMode::ScaleWithScreenSize,
         1,
         {1920, 1080},
         {18, 18, 1884, 1044},
         {1722, 972, 180, 90},
         {780, 36, 360, 72},
         {1722, 972, 90, 90}},
        {"constant pixel size",
         CanvasScaleMode::ConstantPixelSize,
         0,
         {1920, 1080},
         {10, 10, 1900, 1060},
         {1810, 1020, 100, 50},
         {860, 20, 200, 40},
         {1810, 1020, 50, 50}},
    };
    canvas->referenceResolution = {800, 600};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        canvas->uiScaleMode = c.mode;
        canvas->matchWidthOrHeight = c.match;
        ExpectRectNear(stretched->GetScreenRect(c.screen), c.stretched);
        ExpectRectNear(corner->GetScreenRect(c.screen), c.corner);
        ExpectRectNear(bottom->GetScreenRect(c.screen), c.bottom);
        ExpectRectNear(leftHalf->GetScreenRect(c.screen), c.leftHalf);
    }
}

TEST_F(RectGeometryTest, MatchingHalfWayBlendsTheTwoRatiosGeometrically) {
    canvas->uiScaleMode = CanvasScaleMode::ScaleWithScreenSize;
    canvas->matchWidthOrHeight = 0.5f;
    // sqrt(2.4 x 1.8): neither the width's nor the height's ratio.
    EXPECT_NEAR(canvas->ScaleFactorFor({1920, 1080}), std::sqrt(2.4f * 1.8f), 1e-4f);
    canvas->matchWidthOrHeight = 7;  // out of range counts as 1
    EXPECT_NEAR(canvas->ScaleFactorFor({1920, 1080}), 1.8f, 1e-5f);
}

TEST_F(RectGeometryTest, CurrentScreenQueriesFollowTheInputSystemsScreenSize) {
    canvas->uiScaleMode = CanvasScaleMode::ScaleWithScreenSize;
    ExpectRectNear(corner->screenRect(), {690, 540, 100, 50});
    input.scripted().Resize(1600, 1200);
    Step();
    ExpectRectNear(corner->screenRect(), {1380, 1080, 200, 100});
    EXPECT_EQ(Screen::width(), 1600);
    // The rectangle in canvas units does not change with the screen.
    ExpectRectNear(corner->rect(), {-100, -50, 100, 50});
}

TEST_F(RectGeometryTest, LocalRotationAndScaleTurnTheRectangleAboutItsPivot) {
    // Pivot of `bottom` is its bottom centre, at (400, 20) on screen.
    bottom->sceneObject()->localEulerAngles({0, 0, 90});
    ExpectRectNear(bottom->GetScreenRect({800, 600}), {360, -80, 40, 200});
    EXPECT_TRUE(bottom->ContainsScreenPoint({380, 80}, {800, 600}));
    EXPECT_FALSE(bottom->ContainsScreenPoint({480, 30}, {800, 600})) << "outside once turned";

    bottom->sceneObject()->localRotation(IdentityRotation());
    bottom->sceneObject()->localScale({2, 1, 1});
    ExpectRectNear(bottom->GetScreenRect({800, 600}), {200, 20, 400, 40});
    // A child of a scaled parent is scaled with it.
    corner->sceneObject()->localScale({0.5f, 0.5f, 1});
    ExpectRectNear(leftHalf->GetScreenRect({800, 600}), {740, 565, 25, 25});
}

TEST_F(RectGeometryTest, PositionIsThePivotOnScreenAndWritingItMovesTheAnchoredPosition) {
    EXPECT_NEAR(corner->position().x, 790, 1e-3f);
    EXPECT_NEAR(corner->position().y, 590, 1e-3f);
    corner->position({400, 300, 0});
    // The anchor reference is the canvas's top-right corner, (800, 600) on screen.
    EXPECT_NEAR(corner->anchoredPosition().x, -400, 1e-3f);
    EXPECT_NEAR(corner->anchoredPosition().y, -300, 1e-3f);
    ExpectRectNear(corner->screenRect(), {300, 250, 100, 50});
}

TEST_F(RectGeometryTest, TheTransformStaysInStepWithTheRectangleBothWays) {
    Step();
    // The UI system wrote the derived position into the scene object.
    EXPECT_NEAR(corner->sceneObject()->position().x, 790, 1e-3f);
    EXPECT_NEAR(corner->sceneObject()->position().y, 590, 1e-3f);
    // A move through the scene object is taken over by the rectangle...
    corner->sceneObject()->position({700, 500, 0});
    EXPECT_NEAR(corner->anchoredPosition().x, -100, 1e-3f);
    EXPECT_NEAR(corner->anchoredPosition().y, -100, 1e-3f);
    // ...and survives the next frame's sync, also after the screen changes.
    input.SetScreenSize(1000, 700);
    Step();
    EXPECT_NEAR(corner->sceneObject()->position().x, 900, 1e-3f);
    EXPECT_NEAR(corner->sceneObject()->position().y, 600, 1e-3f);
}

TEST_F(RectGeometryTest, SizeWithCurrentAnchorsKeepsAStretchedElementStretched) {
    stretched->SetSizeWithCurrentAnchors(0, 500);
    EXPECT_NEAR(stretched->sizeDelta().x, -300, 1e-3f);
    ExpectRectNear(stretched->GetScreenRect({800, 600}), {150, 10, 500, 580});
    // The size delta is what stays: a wider parent gives a wider element.
    ExpectRectNear(stretched->GetScreenRect({1000, 600}), {150, 10, 700, 580});
}

}  // namespace
}  // namespace platform::ui::testing
