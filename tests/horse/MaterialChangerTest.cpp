// MaterialChanger: one material into the listed slots of every listed renderer,
// each renderer's slot list copied and written back whole.
#include <gtest/gtest.h>

#include "horse/HorseDataSO.h"
#include "horse/MaterialChanger.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"
#include "platform/scene/Engine.h"
#include "support/Prefs.h"

using namespace platform;
using ZAROZURIV::Utils::MaterialChanger;
using ZAROZURIV::Utils::MaterialRef;

namespace {

struct Material : DataAsset {
    explicit Material(std::string n) { name(std::move(n)); }
};

// A renderer that keeps its slots and counts whole-list writes.
struct SlotRenderer : Component, ZAROZURIV::Utils::MaterialSlots {
    // Public, so a test can fill the slots directly without adding to the write count.
    std::vector<MaterialRef> slots;
    int writes = 0;
    // Returns a copy: changing the result does nothing to the renderer until the whole list goes
    // back through SetMaterials.
    std::vector<MaterialRef> GetMaterials() const override { return slots; }
    void SetMaterials(std::vector<MaterialRef> m) override {
        slots = std::move(m);
        ++writes;
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        // An empty slot is listed as "-", so it keeps its position in the comparison.
        for (auto& s : slots) out.push_back(s ? s->name() : "-");
        return out;
    }
};

class MaterialChanging : public ::testing::Test {
  protected:
    // Declared before the engine so that the materials outlive the renderers that point at them.
    Material body{"body"}, mane{"mane"}, spotted{"spotted"};
    Engine engine;
    SceneObject* horse = engine.CreateObject("Horse");
    MaterialChanger* changer = horse->AddComponent<MaterialChanger>();

    // Creates a renderer on a child of the horse and appends it to the changer's list. The
    // object's name is the one that appears in the changer's warnings.
    SlotRenderer* Renderer(const std::string& name, std::vector<MaterialRef> slots) {
        auto* r = engine.CreateObject(name, horse)->AddComponent<SlotRenderer>();
        r->slots = std::move(slots);
        changer->renderers.push_back(Ref<Component>(r));
        return r;
    }
};

TEST_F(MaterialChanging, PutsTheMaterialIntoTheListedSlotsOfEveryRenderer) {
    SlotRenderer* lod0 = Renderer("LOD0", {&body, &mane, &body});
    SlotRenderer* lod1 = Renderer("LOD1", {&body, &mane, &mane, &body});
    // Slots are chosen by position, not by the material they hold: LOD1 keeps "body" in slot 3,
    // though the same material is replaced in slot 0.
    changer->indexes = {0, 2};
    changer->ChangeMaterial(&spotted);
    EXPECT_EQ(lod0->Names(), (std::vector<std::string>{"spotted", "mane", "spotted"}));
    EXPECT_EQ(lod1->Names(), (std::vector<std::string>{"spotted", "mane", "spotted", "body"}));
    // Two slots changed but the list was written once, so the changes are collected in the copy
    // before it is written back.
    EXPECT_EQ(lod0->writes, 1);
    EXPECT_EQ(lod1->writes, 1);

    changer->indexes.clear();  // the default: every renderer is written back unchanged
    changer->ChangeMaterial(&mane);
    EXPECT_EQ(lod0->Names(), (std::vector<std::string>{"spotted", "mane", "spotted"}));
    EXPECT_EQ(lod0->writes, 2);
}

TEST_F(MaterialChanging, WithoutAnArgumentUsesNewMaterial) {
    SlotRenderer* r = Renderer("Body", {&body, &mane});
    changer->indexes = {1};
    changer->newMaterial = &spotted;
    changer->ChangeMaterial();
    EXPECT_EQ(r->Names(), (std::vector<std::string>{"body", "spotted"}));
}

TEST_F(MaterialChanging, IsCalledByNameFromContentWithOrWithoutAMaterial) {
    SlotRenderer* r = Renderer("Body", {&body});
    changer->indexes = {0};
    changer->newMaterial = &mane;
    const TypeInfo* type = TypeRegistry::Find("ZAROZURIV::Utils::MaterialChanger");
    ASSERT_TRUE(type);
    // Two operations share this name, and the argument selects between them: a material value
    // finds the one that takes it, ValueKind::None the one that uses newMaterial.
    const OperationInfo* withMaterial = type->FindOperation("ChangeMaterial", Value(&spotted));
    ASSERT_TRUE(withMaterial);
    withMaterial->invoke(*changer, Value(&spotted));
    EXPECT_EQ(r->Names(), (std::vector<std::string>{"spotted"}));
    const OperationInfo* plain = type->FindOperation("ChangeMaterial", ValueKind::None);
    ASSERT_TRUE(plain);
    plain->invoke(*changer, Value());
    EXPECT_EQ(r->Names(), (std::vector<std::string>{"mane"}));
    for (const char* field : {"newMaterial", "renderers", "indexes"})
        EXPECT_TRUE(type->FindField(field));
}

TEST_F(MaterialChanging, SkipsGoneRenderersAndReportsSlotsThatDoNotExist) {
    SlotRenderer* gone = Renderer("Gone", {&body});
    SlotRenderer* small = Renderer("Small", {&body});
    SlotRenderer* big = Renderer("Big", {&body, &body, &body});
    // Destroyed at once, while the changer's list still holds its reference; the call below must
    // pass over that entry and reach the other two.
    engine.DestroyNow(gone->sceneObject());
    // The valid slot 0 comes last, so Small only changes if the loop carries on after rejecting 2
    // and -1. Big has three slots, so 2 is valid there.
    changer->indexes = {2, -1, 0};
    // Must exist before the call in order to record its warnings.
    LogCapture log;
    changer->ChangeMaterial(&spotted);
    EXPECT_EQ(small->Names(), (std::vector<std::string>{"spotted"}));
    EXPECT_EQ(big->Names(), (std::vector<std::string>{"spotted", "body", "spotted"}));
    EXPECT_EQ(log.Count(LogLevel::Warning), 3u);  // 2 and -1 on Small, -1 on Big
    EXPECT_TRUE(log.Contains("slot 2 is not a material slot of Small"));
}

TEST_F(MaterialChanging, AppliesAHorseRecordsLooks) {
    testing_support::ScopedMemoryPrefs prefs;
    SlotRenderer* model = Renderer("Model", {&body, &body, &mane});
    MaterialChanger* hairChanger = horse->AddComponent<MaterialChanger>();
    // Both changers write to the same renderer. The second starts from the list the first wrote
    // back, so the hair in slot 2 joins the skin in slots 0 and 1 instead of undoing it.
    hairChanger->renderers = changer->renderers;
    changer->indexes = {0, 1};
    hairChanger->indexes = {2};
    Material skin{"StormSkin"}, hair{"StormHair"};
    Game::HorseDataSO storm;
    storm.skin = &skin;
    storm.hair = &hair;
    changer->ChangeMaterial(storm.skin.get());
    hairChanger->ChangeMaterial(storm.hair.get());
    EXPECT_EQ(model->Names(), (std::vector<std::string>{"StormSkin", "StormSkin", "StormHair"}));
}

}  // namespace
