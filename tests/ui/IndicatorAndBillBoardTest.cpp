// The indicator's placement (in view, off a side, behind the camera, padded
// edges) and the billboard's orientation, with a perspective main camera;
// targets are the world points of chosen viewport points.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/BillBoard.h"
#include "ui/Indicator.h"

using namespace platform;
using ZAROZURIV::UI::Indicators::Indicator;

namespace {

class WithCamera : public ::testing::Test {
  protected:
    void SetUp() override {
        // Placement is measured in pixels, so the screen size has to be known before any indicator
        // is positioned.
        InputSystem::Install(engine).SetScreenSize(1000, 800);
        SceneObject* eye = engine.CreateObject("Camera");
        eye->tag(Camera::kMainCameraTag);
        // The camera is off the origin and turned on two axes, so code that confused world axes
        // with view axes would miss the expected points.
        eye->position({3, 1, -10});
        eye->localEulerAngles({10, 30, 0});
        camera = eye->AddComponent<Camera>();
        // The indicator is never handed a camera, so the main camera tag must lead to this one. A
        // fatal failure in SetUp also keeps the test body from running.
        ASSERT_EQ(Camera::main(), camera);
    }

    Indicator* MakeIndicator() {
        auto dormant = std::make_unique<SceneObject>("Indicator");
        dormant->AddComponent<ui::RectTransform>();
        // Released into a plain pointer because the label is still needed after AddChild takes
        // ownership on the next line.
        auto* label = std::make_unique<SceneObject>("Label").release();
        dormant->AddChild(std::unique_ptr<SceneObject>(label));
        auto* indicator = dormant->AddComponent<Indicator>();
        // The label is wired by hand before placement, so the indicator is complete when it goes
        // live.
        indicator->infoText = label->AddComponent<ui::Text>();
        engine.Place(std::move(dormant));
        return indicator;
    }

    Engine engine;
    Camera* camera = nullptr;
};

struct PlacementCase {
    const char* name;
    // The x and y are fractions of the screen and z is the depth, negative behind the camera. The
    // screen value is the expected position in pixels after clamping.
    Vector3 viewport;
    Vector2 screen;
};

// WithCamera is already a Test, so the parameter comes from the interface class; deriving from
// TestWithParam would bring in a second Test base.
class IndicatorPlacement : public WithCamera,
                           public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(IndicatorPlacement, PinsTheLabelInsideThePaddedScreen) {
    const PlacementCase& c = GetParam();
    Indicator* indicator = MakeIndicator();
    // The viewport point is turned into a world point, which the indicator has to project back.
    // For BehindPositiveDominates, (0.3, 0.6) inverts to (0.7, 0.4), is pushed to (1, 0.4),
    // becomes (1000, 320) in pixels and is clamped to (900, 320).
    indicator->ShowIndicatorAtWorldPosition("Stable", camera->ViewportToWorldPoint(c.viewport));
    const Vector3 at = indicator->GetComponent<ui::RectTransform>()->position();
    EXPECT_NEAR(at.x, c.screen.x, 0.01f);
    EXPECT_NEAR(at.y, c.screen.y, 0.01f);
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
        // Inverted to (0.1, 0.05); x dominates, goes to the right edge, y is pinned.
        PlacementCase{"BehindLowRight", {0.9f, 0.95f, -2}, {900, 100}}),
    [](const auto& info) { return std::string(info.param.name); });

struct OpenIndicator : Indicator {
    using Indicator::Vector3FixEdge;
    using Indicator::Vector3Invert;
};

TEST(Indicator, FixEdgePushesADominantPositiveCoordinateOntoTheEdge) {
    const struct {
        // A coordinate equal to the larger magnitude of the two becomes 1, so ties push both,
        // including (0, 0). When the larger magnitude belongs to a negative coordinate, neither
        // changes. The z value passes through.
        Vector3 in, out;
    } cases[] = {{{0, 0, 0}, {1, 1, 0}},
                 {{0.7f, 0.4f, 0}, {1, 0.4f, 0}},
                 {{0.4f, -0.8f, 0}, {0.4f, -0.8f, 0}},
                 {{0.5f, 0.5f, 2}, {1, 1, 2}},
                 {{-0.3f, 0.2f, 0}, {-0.3f, 0.2f, 0}},
                 {{-0.2f, 0.3f, 0}, {-0.2f, 1, 0}}};
    OpenIndicator indicator;
    for (const auto& c : cases) {
        EXPECT_EQ(indicator.Vector3FixEdge(c.in), c.out) << c.in.x << "," << c.in.y;
    }
    const Vector3 inverted = indicator.Vector3Invert({0.3f, 0.6f, -5});
    EXPECT_FLOAT_EQ(inverted.x, 0.7f);
    EXPECT_FLOAT_EQ(inverted.y, 0.4f);
    // Inverting drops the depth, unlike the edge fix above, which keeps it.
    EXPECT_EQ(inverted.z, 0.0f);
}

TEST_F(WithCamera, IndicatorWithoutACameraOrRectangleStaysWhereItIs) {
    Indicator* indicator = MakeIndicator();
    auto* rect = indicator->GetComponent<ui::RectTransform>();
    rect->anchoredPosition({12, 34});
    // Removing the tag is enough to leave no main camera; the camera object itself stays active.
    camera->object().tag("Untagged");
    ASSERT_EQ(Camera::main(), nullptr);
    indicator->SetIndicatorPosition({0.5f, 0.5f, 1});
    EXPECT_EQ(rect->anchoredPosition(), Vector2(12, 34));

    // A bare indicator (no rectangle) only sets its text.
    camera->object().tag(Camera::kMainCameraTag);
    auto* bare = engine.CreateObject("Bare")->AddComponent<Indicator>();
    // Nothing is asserted afterwards: the test is that the call returns for an object that has no
    // rectangle to move.
    bare->ShowIndicatorAtWorldPosition("x", {0.5f, 0.5f, 1});
}

TEST_F(WithCamera, BillBoardFacesAlongTheCameraNotTowardsIt) {
    SceneObject* sign = engine.CreateObject("Sign");
    sign->position({5, 0, 5});
    sign->AddComponent<BillBoard>();
    // All are unit vectors, so they compare directly with forward(). The last two look straight
    // down and up, where the view is parallel to the world's up axis and a plain look rotation has
    // no defined sideways direction.
    const Vector3 looks[] = {{1, 0, 0}, {0, 0, -1}, {0.6f, 0, 0.8f}, {0, -1, 0}, {0, 1, 0}};
    for (const Vector3& look : looks) {
        camera->object().LookAt(camera->object().position() + look);
        // Confirms that the camera really took the direction, so a failure further down points to
        // the billboard.
        ASSERT_NEAR(glm::distance(camera->forward(), look), 0.0f, 1e-5f);
        // The billboard turns during a frame, so each new camera direction needs a step before the
        // sign is read.
        engine.Step(0.02f);
        const Vector3 f = sign->forward();
        EXPECT_NEAR(f.x, look.x, 1e-5f);
        EXPECT_NEAR(f.y, look.y, 1e-5f);
        EXPECT_NEAR(f.z, look.z, 1e-5f);
    }
    // Upright while the view is level.
    camera->object().LookAt(camera->object().position() + Vector3(1, 0, 0));
    engine.Step(0.02f);
    EXPECT_NEAR(sign->up().y, 1.0f, 1e-5f);

    const Quaternion before = sign->rotation();
    // With its only camera inactive the sign must keep its last rotation, which is why the
    // comparison is exact.
    camera->object().SetActive(false);
    engine.Step(0.02f);
    EXPECT_EQ(sign->rotation(), before);
}

}  // namespace
