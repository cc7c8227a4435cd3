// The indicator's placement (in view, off a side, behind the camera, padded
// edges) and the billboard's orientation, against a stand-in main camera
// whose viewport point of a world point is the point itself.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/render/CameraView.h"
#include "platform/scene/Engine.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/BillBoard.h"
#include "ui/Indicator.h"

using namespace platform;
using ZAROZURIV::UI::Indicators::Indicator;

namespace {

struct IdentityCamera : CameraView {
    Vector3 look{0, 0, 1};
    Vector3 forward() const override { return look; }
    Vector3 WorldToViewportPoint(const Vector3& world) const override { return world; }
    Vector3 ViewportToScreenPoint(const Vector3& v) const override {
        return {v.x * float(Screen::width()), v.y * float(Screen::height()), v.z};
    }
};

class WithCamera : public ::testing::Test {
  protected:
    void SetUp() override {
        InputSystem::Install(engine).SetScreenSize(1000, 800);
        CameraView::SetMain(&camera);
    }
    void TearDown() override { CameraView::SetMain(nullptr); }

    Indicator* MakeIndicator() {
        auto dormant = std::make_unique<SceneObject>("Indicator");
        dormant->AddComponent<ui::RectTransform>();
        auto* label = std::make_unique<SceneObject>("Label").release();
        dormant->AddChild(std::unique_ptr<SceneObject>(label));
        auto* indicator = dormant->AddComponent<Indicator>();
        indicator->infoText = label->AddComponent<ui::Text>();
        engine.Place(std::move(dormant));
        return indicator;
    }

    Engine engine;
    IdentityCamera camera;
};

struct PlacementCase {
    const char* name;
    Vector3 viewport;
    Vector2 screen;
};

class IndicatorPlacement : public WithCamera,
                           public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(IndicatorPlacement, PinsTheLabelInsideThePaddedScreen) {
    const PlacementCase& c = GetParam();
    Indicator* indicator = MakeIndicator();
    indicator->ShowIndicatorAtWorldPosition("Stable", c.viewport);
    const Vector3 at = indicator->GetComponent<ui::RectTransform>()->position();
    EXPECT_NEAR(at.x, c.screen.x, 1e-3f);
    EXPECT_NEAR(at.y, c.screen.y, 1e-3f);
    EXPECT_EQ(indicator->infoText->text(), "Stable");
}

// Screen 1000 x 800, padding 100: x within [100, 900], y within [100, 700].
INSTANTIATE_TEST_SUITE_P(
    Cases, IndicatorPlacement,
    ::testing::Values(
        PlacementCase{"InView", {0.5f, 0.25f, 3}, {500, 200}},
        PlacementCase{"InViewNearTheEdge", {0.95f, 0.05f, 3}, {900, 100}},
        PlacementCase{"AheadOffTheRight", {1.4f, 0.5f, 2}, {900, 400}},
        PlacementCase{"AheadOffTheLeft", {-0.5f, 0.5f, 2}, {100, 400}},
        // Inverted to (0.7, 0.4); 0.7 dominates and goes to the right edge.
        PlacementCase{"BehindPositiveDominates", {0.3f, 0.6f, -5}, {900, 320}},
        // Inverted to (0.4, -0.8); the negative one dominates and stays for the clamp.
        PlacementCase{"BehindNegativeDominates", {0.6f, 1.8f, -5}, {400, 100}},
        // Inverted to (0, 0): both coordinates are the highest and go to 1.
        PlacementCase{"BehindCorner", {1, 1, -1}, {900, 700}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WithCamera, IndicatorWithoutACameraOrRectangleStaysWhereItIs) {
    Indicator* indicator = MakeIndicator();
    auto* rect = indicator->GetComponent<ui::RectTransform>();
    rect->anchoredPosition({12, 34});
    CameraView::SetMain(nullptr);
    indicator->SetIndicatorPosition({0.5f, 0.5f, 1});
    EXPECT_EQ(rect->anchoredPosition(), Vector2(12, 34));

    // A bare indicator (no rectangle) only sets its text.
    CameraView::SetMain(&camera);
    auto* bare = engine.CreateObject("Bare")->AddComponent<Indicator>();
    bare->ShowIndicatorAtWorldPosition("x", {0.5f, 0.5f, 1});
}

TEST_F(WithCamera, BillBoardFacesAlongTheCameraNotTowardsIt) {
    SceneObject* sign = engine.CreateObject("Sign");
    sign->position({5, 0, 5});
    sign->AddComponent<BillBoard>();
    const Vector3 looks[] = {{1, 0, 0}, {0, 0, -1}, {0.6f, 0, 0.8f}, {0, -1, 0}, {0, 1, 0}};
    for (const Vector3& look : looks) {
        camera.look = look;
        engine.Step(0.02f);
        const Vector3 f = sign->forward();
        EXPECT_NEAR(f.x, look.x, 1e-5f);
        EXPECT_NEAR(f.y, look.y, 1e-5f);
        EXPECT_NEAR(f.z, look.z, 1e-5f);
    }
    // Upright while the view is level.
    camera.look = {1, 0, 0};
    engine.Step(0.02f);
    EXPECT_NEAR(sign->up().y, 1.0f, 1e-5f);

    const Quaternion before = sign->rotation();
    CameraView::SetMain(nullptr);
    engine.Step(0.02f);
    EXPECT_EQ(sign->rotation(), before);
}

}  // namespace
