// The customisation catalogue: item buttons showing their record, the lock
// and the choice; the screen building its buttons and dressing the horse;
// the choices surviving a restart, and stored choices that no longer fit.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "customisation/Customization.h"
#include "customisation/CustomizationItemUI.h"
#include "customisation/HorseTack.h"
#include "foundation/BrixPlayerPrefs.h"
#include "horse/GameManager.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "support/Prefs.h"

using namespace platform;
using namespace Game;
using ZAROZURIV::DataManagement::BrixPlayerPrefs;

namespace {

ui::Sprite Icon(const std::string& name) {
    return {"textures/ui/" + name + ".png", {0, 0, 0, 0}};
}

// The engine owns the objects behind the raw pointers here, so a restart replaces what they point
// at. Start assigns the materials, catalogue, templates, cloth and tack afresh, but screen and
// prototype keep addresses from the destroyed engine until BuildScreen runs again.
class Catalogue : public ::testing::Test {
  protected:
    // Declared before the engine, so it is destroyed after it, and Restart leaves it alone. Stored
    // choices and purchases therefore pass from one engine to the next within a test.
    testing_support::ScopedMemoryPrefs prefs;
    std::unique_ptr<Engine> engine;
    MaterialsCollection* colours = nullptr;
    ObjectCollection* models = nullptr;
    Material *red = nullptr, *blue = nullptr, *gold = nullptr, *authored = nullptr;
    SceneObject *saddle = nullptr, *wraps = nullptr, *plume = nullptr;
    // The scene.
    HorseTack* tack = nullptr;
    MeshRenderer* cloth = nullptr;
    Customization* screen = nullptr;
    CustomizationItemUI* prototype = nullptr;

    void SetUp() override { Start(); }

    // The horse comes last because it is dressed as soon as it is placed, which needs the finished
    // catalogue and the stored choices.
    void Start() {
        engine = std::make_unique<Engine>();
        red = AddMaterial("Red");
        blue = AddMaterial("Blue");
        gold = AddMaterial("Gold");
        authored = AddMaterial("Authored");
        colours =
            engine->assets().Add("customisation/Colours", std::make_unique<MaterialsCollection>());
        // An item's position in the list is the number that gets stored. Here 0 and 1 are unlocked
        // and 2 is locked, and the models below follow the same pattern, so index 2 means a locked
        // item in both lists.
        colours->items->push_back({Icon("red"), red, true});
        colours->items->push_back({Icon("blue"), blue, true});
        colours->items->push_back({Icon("gold"), gold, false});
        saddle = Template("Saddle");
        wraps = Template("LegWraps");
        plume = Template("Plume");
        models = engine->assets().Add("customisation/Models", std::make_unique<ObjectCollection>());
        models->items->push_back({Icon("saddle"), saddle, true});
        models->items->push_back({Icon("wraps"), wraps, true});
        models->items->push_back({Icon("plume"), plume, false});
        BuildHorse();
    }

    // The old engine is torn down first; assigning the new one directly would construct it while
    // the old one still lived. The catalogue is rebuilt with its authored locks, so a purchase can
    // come back only through the prefs.
    void Restart() {
        engine.reset();
        Start();
    }

    Material* AddMaterial(const std::string& name) {
        auto m = std::make_unique<Material>();
        // Named before the move, since m is null once the assets take it.
        m->name(name);
        return engine->assets().Add("materials/tack/" + name, std::move(m));
    }

    // A template kept inactive, as authored templates are.
    SceneObject* Template(const std::string& name) {
        SceneObject* o = engine->CreateObject(name);
        o->AddComponent<MeshRenderer>();
        o->SetActive(false);
        return o;
    }

    // Put together outside the scene and placed once the tack has its collections and its cloth,
    // so it never wakes half wired.
    void BuildHorse() {
        auto horse = std::make_unique<SceneObject>("Horse");
        SceneObject* t = horse->AddChild(std::make_unique<SceneObject>("Tack"));
        cloth =
            t->AddChild(std::make_unique<SceneObject>("SaddleCloth"))->AddComponent<MeshRenderer>();
        // A material outside the catalogue, so a cloth nobody has dyed can be told from one
        // wearing the default red.
        cloth->material(authored);
        tack = t->AddComponent<HorseTack>();
        tack->colors = colours;
        tack->wheels = models;
        tack->dyed.emplace_back(cloth);
        engine->Place(std::move(horse));
    }

    // A button template: icon, lock and mark children, a button calling OnClick.
    CustomizationItemUI* MakeButton(SceneObject* parent, const std::string& name, bool active) {
        // Built detached, with the active flag set before placing, so an inactive template does
        // not wake on entering the scene. A null parent puts the button at the top of the scene,
        // apart from the screen's own lists.
        auto o = std::make_unique<SceneObject>(name);
        o->AddComponent<ui::RectTransform>();
        auto* button = o->AddComponent<ui::Button>();
        auto* item = o->AddComponent<CustomizationItemUI>();
        item->icon = o->AddChild(std::make_unique<SceneObject>("Icon"))->AddComponent<ui::Image>();
        item->icon->sprite(Icon("authored"));
        item->lockedStatusObj = o->AddChild(std::make_unique<SceneObject>("Lock"));
        item->selectedStatusObj = o->AddChild(std::make_unique<SceneObject>("Chosen"));
        // Bound by method name to a component on the same object. Buttons copied from this
        // template must call their own item, which the presses on the screen's buttons rely on.
        button->onClick.AddPersistentCall(item, "OnClick");
        o->SetActive(active);
        SceneObject* placed = parent ? parent->AddChild(std::move(o)) : engine->Place(std::move(o));
        return placed->GetComponent<CustomizationItemUI>();
    }

    void BuildScreen() {
        auto root = std::make_unique<SceneObject>("Customisation");
        // Kept inactive while its fields are filled, because activation is what builds the
        // buttons; waking it earlier would find no template, collections or containers.
        root->SetActive(false);
        screen = root->AddComponent<Customization>();
        SceneObject* placed = engine->Place(std::move(root));
        // Hangs under the screen's root and not in a container, so it does not add to the child
        // counts the tests check. One template serves both lists because a button takes its kind
        // from the data it is given.
        prototype = MakeButton(placed, "Item", false);
        screen->stuntCarColorItemUITemplate = prototype;
        screen->stuntCarWheelItemUITemplate = prototype;
        screen->colors = colours;
        screen->wheels = models;
        screen->colorsContent = placed->AddChild(std::make_unique<SceneObject>("Colours"))
                                    ->AddComponent<ui::RectTransform>();
        screen->wheelsContent = placed->AddChild(std::make_unique<SceneObject>("Models"))
                                    ->AddComponent<ui::RectTransform>();
        placed->SetActive(true);
    }

    static bool Chosen(const CustomizationItemUI* b) { return b->selectedStatusObj->activeSelf(); }
    ui::Button* ButtonOf(const CustomizationItemUI* b) {
        return b->sceneObject()->GetComponent<ui::Button>();
    }
};

TEST_F(Catalogue, ALockedColourShowsItsLockAndIgnoresClicks) {
    BuildScreen();
    CustomizationItemUI* b = MakeButton(nullptr, "Loose", true);
    b->SetColorData((*colours->items)[2], 2);
    EXPECT_EQ(b->icon->sprite(), Icon("gold"));
    EXPECT_TRUE(b->lockedStatusObj->activeSelf());
    EXPECT_FALSE(ButtonOf(b)->interactable());
    // Called directly, past the disabled button, so the item itself has to refuse the locked
    // colour.
    b->OnClick();
    // The red default is worn without being stored, so the key stays absent until a choice is
    // made.
    EXPECT_FALSE(BrixPlayerPrefs::HasInt(HorseTack::kColorKey));
    EXPECT_EQ(cloth->material(), red);  // the default, first unlocked colour

    b->SetColorData((*colours->items)[1], 1);  // unlocked: the lock goes, clicks count
    EXPECT_FALSE(b->lockedStatusObj->activeSelf());
    EXPECT_TRUE(ButtonOf(b)->interactable());
    ButtonOf(b)->Press();
    EXPECT_EQ(BrixPlayerPrefs::LoadInt(HorseTack::kColorKey), 1);
    EXPECT_EQ(cloth->material(), blue);
}

TEST_F(Catalogue, AButtonWithoutARecordKeepsItsAuthoredLookAndActsOnItsAuthoredFlag) {
    BuildScreen();
    CustomizationItemUI* b = MakeButton(nullptr, "Authored", false);
    // Switched off by hand while the button is inactive. A refresh that went by the authored flag,
    // which is false, would turn the lock back on.
    b->lockedStatusObj->SetActive(false);
    b->sceneObject()->SetActive(true);  // activation refreshes, with nothing to show
    EXPECT_EQ(b->icon->sprite(), Icon("authored"));
    EXPECT_FALSE(b->lockedStatusObj->activeSelf());
    EXPECT_TRUE(ButtonOf(b)->interactable());
    b->OnClick();  // authored isUnlocked is false
    EXPECT_FALSE(BrixPlayerPrefs::HasInt(HorseTack::kColorKey));
}

TEST_F(Catalogue, SetWheelDataSwitchesAColourButtonToTheTackKind) {
    BuildScreen();
    CustomizationItemUI* b = MakeButton(nullptr, "Loose", true);
    b->SetColorData((*colours->items)[0], 0);
    b->SetWheelData((*models->items)[2], 2);
    EXPECT_EQ(b->kind(), CustomizationItemType::Rim);
    EXPECT_EQ(b->position(), 2);
    EXPECT_EQ(b->icon->sprite(), Icon("plume"));
    EXPECT_TRUE(b->lockedStatusObj->activeSelf());
    b->SetWheelData((*models->items)[1], 1);
    // Stores 1 under the model key and nothing under the colour key, so no trace of the earlier
    // colour data steers the click.
    b->OnClick();
    EXPECT_EQ(BrixPlayerPrefs::LoadInt(HorseTack::kModelKey), 1);
    EXPECT_FALSE(BrixPlayerPrefs::HasInt(HorseTack::kColorKey));
}

TEST_F(Catalogue, TheScreenBuildsOneButtonPerItemAndDressesTheHorseAtOnce) {
    // Checked before the screen exists: the horse dresses itself from the catalogue.
    ASSERT_TRUE(tack->worn());
    EXPECT_EQ(tack->worn()->name(), "Saddle");  // a fresh install wears the first unlocked model
    EXPECT_TRUE(tack->worn()->activeSelf());
    BuildScreen();
    ASSERT_EQ(screen->colorButtons().size(), 3u);
    ASSERT_EQ(screen->wheelButtons().size(), 3u);
    EXPECT_EQ(screen->colorsContent->sceneObject()->childCount(), 3u);
    EXPECT_TRUE(Chosen(screen->colorButtons()[0].get()));
    EXPECT_FALSE(Chosen(screen->colorButtons()[1].get()));
    EXPECT_TRUE(screen->colorButtons()[2]->lockedStatusObj->activeSelf());
    EXPECT_EQ(screen->wheelButtons()[1]->icon->sprite(), Icon("wraps"));

    // A Ref turns empty when its object is destroyed, which a raw pointer could not show. The
    // cloth changes at once, while the old saddle is checked after a step.
    Ref<SceneObject> oldSaddle(tack->worn());
    ButtonOf(screen->colorButtons()[1].get())->Press();
    ButtonOf(screen->wheelButtons()[1].get())->Press();
    EXPECT_EQ(cloth->material(), blue);
    engine->Step(0.01f);
    EXPECT_FALSE(oldSaddle);  // taken off
    ASSERT_TRUE(tack->worn());
    EXPECT_EQ(tack->worn()->name(), "LegWraps");
    EXPECT_EQ(tack->worn()->parent(), tack->sceneObject());
    EXPECT_TRUE(Chosen(screen->colorButtons()[1].get()));
    EXPECT_FALSE(Chosen(screen->colorButtons()[0].get()));
    EXPECT_TRUE(Chosen(screen->wheelButtons()[1].get()));
    screen->SetColorIndex(2);  // locked: ignored
    screen->SetWheelIndex(9);  // no such item: ignored
    EXPECT_EQ(cloth->material(), blue);
    EXPECT_EQ(tack->worn()->name(), "LegWraps");

    // Opening the screen again rebuilds nothing.
    screen->sceneObject()->SetActive(false);
    // Building again would leave six children in the container instead of three.
    screen->sceneObject()->SetActive(true);
    EXPECT_EQ(screen->colorsContent->sceneObject()->childCount(), 3u);
    EXPECT_TRUE(Chosen(screen->colorButtons()[1].get()));

    // Both stored indices are 1, giving blue and LegWraps. No screen is built in this run, so the
    // tack restores them by itself.
    Restart();  // worn again in a new run
    EXPECT_EQ(cloth->material(), blue);
    ASSERT_TRUE(tack->worn());
    EXPECT_EQ(tack->worn()->name(), "LegWraps");
}

// A locked item's lock sells it for the screen's gems, once; it is worn at
// once and stays bought after a restart. Short of gems nothing is paid.
TEST_F(Catalogue, ALockedItemIsBoughtWithGemsOnceAndStaysBought) {
    GameManager* wallet = engine->CreateObject("Managers")->AddComponent<GameManager>();
    ASSERT_EQ(wallet->currentGems(), 5);
    BuildScreen();
    int shortOfGems = 0;
    screen->onNotEnoughGems.AddListener(&shortOfGems, [&] { ++shortOfGems; });
    screen->unlockGems = 3;
    screen->UnlockColorIndex(0);   // unlocked already
    screen->UnlockColorIndex(9);   // no such item
    screen->UnlockWheelIndex(-1);  // nor this
    EXPECT_EQ(wallet->currentGems(), 5);

    CustomizationItemUI* gilt = screen->colorButtons()[2].get();
    // One call pays 5 - 3 = 2, opens the lock, wears the colour and marks the button, with no
    // engine step in between.
    gilt->Unlock();  // the lock's button
    EXPECT_EQ(wallet->currentGems(), 2);
    EXPECT_EQ(cloth->material(), gold);
    EXPECT_FALSE(gilt->lockedStatusObj->activeSelf());
    EXPECT_TRUE(ButtonOf(gilt)->interactable());
    EXPECT_TRUE(Chosen(gilt));
    // With two gems left a repeated charge could not go through anyway, so the balance alone
    // proves little. The shortage count of exactly 1 further down shows these repeats were not
    // treated as new purchases.
    gilt->Unlock();  // a second tap: bought already
    screen->UnlockColorIndex(2);
    EXPECT_EQ(wallet->currentGems(), 2);

    screen->wheelButtons()[2]->Unlock();  // three gems wanted, two left
    EXPECT_EQ(shortOfGems, 1);
    EXPECT_EQ(wallet->currentGems(), 2);
    EXPECT_TRUE(screen->wheelButtons()[2]->lockedStatusObj->activeSelf());
    engine->Step(0.01f);
    EXPECT_EQ(tack->worn()->name(), "Saddle");

    Restart();
    // Gold is authored as locked again by now, so wearing it takes both the stored purchase and
    // the stored choice.
    EXPECT_EQ(cloth->material(), gold);
    // The key is made of the collection's name and the item's index, so reordering the catalogue
    // would hand a purchase to a different item.
    EXPECT_TRUE(BrixPlayerPrefs::LoadBool("Colours2Unlocked"));
}

TEST_F(Catalogue, StoredChoicesThatDoNotFitAreIgnored) {
    // Past the end of three items, below zero, and in range but locked. In each case both kinds
    // fall back to their first unlocked item.
    const struct { int32_t colour, model; } cases[] = {{7, 5}, {-1, -3}, {2, 2} /* locked items */};
    for (const auto& c : cases) {
        // The value comes first and the key second. Saving has to precede the restart, since the
        // choices are read while the horse is being placed.
        BrixPlayerPrefs::SaveInt(c.colour, HorseTack::kColorKey);
        BrixPlayerPrefs::SaveInt(c.model, HorseTack::kModelKey);
        Restart();
        EXPECT_EQ(cloth->material(), red) << c.colour;
        ASSERT_TRUE(tack->worn());
        EXPECT_EQ(tack->worn()->name(), "Saddle") << c.model;
    }
    // Nothing unlocked at all: the authored look stays and nothing is worn.
    for (auto& item : *colours->items) item.isUnlocked = false;
    for (auto& item : *models->items) item.isUnlocked = false;
    // The last restart left the cloth red, so the authored material is put back to show that
    // Refresh does not touch it.
    cloth->material(authored);
    tack->Refresh();
    EXPECT_EQ(cloth->material(), authored);
    // Gives the removal of the saddle worn until now a step to finish.
    engine->Step(0.01f);
    EXPECT_EQ(tack->worn(), nullptr);
}

}  // namespace
