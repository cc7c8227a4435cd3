// Particle systems on the virtual clock and drawn as billboards; cameras that
// render into a texture target of their own size.
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "platform/render/gl/ParticleSystem.h"
#include "platform/render/gl/SceneGather.h"

namespace render_test {
namespace {

// Steps a headless 80 x 60 engine by fixed amounts and checks particle counts, motion and pixels
// against values worked out by hand. The first three tests read the particle system directly after
// stepping. The last two install a scene source that fills the frame's cameras, step once so that
// it is drawn, and then read pixels back. Settings go in before the first step, since that step
// already uses them.
class Particles : public HeadlessRender {
  protected:
    void SetUp() override { Open(80, 60); }
    ParticleSystem* MakeSystem() {
        SceneObject* o = engine->CreateObject("Sparks");
        auto* ps = o->AddComponent<ParticleSystem>();
        return ps;
    }
};

TEST_F(Particles, EmitAtTheirRateAndDieAfterTheirLifetime) {
    ParticleSystem* ps = MakeSystem();
    ps->emissionRate = 20;  // one per 0.05 s
    ps->lifetime = 0.5f;
    ASSERT_TRUE(ps->isPlaying()) << "plays on activation";
    // Five steps make 0.25 s, which at 20 per second is 5 particles, all still younger than 0.5 s.
    for (int i = 0; i < 5; ++i) engine->Step(0.05f);
    EXPECT_EQ(ps->particleCount(), 5);
    for (int i = 0; i < 20; ++i) engine->Step(0.05f);
    // Births and deaths balance at rate times lifetime: 20 * 0.5 = 10.
    EXPECT_EQ(ps->particleCount(), 10) << "0.5 s of particles are alive at a time";
    ps->Stop();
    // Eleven steps are 0.55 s, one step past the lifetime, so even the youngest particle has
    // expired.
    for (int i = 0; i < 11; ++i) engine->Step(0.05f);
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(Particles, OneShotEmitsForItsDurationThenStops) {
    ParticleSystem* ps = MakeSystem();
    ps->loop = false;
    ps->duration = 0.2f;
    ps->emissionRate = 50;
    ps->lifetime = 5;
    for (int i = 0; i < 20; ++i) engine->Step(0.05f);
    // 50 per second for 0.2 s gives 10. The 5 s lifetime outlasts the 1 s simulated, so the count
    // is everything ever emitted.
    EXPECT_EQ(ps->particleCount(), 10);
    EXPECT_FALSE(ps->isPlaying());
}

TEST_F(Particles, ScaledTimePausesThemAndGravityPullsThemDown) {
    ParticleSystem* ps = MakeSystem();
    ps->emissionRate = 0;
    ps->startSpeed = 0;
    ps->gravity = 10;
    ps->lifetime = 10;
    ps->Emit(1);
    engine->time().timeScale = 0;
    engine->Step(0.5f);
    EXPECT_FLOAT_EQ(ps->particles()[0].position.y, 0.0f);
    engine->time().timeScale = 1;
    engine->Step(0.1f);
    EXPECT_LT(ps->particles()[0].position.y, 0.0f);
    // With no start speed, gravity alone sets the velocity: -10 * 0.1 s = -1. The paused 0.5 s
    // must add nothing, or this would be -6.
    EXPECT_FLOAT_EQ(ps->particles()[0].velocity.y, -1.0f);
}

TEST_F(Particles, DrawnAsCameraFacingQuadsInTheirColour) {
    ParticleSystem* ps = MakeSystem();
    ps->emissionRate = 0;
    ps->startSpeed = 0;
    ps->lifetime = 100;
    // Equal start and end values keep size and colour independent of the particle's age.
    ps->startSize = ps->endSize = 1.0f;
    ps->startColor = ps->endColor = Color(1, 1, 0, 1);
    ps->texture = "";
    ps->Emit(1);
    ViewSetup view;
    // Seen along the x axis, a quad fixed in the xy plane would be edge-on and leave the centre
    // pixel black.
    view.view = glm::lookAt(Vector3(3, 0, 0), Vector3(0), Vector3(0, 1, 0));  // from the side
    view.projection = glm::perspective(glm::radians(60.0f), 80.0f / 60.0f, 0.1f, 20.0f);
    view.position = Vector3(3, 0, 0);
    view.background = Color(0, 0, 0, 1);
    renderer->sceneSource([&](Engine& e, ForwardRenderer& r, FrameScene& f) {
        f.cameras.push_back({view});
        GatherParticles(e, r, f.scene);
    });
    engine->Step(0.01f);
    const Pixels px = renderer->ReadFrame();
    // At distance 3 the view is about 3.46 units high, so the unit quad spans some 17 of 60
    // pixels: it covers the centre but not the corner at (2, 2).
    const Rgba8 centre = px.At(40, 30);
    EXPECT_GT(centre.r, 240);
    EXPECT_GT(centre.g, 240);
    EXPECT_LT(centre.b, 10);
    EXPECT_EQ(px.At(2, 2), (Rgba8{0, 0, 0, 255}));
    EXPECT_GE(renderer->lastFrame().drawCalls, 1);
}

TEST_F(Particles, CameraWithATextureTargetRendersAtTheTargetSize) {
    // Only the address matters: it names the target both when drawing and when reading back.
    static const int textureKey = 0;
    ViewSetup view;
    view.background = Color(0, 1, 0, 1);
    renderer->sceneSource([&](Engine&, ForwardRenderer&, FrameScene& f) {
        CameraView cam{view};
        cam.targetKey = &textureKey;
        cam.targetWidth = 33;
        cam.targetHeight = 17;
        cam.targetDepthBits = 16;
        f.cameras.push_back(cam);
    });
    engine->Step(0.01f);
    const Pixels px = renderer->ReadTarget(&textureKey);
    EXPECT_EQ(px.width, 33);
    EXPECT_EQ(px.height, 17);
    // The last column and row, showing that the clear reaches the target's far corner.
    EXPECT_EQ(px.At(32, 16), (Rgba8{0, 255, 0, 255}));
    EXPECT_NE(renderer->TargetTexture(&textureKey), 0u);
    // Nothing drew to the screen: it stays black instead of showing the target.
    EXPECT_EQ(renderer->ReadFrame().At(40, 30), (Rgba8{0, 0, 0, 255}));
}

}  // namespace
}  // namespace render_test
