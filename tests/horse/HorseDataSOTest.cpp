// Horse records: stored keys from the record name, clamps on write, the unlock
// flag loaded on activation and saved on deactivation, and the authored records.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

#include "foundation/BrixPlayerPrefs.h"
#include "horse/HorseDataSO.h"
#include "platform/core/TypeRegistry.h"
#include "platform/scene/Engine.h"
#include "support/Prefs.h"

using Game::HorseDataSO;
using platform::PreferenceStore;
using ZAROZURIV::DataManagement::BrixPlayerPrefs;

namespace {

// Builds a record without adding it to the asset database, so the flag stays as passed until a
// test calls Load or LoadHorseData. The same default goes to all five statistics.
std::unique_ptr<HorseDataSO> Record(const std::string& recordName, bool unlocked,
                                    int32_t defaults = 0) {
    auto h = std::make_unique<HorseDataSO>();
    h->name(recordName);
    // The keys are derived from the name, so the name has to be set first; "Thunder" gives
    // "Thunderhealth", "ThunderXP" and so on.
    h->setKeys();
    // A default is only what a statistic reads as while its key is absent; setting it writes
    // nothing to the store.
    for (PlayerPrefInt* p : {&h->_health, &h->_love, &h->_energy, &h->_level, &h->_xp})
        p->m_defaultValue = defaults;
    h->isUnlocked = unlocked;
    return h;
}

class HorseRecords : public ::testing::Test {
  protected:
    // Declared before the engine and therefore destroyed after it, so records that save their flag
    // while the engine goes down still write to this store.
    testing_support::ScopedMemoryPrefs prefs;
    PreferenceStore& store() { return prefs.store(); }
    platform::Engine engine;
    // Loaded the way the game loads it: added to the asset database, which activates it.
    HorseDataSO* Load(const std::string& path, std::unique_ptr<HorseDataSO> record) {
        // The database takes ownership. The returned pointer is borrowed and must not be used once
        // its path is unloaded or the engine is gone.
        return engine.assets().Add(path, std::move(record));
    }
};

TEST_F(HorseRecords, StatisticsAreStoredUnderTheRecordNameNotTheDisplayName) {
    auto h = Record("Thunder", false);
    // Differs from the record name on purpose: a key built from the display name would read
    // "Blazehealth" and fail below.
    h->horseName = "Blaze";
    EXPECT_EQ(h->_health.m_key, "Thunderhealth");
    EXPECT_EQ(h->_xp.m_key, "ThunderXP");
    EXPECT_EQ(h->_level.m_defaultValue, 0);
    EXPECT_EQ(h->isUnlockedKey(), "ThunderisUnlocked");

    h->health(1);
    h->love(2);
    h->energy(3);
    h->level(4);
    h->xp(5);
    // The setters have already stored their five values; this adds the flag, kept as 0 for false.
    h->SaveHorseData();
    std::vector<std::pair<std::string, int32_t>> stored;
    // The comparison depends on order. The expected list is in byte order of the keys, where
    // capitals come before lower case, so XP precedes energy and the bOOl entry comes last.
    for (auto& e : store().Entries()) stored.emplace_back(e.key, e.intValue);
    EXPECT_EQ(stored, (std::vector<std::pair<std::string, int32_t>>{
                          {"InTEgeRThunderXPInTEgeR", 5},
                          {"InTEgeRThunderenergyInTEgeR", 3},
                          {"InTEgeRThunderhealthInTEgeR", 1},
                          {"InTEgeRThunderlevelInTEgeR", 4},
                          {"InTEgeRThunderloveInTEgeR", 2},
                          {"bOOlThunderisUnlockedbOOl", 0},
                      }));
}

TEST_F(HorseRecords, FirstRunKeepsTheAuthoredFlagAndDefaults) {
    // One record is authored unlocked and one locked, so a load that turned a missing flag into a
    // fixed true or false would fail on one of them.
    HorseDataSO* owned = Load("horses/Thunder", Record("Thunder", true, 100));
    HorseDataSO* locked = Load("horses/Storm", Record("Storm", false, 7));
    EXPECT_TRUE(owned->isUnlocked);
    EXPECT_FALSE(locked->isUnlocked);
    EXPECT_EQ(owned->health(), 100);
    EXPECT_EQ(owned->xp(), 100);
    EXPECT_EQ(locked->energy(), 7);
    EXPECT_TRUE(store().Entries().empty());  // loading and reading stored nothing
}

TEST_F(HorseRecords, HealthAndLoveAreClampedOnWriteTheOthersAreNot) {
    auto h = Record("Thunder", true);
    using Setter = void (HorseDataSO::*)(int32_t);
    // The rows run in order on one record and overwrite each other, so the last row of a statistic
    // decides what the getters return after the loop: 57 for health, 99 for love.
    const struct {
        const char* stat;
        Setter set;
        int32_t written;
        int32_t stored;
    } cases[] = {
        {"health", &HorseDataSO::health, 150, 100}, {"health", &HorseDataSO::health, -5, 0},
        {"health", &HorseDataSO::health, 100, 100}, {"health", &HorseDataSO::health, 0, 0},
        {"health", &HorseDataSO::health, 57, 57},   {"love", &HorseDataSO::love, -5, 0},
        {"love", &HorseDataSO::love, 101, 100},     {"love", &HorseDataSO::love, 99, 99},
        {"energy", &HorseDataSO::energy, 250, 250}, {"energy", &HorseDataSO::energy, -3, -3},
        {"level", &HorseDataSO::level, 999, 999},   {"XP", &HorseDataSO::xp, 123456, 123456},
    };
    for (auto& c : cases) {
        (h.get()->*c.set)(c.written);
        const std::string key = std::string("InTEgeRThunder") + c.stat + "InTEgeR";
        // No row stores -999, so a missing key cannot pass for an expected value.
        EXPECT_EQ(store().GetInt(key, -999), c.stored) << c.stat << " written " << c.written;
    }
    EXPECT_EQ(h->health(), 57);
    EXPECT_EQ(h->love(), 99);
}

TEST_F(HorseRecords, NothingIsCachedInTheRecord) {
    auto h = Record("Thunder", true, 50);
    EXPECT_EQ(h->health(), 50);
    // Takes the value first and the key without its type markers, exactly as m_key holds it.
    BrixPlayerPrefs::SaveInt(12, "Thunderhealth");  // written elsewhere, seen at once
    EXPECT_EQ(h->health(), 12);
    BrixPlayerPrefs::SaveInt(0, "Thunderenergy");  // a stored 0 is not the default
    EXPECT_EQ(h->energy(), 0);
    // Removes the stored 12, so the getter falls back to the default of 50 given above.
    BrixPlayerPrefs::DeleteSaveData();
    EXPECT_EQ(h->health(), 50);
}

TEST_F(HorseRecords, RecordsWithOneRecordNameShareEverythingStored) {
    auto a = Record("Thunder", false);
    auto b = Record("Thunder", false);
    a->horseName = "Thunder";
    b->horseName = "Someone else";
    a->health(80);
    a->love(70);
    a->energy(60);
    a->level(3);
    a->xp(40);
    // b sees the values without loading anything, because the statistics are read from the store
    // on each call.
    EXPECT_EQ(std::vector<int32_t>({b->health(), b->love(), b->energy(), b->level(), b->xp()}),
              std::vector<int32_t>({80, 70, 60, 3, 40}));
    a->isUnlocked = true;
    a->SaveHorseData();
    // Unlike the statistics, the flag is a plain field: it reaches b only after a has saved and b
    // has loaded, in that order.
    b->LoadHorseData();
    EXPECT_TRUE(b->isUnlocked);

    auto other = Record("Storm", false);
    EXPECT_EQ(other->health(), 0);
}

TEST_F(HorseRecords, AStoredFlagOverridesTheAuthoredOneOnActivation) {
    // A stored false counts as a value of its own and must win over the authored true, unlike a
    // flag that was never stored.
    BrixPlayerPrefs::SaveBool(false, "ThunderisUnlocked");
    BrixPlayerPrefs::SaveBool(true, "StormisUnlocked");
    EXPECT_FALSE(Load("horses/Thunder", Record("Thunder", true))->isUnlocked);
    EXPECT_TRUE(Load("horses/Storm", Record("Storm", false))->isUnlocked);
}

TEST_F(HorseRecords, TheFlagIsSavedWhenTheRecordIsUnloadedOrTheGameEnds) {
    HorseDataSO* storm = Load("horses/Storm", Record("Storm", false));
    storm->isUnlocked = true;  // bought
    // Unloading deactivates the record, which saves the flag; storm must not be used after this.
    engine.assets().Unload("horses/Storm");
    EXPECT_TRUE(BrixPlayerPrefs::HasBool("StormisUnlocked"));
    // The new record is authored locked, so true can only come from the store.
    EXPECT_TRUE(Load("horses/Storm", Record("Storm", false))->isUnlocked);  // next run

    {
        // A second engine in its own block: leaving the block ends that run and saves the flag,
        // while the fixture's engine stays up.
        platform::Engine run;
        run.assets().Add("horses/Blaze", Record("Blaze", true));
    }  // the game ends
    EXPECT_TRUE(BrixPlayerPrefs::LoadBool("BlazeisUnlocked"));
}

// The authored records: known type and fields, keys prepared from the file's
// own name, and a horse the player owns from the start.
TEST(HorseContent, RecordsUseTheirFileNameForTheirKeys) {
    const std::filesystem::path dir =
        std::filesystem::path(HORSE_SOURCE_DIR) / "content/assets/horses";
    // Content names its type by string, so the lookup goes through the registry; the assertion
    // below guards the later uses of the pointer.
    const platform::TypeInfo* type = platform::TypeRegistry::Find("Game::HorseDataSO");
    ASSERT_TRUE(type);
    int records = 0, owned = 0;
    for (auto& file : std::filesystem::directory_iterator(dir)) {
        if (file.path().extension() != ".json") continue;
        SCOPED_TRACE(file.path().string());
        ++records;
        std::ifstream in(file.path());
        // parse() and the at() calls below throw on a malformed file or a missing field, which
        // ends the test at that file.
        const nlohmann::json doc = nlohmann::json::parse(in);
        EXPECT_EQ(doc.at("type"), "Game::HorseDataSO");
        const std::string stem = file.path().stem().string();
        for (auto& [field, value] : doc.at("fields").items())
            EXPECT_TRUE(type->FindField(field)) << "unknown field " << field;
        const auto& fields = doc.at("fields");
        // The authored keys must equal what setKeys builds from the file name, so Thunder.json
        // needs "Thunderhealth". The suffix for _xp is the capital "XP", not the field name.
        for (auto [field, suffix] :
             {std::pair{"_health", "health"}, std::pair{"_love", "love"},
              std::pair{"_energy", "energy"}, std::pair{"_level", "level"}, std::pair{"_xp", "XP"}})
            EXPECT_EQ(fields.at(field).at("m_key"), stem + suffix) << field;
        EXPECT_FALSE(fields.at("horseName").get<std::string>().empty());
        EXPECT_GE(fields.at("price").get<int>(), 0);
        owned += fields.at("isUnlocked").get<bool>() ? 1 : 0;
    }
    // Lower bounds keep an empty directory from passing with no file checked.
    EXPECT_GE(records, 3);
    EXPECT_GE(owned, 1);
}

}  // namespace
