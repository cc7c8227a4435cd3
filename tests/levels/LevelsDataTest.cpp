// Level records and their lists: progress operations, the stored keys, what
// loading and saving do, and the current index.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "levels/LevelData.h"
#include "levels/LevelsData.h"
#include "levels/ModeManager.h"
#include "platform/core/Log.h"
#include "platform/scene/Engine.h"
#include "support/Prefs.h"
#include "ui/Authoring.h"

namespace {

using namespace platform;
using ZAROZURIV::LevelManagement::LevelData;
using ZAROZURIV::LevelManagement::LevelsData;

// Holds the values a level starts with before any stored progress is applied; the defaults
// describe a locked, uncompleted level without a high score.
struct Authored {
    bool unlocked = false;
    bool completed = false;
    int32_t highScore = 0;
};

class Lists : public ::testing::Test {
  protected:
    // Declared before the engine, so it is built first and destroyed last: the in-memory store is
    // in place for as long as the engine exists.
    testing_support::ScopedMemoryPrefs prefs;
    Engine engine;

    // Writes the authored values by field name before handing the level over. The asset registry
    // then owns the level, and the returned pointer is only borrowed.
    LevelData* MakeLevel(const std::string& name, Authored a = {}) {
        auto l = std::make_unique<LevelData>();
        l->name(name);
        uitest::SetField(*l, "isUnlocked", Value(a.unlocked));
        uitest::SetField(*l, "hasCompleted", Value(a.completed));
        uitest::SetField(*l, "highScore", Value(a.highScore));
        return engine.assets().Add("levels/" + name, std::move(l));
    }
    // A list of `levels`; its activation loads what is stored.
    LevelsData* MakeList(const std::string& name, const std::vector<LevelData*>& levels) {
        auto l = std::make_unique<LevelsData>();
        l->name(name);
        // The name and the levels must both be set before Add, because activation loads at once
        // and builds its keys from the list's name and each level's position.
        for (LevelData* d : levels) l->levels.emplace_back(d);
        return engine.assets().Add("lists/" + name, std::move(l));
    }
    std::vector<LevelData*> MakeLevels(const std::string& prefix, int count, Authored a = {}) {
        std::vector<LevelData*> out;
        for (int i = 0; i < count; ++i) out.push_back(MakeLevel(prefix + std::to_string(i), a));
        return out;
    }
    // Takes the full stored key, including the type marker wrapped around both ends, not the
    // shorter form that UnlockedKey and its siblings return.
    bool Stored(const std::string& key) { return prefs.store().HasKey(key); }
};

TEST_F(Lists, ScoresKeepTheBestAndTheLatest) {
    LevelData* l = MakeLevel("L");
    l->SetScore(3);
    // A lower score replaces the latest one but not the best, so 3 followed by 1 reads as latest 1
    // and best 3.
    l->SetScore(1);
    EXPECT_EQ(l->Score(), 1);
    EXPECT_EQ(l->HighScore(), 3);
    // Lowers the best from 3 to 2. The score of 2 that follows only equals it, so the best stays
    // at 2 and does not return to the earlier 3.
    l->SetHighScore(2);
    l->SetScore(2);
    EXPECT_EQ(l->HighScore(), 2);
    l->SetHighScore(0);  // unconditional
    EXPECT_EQ(l->HighScore(), 0);
}

TEST_F(Lists, AFreshInstallKeepsTheAuthoredValuesAndTheFirstSaveWritesEveryLevel) {
    auto levels = MakeLevels("A", 3, {true, false, 1});
    LevelsData* list = MakeList("SeriesA", levels);  // activation loads: nothing is stored
    for (LevelData* l : levels) {
        EXPECT_TRUE(l->IsUnlocked());
        EXPECT_FALSE(l->HasCompleted());
        EXPECT_EQ(l->HighScore(), 1);
    }
    EXPECT_TRUE(prefs.store().Entries().empty());

    list->SaveData();
    // Three levels with three values each make nine entries, so unchanged authored values are
    // written too.
    EXPECT_EQ(prefs.store().Entries().size(), 9u);
    for (int i = 0; i < 3; ++i) {
        const std::string n = std::to_string(i);
        // The fallback of -1 is neither a stored false nor a stored true, so a missing key fails
        // the check and cannot pass for 0.
        EXPECT_EQ(prefs.store().GetInt("bOOlSeriesAleVEl" + n + "UNLOCkedbOOl", -1), 1);
        EXPECT_EQ(prefs.store().GetInt("bOOlSeriesAleVEl" + n + "COMPLEteDbOOl", -1), 0);
        EXPECT_EQ(prefs.store().GetInt("InTEgeRSeriesAleVEl" + n + "HighsCOrEInTEgeR", -1), 1);
    }
}

TEST_F(Lists, StoredProgressReplacesTheAuthoredValuesEitherWay) {
    struct Case {
        Authored authored;
        bool storedUnlocked, storedCompleted;
        int32_t storedHigh;
    } cases[] = {{{true, true, 3}, false, false, 1}, {{false, false, 0}, true, true, 2}};
    int n = 0;
    for (const Case& c : cases) {
        const std::string name = "List" + std::to_string(n++);
        // The values have to be stored before MakeList runs, since the list's activation is the
        // only load in this test.
        prefs.store().SetInt("bOOl" + name + "leVEl0UNLOCkedbOOl", c.storedUnlocked);
        // Storing 7 for true shows that a flag does not have to be exactly 1 to read as set.
        prefs.store().SetInt("bOOl" + name + "leVEl0COMPLEteDbOOl", c.storedCompleted ? 7 : 0);
        prefs.store().SetInt("InTEgeR" + name + "leVEl0HighsCOrEInTEgeR", c.storedHigh);
        LevelData* l = MakeLevel(name + "Level", c.authored);
        MakeList(name, {l});
        EXPECT_EQ(l->IsUnlocked(), c.storedUnlocked) << name;
        EXPECT_EQ(l->HasCompleted(), c.storedCompleted) << name;
        EXPECT_EQ(l->HighScore(), c.storedHigh) << name;
    }
}

TEST_F(Lists, LoadingPutsStoredValuesBackOverUnsavedPlayAndLeavesTheRest) {
    LevelData* a = MakeLevel("A");
    LevelData* b = MakeLevel("B");
    LevelsData* list = MakeList("S", {a, b});
    // Stored after the list's activation has already loaded, so it takes effect only at the
    // explicit LoadData below. No other key exists for either level.
    prefs.store().SetInt("bOOlSleVEl0UNLOCkedbOOl", 0);
    a->Unlock(true);
    b->Unlock(true);
    // Raises the best score to 2 as well; with no stored high score to replace it, that value
    // survives the load.
    a->SetScore(2);
    list->LoadData();
    EXPECT_FALSE(a->IsUnlocked());  // stored false wins over the unsaved unlock
    EXPECT_TRUE(b->IsUnlocked());   // nothing stored: play's value stays
    EXPECT_EQ(a->Score(), 2);       // the latest score is never stored or loaded
    EXPECT_EQ(a->HighScore(), 2);
}

TEST_F(Lists, KeysCarryTheListNameAndThePositionInDecimal) {
    // Thirteen levels give a last index of 12, the two-digit position needed to check that keys
    // are not padded with zeros.
    auto levels = MakeLevels("L", 13);
    LevelsData* list = MakeList("SeriesA", levels);
    EXPECT_EQ(list->UnlockedKey(2), "SeriesAleVEl2UNLOCked");
    EXPECT_EQ(list->HighScoreKey(12), "SeriesAleVEl12HighsCOrE");
    EXPECT_EQ(list->CompletedKey(0), "SeriesAleVEl0COMPLEteD");
    levels[12]->SetScore(3);
    list->SaveData();
    // The key methods return the bare key; the stored entry carries a type marker before and after
    // it, which differs between flags and integers.
    EXPECT_EQ(prefs.store().GetInt("InTEgeRSeriesAleVEl12HighsCOrEInTEgeR"), 3);
    EXPECT_TRUE(Stored("bOOlSeriesAleVEl12UNLOCkedbOOl"));
    EXPECT_FALSE(Stored("bOOlSeriesAleVEl012UNLOCkedbOOl"));
}

TEST_F(Lists, TwoListsKeepSeparateProgressForTheSamePositions) {
    LevelData* a = MakeLevel("A");
    LevelData* b = MakeLevel("B");
    LevelsData* uk = MakeList("UK", {a});
    LevelsData* us = MakeList("US", {b});
    a->Complete(true);
    uk->SaveData();
    us->SaveData();
    // Both flags are flipped after saving, so each load has something to undo. If the lists shared
    // keys, the later save from US would have left false for both, and a would not come back as
    // completed.
    b->Complete(true);
    a->Complete(false);
    uk->LoadData();
    us->LoadData();
    EXPECT_TRUE(a->HasCompleted());
    EXPECT_FALSE(b->HasCompleted());
}

TEST_F(Lists, TheCurrentIndexStaysInsideTheList) {
    LevelsData* list = MakeList("S", MakeLevels("L", 4));
    // With four levels the valid range is 0 to 3: -1 is raised to 0, while 4 and 40 are lowered to
    // 3.
    struct Case {
        int32_t asked, kept;
    } cases[] = {{-1, 0}, {0, 0}, {2, 2}, {3, 3}, {4, 3}, {40, 3}};
    for (const Case& c : cases) {
        list->SetCurrentLevelIndex(c.asked);
        EXPECT_EQ(list->CurrentLevelIndex(), c.kept) << c.asked;
        EXPECT_EQ(list->CurrentLevel(), list->levels[size_t(c.kept)].get());
    }
    list->CurrentLevelIndex(9);  // the plain writer keeps what it is given
    EXPECT_EQ(list->CurrentLevelIndex(), 9);
}

TEST_F(Lists, AnEmptyListOrAnIndexOutsideItReadsAsNoLevelWithALog) {
    LevelsData* empty = MakeList("Empty", {});
    LevelsData* two = MakeList("Two", MakeLevels("T", 2));
    LogCapture log;
    // An empty list has no last index to clamp to, so the result must be 0 and not size minus one,
    // which would be -1.
    empty->SetCurrentLevelIndex(3);
    EXPECT_EQ(empty->CurrentLevelIndex(), 0);
    EXPECT_EQ(empty->CurrentLevel(), nullptr);
    EXPECT_TRUE(log.Contains("Empty has no levels"));
    // Uses the plain writer because SetCurrentLevelIndex would turn 5 into 1, and the out-of-range
    // read could not be reached.
    two->CurrentLevelIndex(5);
    EXPECT_EQ(two->CurrentLevel(), nullptr);
    EXPECT_TRUE(log.Contains("Two has no level at index 5"));
    empty->SaveData();
    empty->LoadData();
    EXPECT_TRUE(prefs.store().Entries().empty());
}

TEST_F(Lists, AMissingLevelIsSkippedWithALogNamingIt) {
    LevelData* a = MakeLevel("A");
    LevelsData* list = MakeList("Gap", {a});
    // Puts an empty reference in front, which moves the real level from position 0 to position 1.
    list->levels.insert(list->levels.begin(), Ref<LevelData>());
    LogCapture log;
    list->SaveData();
    EXPECT_TRUE(log.Contains("Gap: level 0 is missing"));
    EXPECT_FALSE(Stored("bOOlGapleVEl0UNLOCkedbOOl"));
    // Skipping the gap does not renumber what follows: the level is saved under its actual
    // position, 1.
    EXPECT_TRUE(Stored("bOOlGapleVEl1UNLOCkedbOOl"));
    list->LoadData();
    // One warning comes from SaveData and one from LoadData, as each walks past the same gap.
    EXPECT_EQ(log.Count(LogLevel::Warning), 2u);
}

TEST(ModeManager, SettingTheModeChangesOnlyTheMode) {
    Engine engine;
    auto* mode =
        engine.CreateObject("Modes")->AddComponent<ZAROZURIV::LevelManagement::ModeManager>();
    using ZAROZURIV::LevelManagement::ModeType;
    // Story is the mode of a fresh component, before anything has set one.
    EXPECT_EQ(mode->CurrentMode(), ModeType::Story);
    mode->SetCurrentMode(ModeType::Endless);
    EXPECT_EQ(mode->CurrentMode(), ModeType::Endless);
}

}  // namespace
