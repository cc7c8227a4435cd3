// Camera conversions between world, viewport and screen points, screen rays,
// the main-camera lookup, and the matrices the renderer draws with.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/input/InputSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderTexture.h"
#include "platform/scene/Engine.h"
#include "support/Near.h"

using namespace platform;

namespace {

// This file's tolerance, looser than the shared default.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-3f) {
    testing_support::ExpectNear(actual, expected, tolerance);
}

// 800 x 600 pixels and a 60 degree vertical field of view: at depth 10 the
// view is 2 * 10 * tan(30) = 11.547 high and 15.396 wide.
constexpr float kHalfHeightAt10 = 5.7735f;
constexpr float kHalfWidthAt10 = 7.6980f;

class CameraTest : public ::testing::Test {
  protected:
    void SetUp() override { InputSystem::Install(engine).SetScreenSize(800, 600); }

    Camera* MakeCamera(const Vector3& position, const Vector3& euler) {
        SceneObject* o = engine.CreateObject("Cam");
        o->position(position);
        o->eulerAngles(euler);
        return o->AddComponent<Camera>();
    }

    Engine engine;
};

TEST_F(CameraTest, WorldToViewportInFrontBesideAndBehind) {
    struct Pose {
        Vector3 position, euler;
    };
    // Points given in the camera's own frame: right, up, forward.
    struct Case {
        const char* what;
        Vector3 local;
        Vector3 viewport;
    };
    const Pose poses[] = {
        {{0, 0, 0}, {0, 0, 0}}, {{1, 2, 3}, {0, 90, 0}}, {{-4, 1, 7}, {30, 200, 10}}};
    const Case cases[] = {
        {"ahead", {0, 0, 10}, {0.5f, 0.5f, 10}},
        {"up and right", {kHalfWidthAt10 / 2, kHalfHeightAt10 / 2, 10}, {0.75f, 0.75f, 10}},
        {"right edge", {kHalfWidthAt10, 0, 10}, {1, 0.5f, 10}},
        {"off to the left", {-2 * kHalfWidthAt10, 0, 10}, {-0.5f, 0.5f, 10}},
        {"below the view", {0, -3 * kHalfHeightAt10, 10}, {0.5f, -1, 10}},
        {"behind", {0, 0, -10}, {0.5f, 0.5f, -10}},
        // Behind the camera the perspective divide mirrors x and y.
        {"behind, up and right",
         {kHalfWidthAt10 / 2, kHalfHeightAt10 / 2, -10},
         {0.25f, 0.25f, -10}},
    };
    for (const Pose& pose : poses) {
        Camera* cam = MakeCamera(pose.position, pose.euler);
        const SceneObject& o = cam->object();
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            const Vector3 world =
                o.position() + o.right() * c.local.x + o.up() * c.local.y + o.forward() * c.local.z;
            const Vector3 v = cam->WorldToViewportPoint(world);
            ExpectNear(v, c.viewport);
            if (c.local.z > 0) ExpectNear(cam->ViewportToWorldPoint(v), world);
        }
        engine.DestroyNow(&cam->object());
    }
}

TEST_F(CameraTest, ViewportToScreenUsesTheRectAndTheTarget) {
    Camera* cam = MakeCamera({0, 0, 0}, {0, 0, 0});
    ExpectNear(cam->ViewportToScreenPoint({0.75f, 0.75f, 10}), {600, 450, 10});
    ExpectNear(cam->WorldToScreenPoint({kHalfWidthAt10 / 2, kHalfHeightAt10 / 2, 10}),
               {600, 450, 10});

    // A camera on the right half of the screen: its viewport spans only that half.
    cam->rect = {0.5f, 0, 0.5f, 1};
    ExpectNear(cam->ViewportToScreenPoint({0, 0, 3}), {400, 0, 3});
    ExpectNear(cam->ViewportToScreenPoint({1, 1, 3}), {800, 600, 3});
    ExpectNear(cam->ScreenToViewportPoint({600, 150, 3}), {0.5f, 0.25f, 3});
    EXPECT_FLOAT_EQ(cam->aspect(), 400.0f / 600.0f);

    // A rect reaching past the target is clipped to it.
    cam->rect = {0.5f, 0.5f, 1, 1};
    EXPECT_EQ(cam->pixelWidth(), 400);
    EXPECT_EQ(cam->pixelHeight(), 300);

    // With a target texture the texture's pixels count, not the screen's.
    cam->rect = {0, 0, 1, 1};
    cam->targetTexture(RenderTexture::GetTemporary(256, 128, 16));
    ExpectNear(cam->ViewportToScreenPoint({0.5f, 0.5f, 1}), {128, 64, 1});
    EXPECT_FLOAT_EQ(cam->aspect(), 2.0f);
}

TEST_F(CameraTest, ScreenRaysStartOnTheNearPlaneAndPassThroughThePoint) {
    for (bool ortho : {false, true}) {
        SCOPED_TRACE(ortho ? "orthographic" : "perspective");
        Camera* cam = MakeCamera({2, 3, -5}, {20, 45, 0});
        cam->orthographic = ortho;
        const SceneObject& o = cam->object();

        const Ray centre = cam->ScreenPointToRay({400, 300, 0});
        ExpectNear(centre.direction, o.forward(), 1e-4f);
        ExpectNear(centre.origin, o.position() + o.forward() * cam->nearClipPlane, 1e-4f);

        // A ray through a screen point reaches the world point shown there.
        const Vector3 screen(610, 120, 25);
        const Vector3 target = cam->ScreenToWorldPoint(screen);
        const Ray ray = cam->ScreenPointToRay(screen);
        EXPECT_NEAR(glm::length(ray.direction), 1, 1e-5f);
        const float along = glm::dot(target - ray.origin, ray.direction);
        ExpectNear(ray.GetPoint(along), target, 1e-3f);
        if (ortho) ExpectNear(ray.direction, o.forward(), 1e-4f);
        ExpectNear(cam->WorldToScreenPoint(target), screen, 1e-2f);
        engine.DestroyNow(&cam->object());
    }
}

TEST_F(CameraTest, MatricesMapTheNearAndFarPlanesToClipDepth) {
    Camera* cam = MakeCamera({5, 0, 0}, {0, -90, 0});  // looking along -x
    const Matrix4 vp = cam->projectionMatrix() * cam->worldToCameraMatrix();
    auto ndc = [&](const Vector3& p) {
        const Vector4 c = vp * Vector4(p, 1);
        return Vector3(c) / c.w;
    };
    ExpectNear(ndc({5 - cam->nearClipPlane, 0, 0}), {0, 0, -1});
    ExpectNear(ndc({5 - cam->farClipPlane, 0, 0}), {0, 0, 1}, 1e-2f);
    // The camera's right is the right of the picture.
    EXPECT_GT(ndc(Vector3(5 - 10, 0, 0) + cam->object().right()).x, 0);
}

TEST_F(CameraTest, MainCameraIsTheFirstEnabledTaggedCameraOnAnActiveObject) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* untagged = MakeCamera({0, 0, 0}, {0, 0, 0});
    Camera* disabled = MakeCamera({0, 0, 0}, {0, 0, 0});
    disabled->object().tag(Camera::kMainCameraTag);
    disabled->enabled(false);
    Camera* hidden = MakeCamera({0, 0, 0}, {0, 0, 0});
    hidden->object().tag(Camera::kMainCameraTag);
    hidden->object().SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);

    Camera* main = MakeCamera({0, 0, 0}, {0, 0, 0});
    main->object().tag(Camera::kMainCameraTag);
    EXPECT_EQ(Camera::main(), main);

    untagged->depth = 5;
    main->depth = -1;
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{main, untagged}));

    engine.DestroyNow(&main->object());
    EXPECT_EQ(Camera::main(), nullptr);
}

}  // namespace
