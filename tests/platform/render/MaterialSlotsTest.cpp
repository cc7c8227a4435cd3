// Material slots of a MeshRenderer, the quality and shadow settings, and the
// pool of temporary render textures.
#include <gtest/gtest.h>

#include "platform/content/DataAsset.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderTexture.h"
#include "platform/scene/Engine.h"

using namespace platform;

namespace {

class MaterialSlots : public ::testing::Test {
  protected:
    Material* MakeMaterial(const std::string& name) {
        auto m = std::make_unique<Material>();
        m->name(name);
        return engine.assets().Add("materials/" + name, std::move(m));
    }
    static std::vector<std::string> Names(const std::vector<Ref<Material>>& slots) {
        std::vector<std::string> out;
        for (auto& s : slots) out.push_back(s ? s->name() : "-");
        return out;
    }

    Engine engine;
};

TEST_F(MaterialSlots, ListIsACopyUntilWrittenBackWhole) {
    Material *skin = MakeMaterial("skin"), *hair = MakeMaterial("hair"),
             *eyes = MakeMaterial("eyes");
    Material* spotted = MakeMaterial("spotted");
    MeshRenderer* r = engine.CreateObject("Horse")->AddComponent<MeshRenderer>();
    r->materials({skin, hair, eyes});

    // Changing the copy leaves the renderer alone.
    auto slots = r->materials();
    slots[0] = spotted;
    slots.push_back(spotted);
    EXPECT_EQ(Names(r->materials()), (std::vector<std::string>{"skin", "hair", "eyes"}));

    // Replacing listed slots and writing the list back changes exactly those.
    slots = r->materials();
    for (int32_t index : {0, 2}) slots[size_t(index)] = spotted;
    r->materials(slots);
    EXPECT_EQ(Names(r->materials()), (std::vector<std::string>{"spotted", "hair", "spotted"}));
    EXPECT_EQ(r->material(), spotted);

    // The slots share the asset: a change to it shows in every slot.
    spotted->color = Color(1, 0, 0);
    EXPECT_EQ(r->materials()[2]->color, Color(1, 0, 0));

    // A slot whose material is gone reads as empty.
    engine.assets().Unload("materials/hair");
    EXPECT_EQ(Names(r->materials()), (std::vector<std::string>{"spotted", "-", "spotted"}));
}

TEST_F(MaterialSlots, SubMeshesUseTheirSlotOrTheLastOne) {
    Material *a = MakeMaterial("a"), *b = MakeMaterial("b");
    MeshRenderer* r = engine.CreateObject("R")->AddComponent<MeshRenderer>();
    EXPECT_EQ(r->MaterialForSubMesh(0), nullptr);
    r->material(a);  // fills the first slot of an empty list
    r->materials({a, b});
    EXPECT_EQ(r->MaterialForSubMesh(0), a);
    EXPECT_EQ(r->MaterialForSubMesh(1), b);
    EXPECT_EQ(r->MaterialForSubMesh(4), b);
    r->material(b);
    EXPECT_EQ(Names(r->materials()), (std::vector<std::string>{"b", "b"}));
}

TEST_F(MaterialSlots, CloneIsIndependent) {
    Material* base = MakeMaterial("bay");
    base->texture = "horses/bay.png";
    auto copy = base->Clone();
    copy->color = Color(0, 0, 1);
    EXPECT_EQ(copy->texture, "horses/bay.png");
    EXPECT_EQ(base->color, Color::White());
    EXPECT_EQ(copy->name(), "bay (Instance)");
}

TEST(RenderSettings, QualityLevelsAreClampedAndBelongToTheEngine) {
    {
        Engine engine;
        EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);
        EXPECT_TRUE(QualitySettings::shadowsEnabled());
        EXPECT_EQ(QualitySettings::names(), (std::vector<std::string>{"Low", "Medium", "High"}));
        const struct { int32_t asked, got; } cases[] = {{0, 0}, {1, 1}, {2, 2}, {7, 2}, {-1, 0}};
        for (auto c : cases) {
            QualitySettings::SetQualityLevel(c.asked);
            EXPECT_EQ(QualitySettings::GetQualityLevel(), c.got) << c.asked;
            EXPECT_EQ(QualitySettings::current().name,
                      QualitySettings::levels()[size_t(c.got)].name);
        }
        QualitySettings::shadows(ShadowQuality::Disable);
        EXPECT_FALSE(QualitySettings::shadowsEnabled());
        RenderSettings::ambientLight(Color(1, 0, 0));
    }
    Engine fresh;
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);
    EXPECT_EQ(QualitySettings::shadows(), ShadowQuality::All);
    EXPECT_EQ(RenderSettings::ambientLight(), RenderSettings::kDefaultAmbient);
}

// The command line's level holds while the settings apply the stored one
// again at each scene load, and hands back to them when released.
TEST(RenderSettings, AForcedLevelWinsOverTheSettingsUntilReleased) {
    Engine engine;
    QualitySettings::SetQualityLevel(2);
    QualitySettings::ForceQualityLevel(0);
    QualitySettings::SetQualityLevel(1);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
    EXPECT_EQ(QualitySettings::current().name, "Low");
    QualitySettings::ForceQualityLevel(9);  // clamped like any level
    EXPECT_EQ(QualitySettings::current().name, "High");
    QualitySettings::ForceQualityLevel(-1);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 1);
}

TEST(RenderTextures, TemporariesAreReusedOnlyWhenReleasedAndMatching) {
    Ref<RenderTexture> kept;
    {
        Engine engine;
        RenderTexture* a = RenderTexture::GetTemporary(320, 200, 16);
        RenderTexture* b = RenderTexture::GetTemporary(320, 200, 16);
        EXPECT_NE(a, b);  // a is still in use
        EXPECT_EQ(a->width(), 320);
        EXPECT_EQ(a->height(), 200);
        EXPECT_EQ(a->depth(), 16);
        EXPECT_TRUE(a->isTemporary() && a->inUse());

        RenderTexture::ReleaseTemporary(a);
        EXPECT_FALSE(a->inUse());
        EXPECT_EQ(RenderTexture::GetTemporary(320, 200, 16), a);
        EXPECT_NE(RenderTexture::GetTemporary(320, 200, 24), b);  // other depth: a new one
        RenderTexture::ReleaseTemporary(b);
        EXPECT_NE(RenderTexture::GetTemporary(200, 320, 16), b);  // other size: a new one
        EXPECT_EQ(RenderTexture::Temporaries().size(), 4u);

        // Without a renderer the picture reads back cleared, at full size.
        const PixelImage image = b->ReadPixels();
        EXPECT_EQ(image.width, 320);
        EXPECT_EQ(image.rgba.size(), size_t(320 * 200 * 4));
        kept = b;
    }
    EXPECT_FALSE(kept);  // the pool went with its engine
}

}  // namespace
