// The authored championships: the shows screen's panels and buttons match
// their level lists, each level scene plays the list its panel sets, costs
// and courses grow harder round by round and championship by championship,
// and each entry opens with the previous championship's last round.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "horse/GameManager.h"
#include "levels/ChampionShipItemUI.h"
#include "levels/LevelData.h"
#include "levels/LevelsData.h"
#include "levels/PrisonLevelManager.h"
#include "levels/StuntLevelSelection.h"
#include "levels/StuntLevelUI.h"
#include "platform/animation/Controllers.h"
#include "platform/content/ContentLoader.h"
#include "platform/core/TypeRegistry.h"
#include "platform/scene/Engine.h"
#include "support/Prefs.h"

using namespace platform;
using ZAROZURIV::LevelManagement::LevelData;
using ZAROZURIV::LevelManagement::LevelsData;

namespace {

// One round reduced to what makes it hard: the three costs of entering, the number of fences and
// the rider's speed. The costs come from the level, the other two from its course.
struct Round {
    int32_t health, love, energy;
    size_t fences;
    float speed;
};

class AuthoredChampionships : public ::testing::Test {
  protected:
    // Declared before the engine, so it is in place before any content loads and is destroyed only
    // after the engine is gone. The locked and unlocked states checked below depend on starting
    // with no saved progress.
    testing_support::ScopedMemoryPrefs prefs;  // a fresh install
    Engine engine;
    std::vector<StuntLevelSelection*> panels;
    std::vector<Game::ChampionShipItemUI*> entries;    // the shows screen's cards
    std::vector<Game::ChampionShipItemUI*> shortcuts;  // the PLAY panel's show buttons

    // Loads the real content from the source tree and enters the main menu. The ASSERTs stop a
    // test early with the loader's own errors, before it works on panels that were never found.
    void SetUp() override {
        ContentLoader& loader = ContentLoader::Install(engine, HORSE_SOURCE_DIR "/content");
        std::vector<ContentError> errors;
        ASSERT_TRUE(loader.InstallSceneList(errors)) << FormatErrors(errors);
        std::string error;
        ASSERT_TRUE(engine.scenes().LoadSceneNow(int32_t(SceneType::MainMenu),
                                                 LoadSceneMode::Single, &error))
            << error;
        panels = engine.FindAll<StuntLevelSelection>(true);
        // Both kinds of entry are the same component, so they are told apart by the name of the
        // root object they hang under: "Places" marks the shortcuts. Renaming that root in the
        // content would move them into entries and break the counts.
        for (auto* entry : engine.FindAll<Game::ChampionShipItemUI>(true))
            (entry->sceneObject()->root()->name() == "Places" ? shortcuts : entries)
                .push_back(entry);
    }

    static std::vector<StuntLevelUI*> Buttons(StuntLevelSelection* panel) {
        // Goes through the type registry because the list is not reachable directly. Neither the
        // name nor the cast is checked by the compiler, so both must follow any change to the
        // field's declaration.
        const FieldInfo* field = TypeRegistry::Of(*panel)->FindField("levelsUI");
        std::vector<StuntLevelUI*> out;
        for (auto& b : *static_cast<std::vector<Ref<StuntLevelUI>>*>(field->address(panel)))
            out.push_back(b.get());
        return out;
    }
    // Fences are counted from the jumps on the template's own GameManager and the speed is read
    // from its CourseRider, so the test measures the course that is played and not a separate
    // figure.
    static Round Of(const LevelData& level) {
        SceneObject* course = level.LevelTemplate()->sceneObject();
        return {level.healthCost, level.loveCost, level.energyCost,
                course->GetComponent<Game::GameManager>()->jumps.size(),
                course->GetComponent<CourseRider>()->speed};
    }
    // No value may fall and the sum of the costs must rise. From 10/10/20 to 10/15/20 passes (40
    // to 45); 15/15/15 fails in spite of its 45, because energy falls. More fences at equal costs
    // fail too.
    static bool Harder(const Round& a, const Round& b) {  // b at least as hard, and dearer
        return b.health >= a.health && b.love >= a.love && b.energy >= a.energy &&
               b.health + b.love + b.energy > a.health + a.love + a.energy &&
               b.fences >= a.fences && b.speed >= a.speed;
    }
};

TEST_F(AuthoredChampionships, PanelsMatchTheirListsAndScenes) {
    // The panels are compared by position, so the order in which the engine finds them in the menu
    // must be the order of the championships. The other tests here rely on it when they take
    // panels[c - 1] as the previous one.
    const SceneType order[] = {SceneType::UKChamionShip, SceneType::USChamionShip,
                               SceneType::AustralianChamionShip, SceneType::AfricanChamionShip};
    ASSERT_EQ(panels.size(), 4u);
    for (size_t c = 0; c < 4; ++c) {
        StuntLevelSelection* panel = panels[c];
        SCOPED_TRACE(EnumName(order[c]));
        EXPECT_EQ(panel->championship, order[c]);
        LevelsData* list = panel->levels();
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->name(), EnumName(order[c]));  // the stored keys' family
        ASSERT_GE(list->count(), 6);
        const auto buttons = Buttons(panel);
        ASSERT_EQ(int32_t(buttons.size()), list->count());
        for (int32_t i = 0; i < list->count(); ++i) {
            ASSERT_NE(buttons[size_t(i)], nullptr);
            EXPECT_EQ(buttons[size_t(i)]->levelDataIndex, i);
            EXPECT_EQ(buttons[size_t(i)]->levelData.get(), list->LevelAt(i));
            EXPECT_EQ(buttons[size_t(i)]->stars.size(), 3u);
            // With no saved progress the first round alone is open; a later round authored as
            // unlocked would fail here.
            EXPECT_EQ(list->LevelAt(i)->IsUnlocked(), i == 0);
        }
    }
    // Loading a championship unloads the menu and its panels; the lists stay.
    std::vector<std::pair<SceneType, LevelsData*>> scenes;
    // The pairs are copied out first because the first Single load destroys the panels; reading
    // panel->championship inside the next loop would touch freed objects.
    for (auto* panel : panels) scenes.emplace_back(panel->championship, panel->levels());
    for (auto [scene, list] : scenes) {
        std::string error;
        ASSERT_TRUE(engine.scenes().LoadSceneNow(int32_t(scene), LoadSceneMode::Single, &error))
            << error;
        SceneObject* managers = engine.scenes().activeScene()->FindRoot("Managers");
        auto* manager = managers ? managers->GetComponent<PrisonLevelManager>() : nullptr;
        ASSERT_NE(manager, nullptr);
        // Compares addresses, not contents: the scene must play the very list the panel set, since
        // a second copy would not carry the current level index over.
        EXPECT_EQ(manager->levelsData.get(), list) << EnumName(scene);
    }
}

TEST_F(AuthoredChampionships, RoundsGrowHarderWithinAndAcrossChampionships) {
    ASSERT_EQ(panels.size(), 4u);
    for (size_t c = 0; c < 4; ++c) {
        LevelsData* list = panels[c]->levels();
        // Starts at 1 because each round is measured against the one before it. A list of six
        // gives five comparisons.
        for (int32_t i = 1; i < list->count(); ++i)
            EXPECT_TRUE(Harder(Of(*list->LevelAt(i - 1)), Of(*list->LevelAt(i))))
                << list->name() << " round " << i + 1;
        if (c == 0) continue;
        LevelsData* before = panels[c - 1]->levels();
        // Round i is compared with round i of the previous championship, not with its last round,
        // so a new championship may start easier than the old one ended. The loop stops at the
        // shorter list.
        for (int32_t i = 0; i < list->count() && i < before->count(); ++i)
            EXPECT_TRUE(Harder(Of(*before->LevelAt(i)), Of(*list->LevelAt(i))))
                << list->name() << " round " << i + 1 << " against " << before->name();
    }
}

TEST_F(AuthoredChampionships, OnlyTheUKIsOpenAndEachOtherOpensWithThePreviousGrandPrix) {
    ASSERT_EQ(entries.size(), 4u);
    ASSERT_EQ(panels.size(), 4u);
    EXPECT_TRUE(entries[0]->IsOpen());
    // The condition is read from the content as well as from the result: being closed on a fresh
    // install would not show which round opens the entry.
    for (size_t c = 1; c < 4; ++c) {
        LevelsData* before = panels[c - 1]->levels();
        EXPECT_FALSE(entries[c]->IsOpen());
        EXPECT_TRUE(entries[c]->shouldBeCompleted);
        EXPECT_EQ(entries[c]->level.get(), before->LevelAt(before->count() - 1));
    }
}

// The PLAY panel's way into a show must not open a championship the shows
// screen keeps closed.
TEST_F(AuthoredChampionships, ThePlayPanelsShowButtonsOpenExactlyWithTheShowsScreensCards) {
    ASSERT_EQ(shortcuts.size(), 3u);  // the UK is open from the start
    ASSERT_EQ(entries.size(), 4u);
    for (auto* shortcut : shortcuts) {
        SCOPED_TRACE(shortcut->sceneObject()->path());
        // Matched by the level they wait for, not by position, so the shortcuts may stand in
        // another order than the cards.
        const auto card = std::find_if(entries.begin(), entries.end(), [&](auto* e) {
            return e->level.get() == shortcut->level.get();
        });
        ASSERT_NE(card, entries.end());
        // The same level is not enough: one entry could open on its unlocking and the other on its
        // completion. The flag must agree too, or the shortcut could open earlier than the card.
        EXPECT_EQ(shortcut->shouldBeCompleted, (*card)->shouldBeCompleted);
        EXPECT_FALSE(shortcut->IsOpen());
    }
}

}  // namespace
