// A small main menu built in code: a GameManager with its roster of three
// horses (one owned, two for sale), a horse model with skin and hair slots,
// the statistics bar with its counters and reward animations, and a selection
// screen that starts hidden. Restart() ends the run and starts a new one on
// the same preference store, the way the game restarts.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "horse/Buyable.h"
#include "horse/GameManager.h"
#include "horse/GameUtils.h"
#include "horse/Horse.h"
#include "horse/HorseDataSO.h"
#include "horse/HorseSelection.h"
#include "horse/MaterialChanger.h"
#include "horse/StatsUIManager.h"
#include "platform/core/Log.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "support/Prefs.h"

namespace menu_test {

using namespace platform;
using namespace Game;
using platform::ui::Button;
using platform::ui::Text;

// Kept to literal members so that the table of records can be constexpr.
struct RecordSpec {
    const char* name;
    bool unlocked;
    int32_t price;
};

// Everything the pointers below refer to belongs to the current engine. Tests reach the scene
// through them and use the same index for a horse in kRecords, records and the roster given to the
// Horse component.
class Menu : public ::testing::Test {
  protected:
    // Owned, 500 coins, exactly the starting 270 coins.
    static constexpr RecordSpec kRecords[] = {
        {"Bay", true, 0}, {"Grey", false, 500}, {"Pinto", false, 270}};
    // Must equal the number of rows in kRecords: it sizes the arrays and bounds the loops that
    // index the table.
    static constexpr int kRecordCount = 3;

    // Declared before the engine, so it outlives it, and left alone by Restart, so what one run
    // saves is there for the next.
    testing_support::ScopedMemoryPrefs prefs;
    std::unique_ptr<Engine> engine;

    // What the scene holds (valid for the current run).
    GameManager* manager = nullptr;
    GameUtils* utils = nullptr;
    Horse* horse = nullptr;
    MeshRenderer* body = nullptr;  // slot 0 skin, slot 1 hair, slot 2 eyes
    StatsUIManager* stats = nullptr;
    HorseSelection* selection = nullptr;
    Button* buyButton = nullptr;
    Text *nameText = nullptr, *breedText = nullptr, *priceText = nullptr;
    HorseDataSO* records[kRecordCount] = {};
    Material* eyes = nullptr;

    void SetUp() override { Start(); }

    // Begins a run. Records and materials are added before the scene loads, because Build puts
    // them into the roster and onto the model.
    void Start() {
        engine = std::make_unique<Engine>();
        // On a second run the flag stored by the first one replaces the authored value here, so a
        // bought Pinto comes back unlocked.
        for (int i = 0; i < kRecordCount; ++i) records[i] = MakeRecord(kRecords[i]);
        eyes = AddMaterial("eyes");
        // Stands in for scene content: loading the scene calls Build, and returning true reports
        // success. Capturing this is fine because the fixture owns the engine and outlives it.
        engine->scenes().SetSceneList({{"Menu", [this](Scene& s, std::string&) {
                                            Build(s);
                                            return true;
                                        }}});
        // A failed assertion only returns from this function, so it needs a void return type.
        ASSERT_TRUE(engine->scenes().LoadSceneNow(0));
    }

    // Pointers a test kept from the previous run are dangling afterwards; the fixture's own
    // members are assigned again.
    void Restart() {
        // The old engine has to be gone first. The assignment in Start alone would construct the
        // new engine before destroying the old one.
        engine.reset();  // the game ends: records save their flags, the roster its selection
        Start();
    }

    void Step(float seconds = 1.0f / 60) { engine->Step(seconds); }

    // The name serves both as the end of the asset path and as what Looks reports, so it should be
    // unique within a run.
    Material* AddMaterial(const std::string& name) {
        auto m = std::make_unique<Material>();
        m->name(name);
        return engine->assets().Add("materials/" + name, std::move(m));
    }

    // Fills in a record completely before handing it over. Adding it activates it, and activation
    // reads the stored flag, so the keys must be ready by then, and setting isUnlocked afterwards
    // would overwrite what was loaded.
    HorseDataSO* MakeRecord(const RecordSpec& spec) {
        auto r = std::make_unique<HorseDataSO>();
        r->name(spec.name);
        r->setKeys();
        r->horseName = std::string(spec.name) + " the horse";
        r->horseBreed = std::string(spec.name) + " breed";
        r->isUnlocked = spec.unlocked;
        r->price = spec.price;
        r->skin = AddMaterial(std::string(spec.name) + "Skin");
        r->hair = AddMaterial(std::string(spec.name) + "Hair");
        return engine->assets().Add(std::string("horses/") + spec.name, std::move(r));
    }

    static Text* Label(SceneObject& parent, const std::string& name) {
        auto* o = parent.AddChild(std::make_unique<SceneObject>(name));
        return o->AddComponent<Text>();
    }

    // A negative max means the counter has no maximum; 0 would count as one.
    StatItemUI* Item(SceneObject& bar, const std::string& name, StatType type, int32_t max = -1) {
        auto* o = bar.AddChild(std::make_unique<SceneObject>(name));
        auto* item = o->AddComponent<StatItemUI>();
        item->type = type;
        item->statText = o->AddComponent<Text>();
        item->useMaxValue = max >= 0;
        item->maxValue = max;
        return item;
    }

    UIFollowAnimation* Animation(SceneObject& bar, const std::string& name) {
        auto* o = bar.AddChild(std::make_unique<SceneObject>(name));
        // Hidden before the component is added, so the animation starts inactive and
        // ShownAnimations lists it only after something has shown it.
        o->SetActive(false);
        auto* a = o->AddComponent<UIFollowAnimation>();
        a->follower =
            o->AddChild(std::make_unique<SceneObject>("Icon"))->AddComponent<ui::RectTransform>();
        // The target is a sibling on the bar, not a child, so hiding the animation does not hide
        // it too.
        a->target = bar.AddChild(std::make_unique<SceneObject>(name + "Target"))
                        ->AddComponent<ui::RectTransform>();
        return a;
    }

    // Creates the objects in dependency order: the manager first, then the horse it is given, then
    // the bar and the selection screen.
    void Build(Scene& s) {
        SceneObject* managers = s.CreateRoot("Managers");
        manager = managers->AddComponent<GameManager>();
        utils = managers->AddComponent<GameUtils>();

        SceneObject* model = s.CreateRoot("Horse");
        horse = model->AddComponent<Horse>();
        // The roster follows the order of kRecords, which is why PreviewHorse(2) means Pinto.
        for (HorseDataSO* r : records) horse->horses.emplace_back(r);
        body = model->AddChild(std::make_unique<SceneObject>("Body"))->AddComponent<MeshRenderer>();
        // Skin and hair start empty and are filled by the two changers; the eyes in slot 2 belong
        // to neither and should stay as they are.
        body->materials({nullptr, nullptr, eyes});
        auto* skin = model->AddComponent<ZAROZURIV::Utils::MaterialChanger>();
        skin->renderers.emplace_back(body);
        skin->indexes = {0};
        auto* hair = model->AddComponent<ZAROZURIV::Utils::MaterialChanger>();
        hair->renderers.emplace_back(body);
        hair->indexes = {1};
        horse->skinMaterialChanger = skin;
        horse->hairMaterialChanger = hair;
        manager->horse = horse;

        SceneObject* bar = s.CreateRoot("Stats");
        stats = bar->AddComponent<StatsUIManager>();
        // Only health and love get a maximum, 100, the same limit their setters clamp to.
        stats->coins = Item(*bar, "Coins", StatType::Coins);
        stats->gems = Item(*bar, "Gems", StatType::Gems);
        stats->health = Item(*bar, "Health", StatType::Health, 100);
        stats->love = Item(*bar, "Love", StatType::Love, 100);
        stats->energy = Item(*bar, "Energy", StatType::Energy);
        stats->level = Item(*bar, "Level", StatType::Level);
        stats->xp = Item(*bar, "XP", StatType::XP);
        stats->coinAnim = Animation(*bar, "CoinReward");
        stats->gemAnim = Animation(*bar, "GemReward");
        stats->xpAnim = Animation(*bar, "XPReward");
        stats->healthAnim = Animation(*bar, "HealthReward");
        stats->loveAnim = Animation(*bar, "LoveReward");
        stats->energyAnim = Animation(*bar, "EnergyReward");

        SceneObject* screen = s.CreateRoot("Selection");
        // Inactive before the component is added, so its text fields and button are all assigned
        // before OpenSelection first shows it.
        screen->SetActive(false);
        selection = screen->AddComponent<HorseSelection>();
        selection->nameText = nameText = Label(*screen, "Name");
        selection->breedText = breedText = Label(*screen, "Breed");
        selection->priceText = priceText = Label(*screen, "Price");
        SceneObject* buy = screen->AddChild(std::make_unique<SceneObject>("Buy"));
        // Hidden at the start, so BuyShown turns true only when something activates the button.
        buy->SetActive(false);
        buyButton = buy->AddComponent<Button>();
        selection->buyButton = buyButton;
    }

    // ---- Reading the scene
    std::string Shown(const Ref<StatItemUI>& item) const { return item->statText->text(); }
    // The seven counters in the bar's field order.
    std::vector<std::string> Counters() const {
        return {Shown(stats->coins),  Shown(stats->gems),  Shown(stats->health), Shown(stats->love),
                Shown(stats->energy), Shown(stats->level), Shown(stats->xp)};
    }
    // Names of the reward animations being shown.
    std::vector<std::string> ShownAnimations() const {
        std::vector<std::string> out;
        // Fixes the order of the result: coins, gems, XP, health, love, energy, whichever was
        // shown first.
        for (auto* a : {&stats->coinAnim, &stats->gemAnim, &stats->xpAnim, &stats->healthAnim,
                        &stats->loveAnim, &stats->energyAnim})
            if ((*a)->sceneObject()->activeSelf()) out.push_back((*a)->sceneObject()->name());
        return out;
    }
    // The skin and hair on the model.
    std::pair<std::string, std::string> Looks() const {
        // Reads slots 0 and 1 without a size check, relying on the three slots set in Build; an
        // empty one is reported as "-".
        auto slots = body->materials();
        return {slots[0] ? slots[0]->name() : "-", slots[1] ? slots[1]->name() : "-"};
    }
    bool BuyShown() const { return buyButton->sceneObject()->activeSelf(); }
    void OpenSelection() { selection->sceneObject()->SetActive(true); }
    void CloseSelection() { selection->sceneObject()->SetActive(false); }
};

}  // namespace menu_test
