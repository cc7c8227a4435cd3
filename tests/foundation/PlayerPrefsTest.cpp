// The typed preference facades, PlayerPrefInt and the settings keys: stored-key
// format, kinds as separate name spaces, defaults, and the two facades agreeing.
#include <gtest/gtest.h>

#include "foundation/BrixKeys.h"
#include "foundation/BrixPlayerPrefs.h"
#include "foundation/GamePlayerPrefs.h"
#include "foundation/PlayerPrefInt.h"
#include "support/Prefs.h"

using Game::GamePlayerPrefs;
using platform::PreferenceStore;
using ZAROZURIV::DataManagement::BrixPlayerPrefs;

namespace {

// Checks how typed preference values are laid out in the key-value store and that the two static
// facades and PlayerPrefInt work on the same entries. The fixture holds an in-memory store, built
// anew for each test, so a test begins with no entries. A value saved through a facade goes into
// that store under the tag of its kind, the caller's key and the tag again; tests then read it
// back through a facade or look at the raw store. Tags and the current store are shared state, so
// a test that changes either puts it back.
class PlayerPrefs : public ::testing::Test {
  protected:
    testing_support::ScopedMemoryPrefs prefs;
    PreferenceStore& store() { return prefs.store(); }
    // Gives the stored keys with their tags, in the order of Entries(), which the exact lists
    // below rely on.
    std::vector<std::string> StoredKeys() {
        std::vector<std::string> keys;
        for (auto& e : store().Entries()) keys.push_back(e.key);
        return keys;
    }
};

TEST_F(PlayerPrefs, EachKindIsStoredUnderItsTagAroundTheKey) {
    BrixPlayerPrefs::SaveInt(2, BrixKeys::GRAPHICS_LEVEL_KEY);
    BrixPlayerPrefs::SaveBool(true, BrixKeys::ENABLE_SOUND_KEY);
    BrixPlayerPrefs::SaveFloat(0.5f, "volume");
    BrixPlayerPrefs::SaveString("Thunder", "selectedName");

    EXPECT_EQ(store().GetInt("InTEgeRgraphicsLEveLInTEgeR", -1), 2);
    EXPECT_EQ(store().GetInt("bOOluseSOunDbOOl", -1), 1);  // a bool is the integer 1
    EXPECT_EQ(store().GetFloat("flOaTvolumeflOaT", -1), 0.5f);
    EXPECT_EQ(store().GetString("StRingselectedNameStRing", ""), "Thunder");
    EXPECT_EQ(StoredKeys().size(), 4u);  // nothing stored under any other key

    BrixPlayerPrefs::SaveBool(false, BrixKeys::ENABLE_SOUND_KEY);
    EXPECT_EQ(store().GetInt("bOOluseSOunDbOOl", -1), 0);
}

TEST_F(PlayerPrefs, TheEmptyKeyIsLegalAndIsTheTagTwice) {
    BrixPlayerPrefs::SaveInt(3, "");
    BrixPlayerPrefs::SaveBool(true, "");
    BrixPlayerPrefs::SaveFloat(1.5f, "");
    BrixPlayerPrefs::SaveString("s", "");
    // The order is that of the stored bytes, not of the four saves above: I, S, b, f.
    EXPECT_EQ(StoredKeys(), (std::vector<std::string>{"InTEgeRInTEgeR", "StRingStRing", "bOOlbOOl",
                                                      "flOaTflOaT"}));
    EXPECT_EQ(BrixPlayerPrefs::LoadInt(""), 3);
    EXPECT_TRUE(BrixPlayerPrefs::LoadBool(""));
    EXPECT_EQ(PlayerPrefInt().value(), 3);  // a zero-initialised one reads the empty key
}

TEST_F(PlayerPrefs, KeysAreJoinedExactlyAsPassed) {
    BrixPlayerPrefs::SaveInt(1, "Coins");
    // Neither case nor blanks are normalised, and a key that already looks tagged gets its tags
    // once more, so none of these reach the entry.
    for (const char* other : {"coins", "COINS", "Coins ", "InTEgeRCoinsInTEgeR"})
        EXPECT_FALSE(BrixPlayerPrefs::HasInt(other)) << other;
    EXPECT_TRUE(store().HasKey("InTEgeRCoinsInTEgeR"));
}

TEST_F(PlayerPrefs, NeverWrittenKeysLoadTheDefaultOfTheirKind) {
    EXPECT_EQ(BrixPlayerPrefs::LoadInt("never"), 0);
    EXPECT_EQ(BrixPlayerPrefs::LoadFloat("never"), 0.0f);
    EXPECT_EQ(BrixPlayerPrefs::LoadString("never"), "");
    EXPECT_FALSE(BrixPlayerPrefs::LoadBool("never"));
    for (auto has : {&BrixPlayerPrefs::HasInt, &BrixPlayerPrefs::HasFloat,
                     &BrixPlayerPrefs::HasString, &BrixPlayerPrefs::HasBool})
        EXPECT_FALSE(has("never"));
    EXPECT_TRUE(store().Entries().empty());  // reading wrote nothing
}

TEST_F(PlayerPrefs, TheFourKindsAreSeparateNameSpaces) {
    BrixPlayerPrefs::SaveInt(5, "x");
    EXPECT_TRUE(BrixPlayerPrefs::HasInt("x"));
    EXPECT_FALSE(BrixPlayerPrefs::HasBool("x"));
    EXPECT_FALSE(BrixPlayerPrefs::HasFloat("x"));
    EXPECT_FALSE(BrixPlayerPrefs::HasString("x"));
    // Bools are kept as integers too, so only the differing tag stops the 5 from loading as true.
    EXPECT_FALSE(BrixPlayerPrefs::LoadBool("x"));
    EXPECT_EQ(BrixPlayerPrefs::LoadFloat("x"), 0.0f);

    // Each kind under the same caller key is its own entry.
    BrixPlayerPrefs::SaveBool(false, "x");
    BrixPlayerPrefs::SaveFloat(2.5f, "x");
    BrixPlayerPrefs::SaveString("five", "x");
    EXPECT_EQ(BrixPlayerPrefs::LoadInt("x"), 5);
    EXPECT_FALSE(BrixPlayerPrefs::LoadBool("x"));
    EXPECT_EQ(BrixPlayerPrefs::LoadFloat("x"), 2.5f);
    EXPECT_EQ(BrixPlayerPrefs::LoadString("x"), "five");
    EXPECT_EQ(store().Entries().size(), 4u);
}

TEST_F(PlayerPrefs, AnyNonZeroIntegerUnderABoolKeyLoadsAsTrue) {
    // Written straight into the store, since SaveBool stores true as 1 and false as 0. The lowest
    // int32 has just its top bit set, so a conversion that looked at the low bits would lose it.
    for (int32_t stored : {7, -1, 1, std::numeric_limits<int32_t>::min()}) {
        store().SetInt("bOOluseSOunDbOOl", stored);
        EXPECT_TRUE(BrixPlayerPrefs::LoadBool(BrixKeys::ENABLE_SOUND_KEY)) << stored;
    }
    store().SetInt("bOOluseSOunDbOOl", 0);
    EXPECT_FALSE(BrixPlayerPrefs::LoadBool(BrixKeys::ENABLE_SOUND_KEY));
    EXPECT_TRUE(BrixPlayerPrefs::HasBool(BrixKeys::ENABLE_SOUND_KEY));
}

// What one facade writes the other reads, in both directions and for every kind.
struct Facade {
    const char* name;
    void (*saveInt)(int32_t, std::string_view);
    void (*saveFloat)(float, std::string_view);
    void (*saveString)(std::string_view, std::string_view);
    void (*saveBool)(bool, std::string_view);
    int32_t (*loadInt)(std::string_view);
    float (*loadFloat)(std::string_view);
    std::string (*loadString)(std::string_view);
    bool (*loadBool)(std::string_view);
    bool (*hasInt)(std::string_view);
    bool (*hasBool)(std::string_view);
};

// The initialisers are matched to the members by position. LoadBool, HasInt and HasBool have the
// same type, so swapping two of them would compile and test the wrong function.
const Facade kBrix{"Brix",
                   &BrixPlayerPrefs::SaveInt,
                   &BrixPlayerPrefs::SaveFloat,
                   &BrixPlayerPrefs::SaveString,
                   &BrixPlayerPrefs::SaveBool,
                   &BrixPlayerPrefs::LoadInt,
                   &BrixPlayerPrefs::LoadFloat,
                   &BrixPlayerPrefs::LoadString,
                   &BrixPlayerPrefs::LoadBool,
                   &BrixPlayerPrefs::HasInt,
                   &BrixPlayerPrefs::HasBool};
const Facade kGame{"Game",
                   &GamePlayerPrefs::SaveInt,
                   &GamePlayerPrefs::SaveFloat,
                   &GamePlayerPrefs::SaveString,
                   &GamePlayerPrefs::SaveBool,
                   &GamePlayerPrefs::LoadInt,
                   &GamePlayerPrefs::LoadFloat,
                   &GamePlayerPrefs::LoadString,
                   &GamePlayerPrefs::LoadBool,
                   &GamePlayerPrefs::HasInt,
                   &GamePlayerPrefs::HasBool};

TEST_F(PlayerPrefs, EachFacadeReadsWhatTheOtherWrote) {
    for (auto [writer, reader] : {std::pair{&kBrix, &kGame}, std::pair{&kGame, &kBrix}}) {
        SCOPED_TRACE(std::string(writer->name) + " writes, " + reader->name + " reads");
        // Without this the second pass could read the equal values left by the first and prove
        // nothing about its own writer.
        BrixPlayerPrefs::DeleteSaveData();
        writer->saveInt(-42, "Coins");
        writer->saveFloat(0.75f, "volume");
        writer->saveString("Storm", "name");
        writer->saveBool(true, BrixKeys::ENABLE_MUSIC_KEY);
        EXPECT_EQ(reader->loadInt("Coins"), -42);
        EXPECT_EQ(reader->loadFloat("volume"), 0.75f);
        EXPECT_EQ(reader->loadString("name"), "Storm");
        EXPECT_TRUE(reader->loadBool(BrixKeys::ENABLE_MUSIC_KEY));
        EXPECT_TRUE(reader->hasInt("Coins"));
        EXPECT_FALSE(reader->hasBool("Coins"));
    }
    // Writing through either facade stores one entry, not two.
    GamePlayerPrefs::SaveInt(1, "Coins");
    BrixPlayerPrefs::SaveInt(2, "Coins");
    EXPECT_EQ(GamePlayerPrefs::LoadInt("Coins"), 2);
    // The second pass left four entries, Coins, volume, name and the music flag; the two saves of
    // Coins reused one of them.
    EXPECT_EQ(store().Entries().size(), 4u);
}

TEST_F(PlayerPrefs, DeleteSaveDataRemovesEveryEntryOfEveryKind) {
    PlayerPrefInt coins("Coins", 270);
    coins.value(10);
    BrixPlayerPrefs::SaveBool(true, "flag");
    GamePlayerPrefs::SaveString("s", "text");
    // This key carries no tags, so its loss shows that the whole store is emptied, not just the
    // keys a facade could build.
    store().SetFloat("written by something else", 1);
    GamePlayerPrefs::DeleteSaveData();
    EXPECT_TRUE(store().Entries().empty());
    EXPECT_EQ(coins.value(), 270);
    EXPECT_FALSE(BrixPlayerPrefs::HasBool("flag"));
    EXPECT_FALSE(GamePlayerPrefs::HasString("text"));
}

TEST_F(PlayerPrefs, TagsAreReadFromTheFieldsAtEachCall) {
    const std::string saved = BrixPlayerPrefs::INT_ENCRYPTION_STRING;
    BrixPlayerPrefs::INT_ENCRYPTION_STRING = "N";
    BrixPlayerPrefs::SaveInt(1, "k");
    // The field outlives the test, so leaving it at N would change the integer keys of later tests
    // in the same process. It also makes the HasInt below look for InTEgeRkInTEgeR, while the
    // entry sits under NkN.
    BrixPlayerPrefs::INT_ENCRYPTION_STRING = saved;
    EXPECT_TRUE(store().HasKey("NkN"));
    EXPECT_FALSE(BrixPlayerPrefs::HasInt("k"));
}

TEST_F(PlayerPrefs, SaveFlushesAFileStore) {
    testing_support::TempDir dir;
    const std::string path = dir.File(PreferenceStore::kFileName);
    std::string error;
    // SetCurrent hands back the store it replaces; it is kept here and put back at the end, so the
    // fixture finds its own store in place when it is torn down.
    auto saved = PreferenceStore::SetCurrent(PreferenceStore::Open(path, error));
    ASSERT_TRUE(PreferenceStore::HasCurrent()) << error;
    BrixPlayerPrefs::SaveInt(1, "k");
    // New writes gather in the -wal file beside the store, which Save brings back to zero length.
    // The log still has to exist afterwards, as file_size throws for a missing file.
    EXPECT_GT(std::filesystem::file_size(path + "-wal"), 0u);
    BrixPlayerPrefs::Save();
    EXPECT_EQ(std::filesystem::file_size(path + "-wal"), 0u);
    GamePlayerPrefs::SaveInt(2, "k");
    GamePlayerPrefs::Save();
    EXPECT_EQ(std::filesystem::file_size(path + "-wal"), 0u);
    PreferenceStore::SetCurrent(std::move(saved));
}

// ---------------------------------------------------------------------------

TEST_F(PlayerPrefs, PlayerPrefIntDefaultsByPresenceNotByValue) {
    PlayerPrefInt health("Thunderhealth", 100);
    EXPECT_EQ(health.value(), 100);
    EXPECT_FALSE(BrixPlayerPrefs::HasInt("Thunderhealth"));  // reading stores nothing
    health.value(0);
    // A fallback applied whenever the value is 0 would return 100 here; the presence of the entry
    // decides instead.
    EXPECT_EQ(health.value(), 0);
    health.value(-7);  // no range check
    EXPECT_EQ(BrixPlayerPrefs::LoadInt("Thunderhealth"), -7);
    EXPECT_EQ(PlayerPrefInt("other").m_defaultValue, 0);
}

TEST_F(PlayerPrefs, PlayerPrefIntsWithOneKeyAreViewsOfOneEntry) {
    PlayerPrefInt a("Gems", 5);
    PlayerPrefInt b("Gems", 9);  // another default does not make another entry
    // The copy takes over key and default but no value; each object goes to the store when read,
    // so a write through one shows in the others.
    PlayerPrefInt copy = a;
    a.value(12);
    EXPECT_EQ(b.value(), 12);
    EXPECT_EQ(copy.value(), 12);
    copy.value(3);
    EXPECT_EQ(a.value(), 3);
    BrixPlayerPrefs::SaveInt(40, "Gems");  // and of the facade's entry
    EXPECT_EQ(b.value(), 40);
    BrixPlayerPrefs::DeleteSaveData();
    EXPECT_EQ(a.value(), 5);
    EXPECT_EQ(b.value(), 9);
}

// Values already on a device are found only under these exact stored keys.
TEST_F(PlayerPrefs, SettingsLiveUnderTheirDocumentedStoredKeys) {
    BrixPlayerPrefs::SaveBool(true, BrixKeys::ENABLE_SHADOWS_KEY);
    BrixPlayerPrefs::SaveInt(1, BrixKeys::GRAPHICS_LEVEL_KEY);
    BrixPlayerPrefs::SaveInt(1, BrixKeys::CONTROLS_TYPE_KEY);
    BrixPlayerPrefs::SaveBool(true, BrixKeys::ENABLE_SOUND_KEY);
    BrixPlayerPrefs::SaveBool(true, BrixKeys::ENABLE_MUSIC_KEY);
    // Only the keys matter here, not the saved values. Music sorts first among the bools because E
    // comes before e in byte order.
    EXPECT_EQ(StoredKeys(), (std::vector<std::string>{
                                "InTEgeRcontrolsTypeInTEgeR", "InTEgeRgraphicsLEveLInTEgeR",
                                "bOOlusEMUsIcbOOl", "bOOluseSHadOWSbOOl", "bOOluseSOunDbOOl"}));
}

}  // namespace
