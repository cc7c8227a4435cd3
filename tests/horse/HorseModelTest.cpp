// The shipped horse prefab on its skinned models: each breed shows its own
// model on the one skeleton, the gait bends the mesh through the bones, and
// the tack rides on every breed's back.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "horse/Horse.h"
#include "platform/animation/HorseGait.h"
#include "platform/content/ContentLoader.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/scene/Engine.h"
#include "support/Prefs.h"

using namespace platform;

namespace {

class ShippedHorseModel : public ::testing::Test {
  protected:
    void SetUp() override {
        auto& loader = ContentLoader::Install(engine, HORSE_SOURCE_DIR "/content");
        std::vector<ContentError> errors;
        ASSERT_TRUE(loader.InstallSceneList(errors)) << FormatErrors(errors);
        std::string error;
        ASSERT_TRUE(engine.scenes().LoadSceneNow(engine.scenes().IndexOf("MainMenu"),
                                                 LoadSceneMode::Single, &error))
            << error;
        engine.Step(1.0f / 60);
        horse = engine.FindFirst<Game::Horse>();
        ASSERT_TRUE(horse);
        skin = horse->sceneObject()->GetComponentInChildren<SkinnedMeshRenderer>();
        gait = horse->GetComponent<HorseGait>();
        ASSERT_TRUE(skin && gait);
    }

    // The mesh as posed now, in the renderer's space.
    std::vector<Vector3> Posed() const {
        std::vector<Matrix4> palette;
        Vector3 lo, hi;
        skin->Pose(palette, lo, hi);
        const Mesh& mesh = *skin->skinnedModel()->levels[0];
        std::vector<Vector3> out(mesh.vertices.size());
        for (size_t v = 0; v < out.size(); ++v) out[v] = SkinnedModel::SkinVertex(mesh, v, palette);
        return out;
    }

    // The vertex lowest on the front-left leg at rest (its hoof).
    size_t FrontLeftHoof() const {
        const Mesh& mesh = *skin->skinnedModel()->levels[0];
        size_t best = 0;
        for (size_t v = 0; v < mesh.vertices.size(); ++v) {
            const Vector3& p = mesh.vertices[v];
            if (p.x > 0 && p.z < 0 && p.y < mesh.vertices[best].y) best = v;
        }
        return best;
    }

    testing_support::ScopedMemoryPrefs prefs;
    Engine engine;
    Game::Horse* horse = nullptr;
    SkinnedMeshRenderer* skin = nullptr;
    HorseGait* gait = nullptr;
};

// Previewing each horse of the roster shows its breed's model with the
// skeleton at that model's rest, and the breeds stand at their own heights.
TEST_F(ShippedHorseModel, EachBreedShowsItsModelOnTheSharedSkeleton) {
    std::vector<std::pair<std::string, float>> withers;
    for (int32_t i = 0; i < int32_t(horse->horses.size()); ++i) {
        horse->PreviewHorseDataIndex(i);
        Game::HorseDataSO* record = horse->horses[size_t(i)].get();
        ASSERT_TRUE(record);
        EXPECT_EQ(skin->model(), record->model);
        auto model = skin->skinnedModel();
        ASSERT_TRUE(model) << record->model;
        for (size_t b = 0; b < model->bones.size(); ++b) {
            SceneObject* bone = skin->BoneObject(b);
            ASSERT_TRUE(bone) << model->bones[b].name << " is in the prefab";
            EXPECT_LT(glm::distance(bone->localPosition(), model->bones[b].position), 1e-5f)
                << record->name() << " " << model->bones[b].name;
        }
        float top = 0;
        for (const Vector3& p : Posed())
            if (std::abs(p.x) < 0.3f) top = std::max(top, p.y);
        withers.emplace_back(record->name(), top);
    }
    auto height = [&](const std::string& name) {
        for (auto& [n, h] : withers)
            if (n == name) return h;
        ADD_FAILURE() << name << " is not in the roster";
        return 0.0f;
    };
    EXPECT_LT(height("Pebble"), 0.7f * height("Storm")) << "the pony is small";
    EXPECT_LT(height("Willow"), height("Thunder"));
    EXPECT_LT(height("Thunder"), height("Storm"));
}

// Walking, the front-left hoof swings back and forth under the body while
// the back stays put: the gait moves the bones and the bones move the mesh.
TEST_F(ShippedHorseModel, TheGaitBendsTheMeshThroughTheBones) {
    const size_t hoof = FrontLeftHoof();
    const Vector3 rest = Posed()[hoof];
    float forward = -1e9f, back = 1e9f, lifted = 0;
    SceneObject* root = horse->sceneObject();
    // The model faces the root's +z (its Model child turns it): walk that way.
    const Vector3 heading = root->TransformDirection(Vector3(0, 0, 1));
    for (int i = 0; i < 300; ++i) {
        root->position(root->position() + heading * (1.2f / 60));
        engine.Step(1.0f / 60);
        if (i < 90) continue;
        ASSERT_EQ(gait->gait(), HorseGaitKind::Walk);
        const Vector3 p = Posed()[hoof];
        forward = std::max(forward, p.x - rest.x);
        back = std::min(back, p.x - rest.x);
        lifted = std::max(lifted, p.y - rest.y);
    }
    EXPECT_GT(forward, 0.08f) << "the hoof reaches forward";
    EXPECT_LT(back, -0.08f) << "and is carried back";
    EXPECT_GT(lifted, 0.04f) << "and lifts off the ground between";
}

// On every breed the saddle cloth lies on the back: no gap, not sunk.
TEST_F(ShippedHorseModel, TheSaddleClothLiesOnEveryBreedsBack) {
    SceneObject* cloth = horse->sceneObject()->Find("Model/Tack/SaddleCloth");
    ASSERT_TRUE(cloth);
    for (int32_t i = 0; i < int32_t(horse->horses.size()); ++i) {
        horse->PreviewHorseDataIndex(i);
        engine.Step(1.0f / 60);
        const std::string name = horse->horses[size_t(i)]->name();
        float back = 0;
        for (const Vector3& p : Posed())
            if (std::abs(p.x) < 0.08f && std::abs(p.z) < 0.05f) back = std::max(back, p.y);
        const Vector3 at = skin->sceneObject()->InverseTransformPoint(cloth->position());
        EXPECT_NEAR(at.y, back, 0.05f) << name;
    }
}

}  // namespace
