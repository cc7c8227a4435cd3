// Companion horses in a care scene stand for the player's other owned horses:
// the one selected is rank 0, the others follow in roster order, and a rank
// the player does not own hides the horse and the buttons that order it.
#include "horse/OwnedHorse.h"

#include "MenuFixture.h"

namespace menu_test {
namespace {

class Companions : public Menu {
  protected:
    struct Companion {
        OwnedHorse* owned;
        MeshRenderer* coat;
        SceneObject* button;
        Text* caption;
    };

    Companion Add(int32_t rank) {
        SceneObject* o = engine->CreateObject("Companion" + std::to_string(rank));
        Companion c{o->AddComponent<OwnedHorse>(), nullptr, nullptr, nullptr};
        c.coat = engine->CreateObject("Coat", o)->AddComponent<MeshRenderer>();
        c.coat->materials({nullptr, nullptr});
        auto* skin = o->AddComponent<ZAROZURIV::Utils::MaterialChanger>();
        skin->renderers.emplace_back(c.coat);
        skin->indexes = {0};
        auto* hair = o->AddComponent<ZAROZURIV::Utils::MaterialChanger>();
        hair->renderers.emplace_back(c.coat);
        hair->indexes = {1};
        c.button = engine->CreateObject("Order" + std::to_string(rank));
        c.caption = engine->CreateObject("Caption", c.button)->AddComponent<Text>();
        c.owned->roster = horse;
        c.owned->rank = rank;
        c.owned->skinMaterialChanger = skin;
        c.owned->hairMaterialChanger = hair;
        c.owned->nameText = c.caption;
        c.owned->format = "Order {name}";
        c.owned->controls.emplace_back(c.button);
        return c;
    }
    static std::string Skin(const Companion& c) {
        auto slots = c.coat->materials();
        return slots[0] ? slots[0]->name() : "-";
    }
};

TEST_F(Companions, OnlyOwnedHorsesStandBesideTheSelectedOne) {
    Companion self = Add(0), first = Add(1), second = Add(2);
    Step();
    EXPECT_EQ(self.caption->text(), "Order Bay the horse");
    EXPECT_TRUE(self.button->activeSelf());
    for (const Companion* c : {&first, &second}) {
        EXPECT_FALSE(c->owned->sceneObject()->activeSelf()) << "the player owns one horse";
        EXPECT_FALSE(c->button->activeSelf());
    }

    // Buy and select Pinto (exactly the starting coins): Bay becomes the companion.
    OpenSelection();
    selection->PreviewHorse(2);
    selection->Buy();
    CloseSelection();
    ASSERT_EQ(horse->horseData->name(), "Pinto");
    for (Companion* c : {&self, &first, &second}) {
        c->owned->sceneObject()->SetActive(true);
        c->owned->Refresh();
    }
    EXPECT_EQ(self.caption->text(), "Order Pinto the horse");
    EXPECT_EQ(Skin(self), "PintoSkin");
    EXPECT_TRUE(first.owned->sceneObject()->activeSelf());
    EXPECT_EQ(first.caption->text(), "Order Bay the horse");
    EXPECT_EQ(Skin(first), "BaySkin");
    EXPECT_FALSE(second.owned->sceneObject()->activeSelf()) << "Grey is still for sale";
    EXPECT_FALSE(second.button->activeSelf());
}

}  // namespace
}  // namespace menu_test
