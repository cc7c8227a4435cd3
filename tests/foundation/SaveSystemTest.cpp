// The save file front ends and the saveable state: merging saves across scenes,
// restoring only what has an entry, the clamped coin counter, path resolution,
// restores that stop at the first entry of the wrong kind, unreadable files
// moved aside, refused file names and reloading the last scene.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "foundation/BrixSaveSystem.h"
#include "foundation/GameData.h"
#include "foundation/GameDataManager.h"
#include "foundation/GameManager.h"
#include "foundation/GenericSaveableObject.h"
#include "foundation/SaveSystem.h"
#include "foundation/SaveableEntity.h"
#include "platform/app/DataFolder.h"
#include "platform/core/Log.h"
#include "platform/nrbf/NrbfWriter.h"
#include "platform/nrbf/SaveFile.h"
#include "platform/scene/Engine.h"
#include "scenes/BrixSceneManager.h"
#include "support/Near.h"
#include "support/Prefs.h"

using namespace platform;
using namespace ZAROZURIV::DataManagement::SaveSystem;
using testing_support::TempDir;
using ZAROZURIV::Core::GameDataManager;
namespace fs = std::filesystem;

namespace {

// An entity's entry is a dictionary keyed by component type name. This key leads to the one
// holding "position" and "rotation".
const char* kGeneric = "ZAROZURIV.DataManagement.SaveSystem.GenericSaveableObject";

// Binary mode keeps the bytes as stored, so results can be compared exactly. A path that cannot be
// opened gives an empty string, not a failure.
std::string ReadBytes(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// Replaces what the file held. The stream closes on return, so the bytes are in the file before
// the next step reads it; a failed open goes unreported.
void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f << bytes;
}

// One string serves as object name and as entity identifier, so a test finds the object with
// FindRoot(id) and its saved entry with Find(id). The yaw is in degrees about the y axis.
SceneObject* Horse(Scene& s, const std::string& id, Vector3 position, float yaw = 0) {
    SceneObject* o = s.CreateRoot(id);
    o->AddComponent<SaveableEntity>()->uniqueIdentifier = id;
    o->AddComponent<GenericSaveableObject>();
    o->position(position);
    o->eulerAngles(Vector3(0, yaw, 0));
    return o;
}

// With usePersistentPath off the path is taken as given, which keeps the save inside the test's
// temporary folder. No GameDataManager is added, so the tests call Save and Load themselves.
BrixSaveSystem* Holder(Scene& s, const std::string& path) {
    auto* save = s.CreateRoot("Holder")->AddComponent<BrixSaveSystem>();
    save->usePersistentPath = false;
    save->saveFilePath = path;
    return save;
}

// The save holder of the shipped scenes: loads when its scene starts.
void AutoLoadingHolder(Scene& s, const std::string& path) {
    // The manager and the save system share one object. The path may be set after autoLoad because
    // the load waits until the scene starts, when the builder has returned.
    SceneObject* o = s.CreateRoot("Holder");
    o->AddComponent<GameDataManager>()->autoLoad = true;
    auto* save = o->AddComponent<BrixSaveSystem>();
    save->usePersistentPath = false;
    save->saveFilePath = path;
}

// Looked up afresh for each use, since every scene load builds another holder and a pointer from
// before the load would belong to the scene that was left.
BrixSaveSystem* FindHolder(Engine& engine) {
    return engine.FindFirst<BrixSaveSystem>();
}

// Entities named after the Vector3s they stand at, and a holder, per scene.
SceneBuilder SceneWith(std::vector<std::pair<std::string, Vector3>> horses, std::string path) {
    // Captured by value: the scene list keeps this builder and runs it on each load, long after
    // the arguments of SceneWith are gone.
    return [=](Scene& s, std::string&) {
        for (auto& [id, p] : horses) Horse(s, id, p);
        Holder(s, path);
        return true;
    };
}

}  // namespace

// ---------------------------------------------------------------------------
// Capture and restore

TEST(SaveState, SavingInTwoScenesKeepsTheFirstScenesEntries) {
    // Both scenes save to the same file, so the second save has to start from what the file
    // already holds and add "b" to it. A save that wrote only the active scene would lose "a".
    TempDir dir;
    const std::string file = dir.File("game.sav");
    Engine engine;
    engine.scenes().SetSceneList(
        {{"A", SceneWith({{"a", {1, 2, 3}}}, file)}, {"B", SceneWith({{"b", {4, 5, 6}}}, file)}});
    ASSERT_TRUE(engine.scenes().LoadSceneNow(0));
    FindHolder(engine)->Save();
    ASSERT_TRUE(engine.scenes().LoadSceneNow(1));
    FindHolder(engine)->Save();

    const SaveDictionary state = SaveFile::Read(file);
    ASSERT_TRUE(state.Find("a") && state.Find("b"));
    // The index is rewritten by each save, so it names scene B, at position 1 of the list, and no
    // longer scene A.
    EXPECT_EQ(*state.Find("currentSceneBuildIndex")->AsInt(), 1);
    // Three levels lead to a value: entity identifier, component type name, field name. Position
    // (1, 2, 3) is checked through x and z.
    const SaveValue& a = *state.Find("a")->AsDictionary()->Find(kGeneric);
    const SaveVector3 p = *a.AsDictionary()->Find("position")->AsVector3();
    EXPECT_EQ(p.x, 1);
    EXPECT_EQ(p.z, 3);
    // The previous file is kept as the backup.
    EXPECT_FALSE(SaveFile::Read(SaveFile::BackupPath(file)).Contains("b"));
}

TEST(SaveState, RestoreMovesEntitiesWithEntriesAndLeavesTheOthers) {
    TempDir dir;
    const std::string file = dir.File("game.sav");
    Engine engine;
    // The builder may capture by reference because file is declared before the engine and so
    // outlives it.
    engine.scenes().SetSceneList({{"A", [&](Scene& s, std::string&) {
                                       Horse(s, "turned", {2, 0, 7}, 90);
                                       Holder(s, file);
                                       return true;
                                   }}});
    ASSERT_TRUE(engine.scenes().LoadSceneNow(0));
    FindHolder(engine)->Save();
    // A 90-degree yaw is stored as (0, 90, 0).
    const SaveDictionary saved = SaveFile::Read(file);
    // The rotation is saved as Euler angles in degrees, not as a quaternion, which is why it can
    // be read as a vector here.
    const SaveVector3 r = *saved.Find("turned")
                               ->AsDictionary()
                               ->Find(kGeneric)
                               ->AsDictionary()
                               ->Find("rotation")
                               ->AsVector3();
    EXPECT_NEAR(r.x, 0, 1e-3);
    EXPECT_NEAR(r.y, 90, 1e-3);
    EXPECT_NEAR(r.z, 0, 1e-3);

    SceneObject* turned = engine.scenes().activeScene()->FindRoot("turned");
    // Taken before the object is turned back to zero, as the reference for what the load has to
    // bring back.
    const Quaternion orientation = turned->rotation();
    turned->position({0, 0, 0});
    turned->eulerAngles({0, 0, 0});
    // Created after the save, so the file has no entry for it and the load must pass it by.
    SceneObject* other = Horse(*engine.scenes().activeScene(), "unsaved", {9, 9, 9}, 45);
    FindHolder(engine)->Load();
    EXPECT_NEAR(turned->position().x, 2, 1e-5);
    EXPECT_NEAR(turned->position().z, 7, 1e-5);
    // A quaternion and its negative describe the same orientation, so equal orientations give a
    // dot product of 1 or -1. The absolute value accepts both.
    EXPECT_NEAR(std::abs(glm::dot(turned->rotation(), orientation)), 1, 1e-5);
    EXPECT_EQ(other->position(), Vector3(9, 9, 9));
    EXPECT_NEAR(other->eulerAngles().y, 45, 1e-3);
}

// Each case spoils one entry; the restore stops there, what came before stays,
// and the file keeps its bytes.
// A damaged save (tests/data/save/bad_numbers.sav) holds a position that is not
// a number, one far beyond any scene and rotations that are not finite: each
// is refused with an error naming the entity, the object keeps what the scene
// gave it, the sound values beside them are restored, and nothing non-finite
// is written back.
TEST(SaveState, NumbersNoSceneHasAreRefusedAndTheSceneValueKept) {
    Engine engine;
    Scene& s = engine.scenes().EnsureActiveScene();
    // The starting values differ from the sound ones in the file, so kept and restored values can
    // be told apart: "h" starts at yaw 0 and should end at 90, "good" starts at the origin and
    // should end at (4, 0, -4).
    SceneObject* h = Horse(s, "h", {1, 2, 3});
    SceneObject* far = Horse(s, "far", {5, 5, 5}, 45);
    SceneObject* good = Horse(s, "good", {0, 0, 0}, 30);
    LogCapture log;
    // Goes straight to the restore without a holder, so the test data is only read and nothing is
    // written beside it.
    RestoreSceneState(SaveFile::Read(HORSE_SOURCE_DIR "/tests/data/save/bad_numbers.sav"));
    EXPECT_EQ(h->position(), Vector3(1, 2, 3));
    // Refusal works per value, not per entity: the position of "h" was refused, yet its rotation
    // of 90 comes from the file.
    EXPECT_NEAR(h->eulerAngles().y, 90, 1e-3);
    EXPECT_EQ(far->position(), Vector3(5, 5, 5));
    EXPECT_NEAR(far->eulerAngles().y, 45, 1e-3);
    EXPECT_EQ(good->position(), Vector3(4, 0, -4));
    EXPECT_NEAR(good->eulerAngles().y, 30, 1e-3);
    // One error for each refused value: the position of "h", both values of "far" and the rotation
    // of "good" make four.
    EXPECT_EQ(log.Count(LogLevel::Error), 4u);
    for (const char* named : {"position of \"h\"", "position of \"far\"", "rotation of \"far\"",
                              "rotation of \"good\""})
        EXPECT_TRUE(log.Contains(named)) << named;
    // A fresh capture reads the objects as the restore left them, so a non-finite number that
    // slipped into a transform would turn up here.
    SaveDictionary captured;
    CaptureSceneState(captured);
    for (const char* id : {"h", "far", "good"}) {
        const SaveDictionary& e = *captured.Find(id)->AsDictionary()->Find(kGeneric)->AsDictionary();
        for (const char* key : {"position", "rotation"}) {
            const SaveVector3 v = *e.Find(key)->AsVector3();
            EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z)) << id;
        }
    }
}

TEST(SaveState, RestoreStopsAtTheFirstEntryOfTheWrongKind) {
    // One way to damage a captured state, with what the load should then do and log.
    struct Case {
        const char* name;
        // Edits the state in place before it is written to the file.
        std::function<void(SaveDictionary&)> spoil;
        // Whether "first" ends at the file's x of 10 or keeps the scene's 1.
        bool firstRestored;
        // Part of the logged error that tells this failure from the others.
        const char* message;
    };
    // Returns a reference into the state, so Set and Remove on the result change the state itself.
    // The entity and its component entry must exist, as the lookups are dereferenced unchecked.
    auto generic = [](SaveDictionary& s, const char* id) -> SaveDictionary& {
        return *s.Find(id)->AsDictionary()->Find(kGeneric)->AsDictionary();
    };
    // The checks rest on "first" being restored before the other two. Spoiling "second" leaves x
    // at 10, 2 and 3. Spoiling the rotation of "first" gives the same numbers, because its
    // position is set before the missing rotation is noticed.
    const std::vector<Case> cases = {
        {"entity entry not a dictionary", [](SaveDictionary& s) { s.Set("second", int32_t(4)); },
         true, "is a int, not a dictionary"},
        {"position not a vector",
         [&](SaveDictionary& s) { generic(s, "second").Set("position", 1.5f); }, true,
         "\"position\" in the save state is a float"},
        // The position comes before the rotation and stays.
        {"rotation missing", [&](SaveDictionary& s) { generic(s, "first").Remove("rotation"); },
         true, "no \"rotation\""},
    };
    for (const Case& c : cases) {
        // A new folder and engine for each case, so no file or moved object carries over into the
        // next one.
        TempDir dir;
        const std::string file = dir.File("game.sav");
        Engine engine;
        engine.scenes().SetSceneList(
            {{"A", SceneWith({{"first", {1, 1, 1}}, {"second", {2, 2, 2}}, {"third", {3, 3, 3}}},
                             file)}});
        ASSERT_TRUE(engine.scenes().LoadSceneNow(0));
        SaveDictionary state;
        // Capturing the live scene gives a state of the right shape. Its positions are then all
        // set to 10, which no object in the scene has, so a restored object shows at once.
        CaptureSceneState(state);
        for (const char* id : {"first", "second", "third"})
            generic(state, id).Set("position", SaveVector3{10, 10, 10});
        c.spoil(state);
        SaveFile::Write(file, state);
        // Taken after the spoiled state is written, as the baseline for the check that a failed
        // load neither rewrites nor moves the file.
        const std::string bytes = ReadBytes(file);

        LogCapture log;
        FindHolder(engine)->Load();
        Scene& scene = *engine.scenes().activeScene();
        EXPECT_EQ(scene.FindRoot("first")->position().x, c.firstRestored ? 10 : 1) << c.name;
        EXPECT_EQ(scene.FindRoot("second")->position().x, 2) << c.name;
        EXPECT_EQ(scene.FindRoot("third")->position().x, 3) << c.name;
        EXPECT_TRUE(log.Contains(c.message)) << c.name;
        // Exactly one error, since the restore ends at the first bad entry instead of reporting
        // its way through the rest.
        EXPECT_EQ(log.Count(LogLevel::Error), 1u) << c.name;
        EXPECT_EQ(ReadBytes(file), bytes) << c.name;
    }
}

TEST(SaveState, GameDataManagerWithoutGameDataEntryStopsTheRestore) {
    Engine engine;
    // The engine's assets own the GameData, and the manager and the test both use the same object
    // through plain pointers.
    auto* data = engine.assets().Add("save/Data", std::make_unique<GameData>());
    data->minMaxCoins = {0, 100};
    SceneObject* o = engine.scenes().EnsureActiveScene().CreateRoot("Manager");
    auto* manager = o->AddComponent<GameDataManager>();
    manager->gameData = data;
    data->SetCoins(40);
    // The whole captured state is compared, so an extra or missing key fails as well. The lambda
    // is called on the spot to build the nested dictionary in one expression.
    EXPECT_EQ(manager->CaptureState(), SaveValue(SaveDictionary([] {
                  SaveDictionary game, d;
                  game.Set("debugMode", false);
                  game.Set("coins", int32_t(40));
                  d.Set("gameDATA", game);
                  return d;
              }())));
    // Has no "gameDATA" key. The manager must throw instead of falling back to defaults, and the
    // 40 coins must still be there afterwards.
    SaveDictionary empty;
    EXPECT_THROW(manager->RestoreState(empty), SaveStateError);
    EXPECT_EQ(data->Coins(), 40);
}

TEST(SaveState, AutoSaveOnLeavingASceneOrQuittingCapturesThatScene) {
    TempDir dir;
    const std::string file = dir.File("game.sav");
    // This holder saves automatically but does not load, so each visit to the scene starts with
    // the horse at (1, 0, 1) again, whatever the file holds.
    auto holderScene = [&](Scene& s, std::string&) {
        Horse(s, "h", {1, 0, 1});
        SceneObject* o = s.CreateRoot("SaveHolder");
        o->AddComponent<SaveableEntity>()->uniqueIdentifier = "holder";
        o->AddComponent<GameDataManager>()->autoSave = true;
        auto* save = o->AddComponent<BrixSaveSystem>();
        save->usePersistentPath = false;
        save->saveFilePath = file;
        return true;
    };
    // Returns a copy of the vector, so it can be called on the temporary that SaveFile::Read
    // returns.
    auto horseAt = [&](const SaveDictionary& state) {
        return *state.Find("h")
                    ->AsDictionary()
                    ->Find(kGeneric)
                    ->AsDictionary()
                    ->Find("position")
                    ->AsVector3();
    };
    {
        // The enclosing block sets the engine's lifetime: its destruction at the closing brace
        // stands for quitting the game.
        Engine engine;
        engine.scenes().SetSceneList(
            {{"Menu", [](Scene&, std::string&) { return true; }}, {"Paddock", holderScene}});
        ASSERT_TRUE(engine.scenes().LoadSceneNow(1));
        // Away from the builder's x of 1, so a saved 4 can only come from a capture made while the
        // scene was being left.
        engine.scenes().activeScene()->FindRoot("h")->position({4, 0, 4});
        ASSERT_TRUE(engine.scenes().LoadSceneNow(0));
        const SaveDictionary left = SaveFile::Read(file);
        // The save must happen before the active scene changes: the index is 1, the paddock being
        // left, not 0, the menu being loaded.
        EXPECT_EQ(*left.Find("currentSceneBuildIndex")->AsInt(), 1);
        EXPECT_EQ(horseAt(left).x, 4);
        ASSERT_TRUE(engine.scenes().LoadSceneNow(1));
        // A third x value, differing from the 4 already in the file, so the last check cannot pass
        // on the save made earlier.
        engine.scenes().activeScene()->FindRoot("h")->position({6, 0, 6});
    }
    // The engine went down with the paddock loaded.
    EXPECT_EQ(horseAt(SaveFile::Read(file)).x, 6);
}

// ---------------------------------------------------------------------------
// The coin counter

TEST(SaveState, CoinsStayInsideTheirBoundsAndReportEachChange) {
    GameData data;
    data.minMaxCoins = {0, 1000};
    int updates = 0;
    data.onCoinsUpdated.Attach(&updates, [&] { ++updates; });
    // Clamped, not refused: 0 + 5000 goes to the upper bound of 1000, and the listener is told
    // once.
    data.AddCoins(5000);
    EXPECT_EQ(data.Coins(), 1000);
    EXPECT_EQ(updates, 1);
    SaveDictionary state;
    state.Set("debugMode", true);
    // Stored counts go through the same bounds as added ones, so -3 comes back as 0.
    state.Set("coins", int32_t(-3));
    data.RestoreState(state);
    EXPECT_EQ(data.Coins(), 0);
    EXPECT_TRUE(data.DebugMode());
    // Sums never wrap.
    data.minMaxCoins = {INT_MIN, INT_MAX};
    data.SetCoins(INT_MAX);
    // In 32 bits this sum would wrap to -2; the counter has to stay at the upper bound.
    data.AddCoins(INT_MAX);
    EXPECT_EQ(data.Coins(), INT_MAX);
    data.SetCoins(INT_MIN);
    // INT_MIN - INT_MAX is -4294967295, which would wrap to 1 in 32 bits.
    data.SubtractCoins(INT_MAX);
    EXPECT_EQ(data.Coins(), INT_MIN);
    data.SetCoins(0);
    // 0 - INT_MIN is 2147483648, one more than INT_MAX. Subtracting by adding the negated argument
    // in 32 bits would already overflow at the negation.
    data.SubtractCoins(INT_MIN);
    EXPECT_EQ(data.Coins(), INT_MAX);
    // A coin count of the wrong kind changes nothing.
    state.Set("coins", 5.0f);
    // The kind is checked before the counter is touched: a float throws although 5 would fit the
    // bounds.
    EXPECT_THROW(data.RestoreState(state), SaveStateError);
    EXPECT_EQ(data.Coins(), INT_MAX);
}

// ---------------------------------------------------------------------------
// Paths and files

TEST(SaveState, PathIsResolvedOnceAndKept) {
    TempDir dir;
    // The override is static and outlives this test, which is why the last statement of the test
    // sets it again.
    DataFolder::SetOverride(dir.path().string());
    BrixSaveSystem raw;
    raw.usePersistentPath = false;
    raw.saveFilePath = "relative/raw.sav";
    EXPECT_EQ(raw.PathToSaveFile(), "relative/raw.sav");
    // The first call to PathToSaveFile fixed the path, so changing the field afterwards has no
    // effect on this instance.
    raw.saveFilePath = "other.sav";
    EXPECT_EQ(raw.PathToSaveFile(), "relative/raw.sav");
    // usePersistentPath keeps its default here, and the name is then put behind the data folder's
    // path.
    BrixSaveSystem persistent;
    persistent.saveFilePath = "game.sav";
    EXPECT_EQ(persistent.PathToSaveFile(), DataFolder::Path() + "game.sav");
    DataFolder::SetOverride("");
}

TEST(SaveState, UnreadableFileIsMovedAsideAndANewSaveBegins) {
    TempDir dir;
    const std::string file = dir.File("game.sav");
    // A valid stream cut short after 20 bytes: it begins like a save but ends before its
    // dictionary is complete.
    WriteBytes(file, nrbf::Write(SaveDictionary{}).substr(0, 20));
    Engine engine;
    // Held by the engine's assets and not by the scene, so the test can set coins on it directly
    // after the load.
    auto* data = engine.assets().Add("save/Data", std::make_unique<GameData>());
    data->minMaxCoins = {0, 100};
    data->debugMode = true;
    engine.scenes().SetSceneList({{"A", [&](Scene& s, std::string&) {
                                       SceneObject* o = s.CreateRoot("Holder");
                                       // The identifier under which the state of the manager is
                                       // saved, and the first key looked up at the end.
                                       o->AddComponent<SaveableEntity>()->uniqueIdentifier = "m";
                                       auto* m = o->AddComponent<GameDataManager>();
                                       m->gameData = data;
                                       m->autoLoad = true;
                                       auto* save = o->AddComponent<BrixSaveSystem>();
                                       save->usePersistentPath = false;
                                       save->saveFilePath = file;
                                       return true;
                                   }}});
    LogCapture log;
    // The automatic load on activation logs and goes on.
    ASSERT_TRUE(engine.scenes().LoadSceneNow(0));
    EXPECT_TRUE(log.Contains("a new save begins"));
    // The damaged file is moved, not copied, so the path is free for the next save.
    EXPECT_FALSE(fs::exists(file));
    // Counts the names that begin with the prefix: rfind with position 0 can match only at the
    // start, and each match adds 1.
    size_t aside = 0;
    for (auto& e : fs::directory_iterator(dir.path()))
        aside += e.path().filename().string().rfind("game.sav.corrupt-", 0) == 0;
    EXPECT_EQ(aside, 1u);
    data->SetCoins(70);
    // Saves through the manager this time, which has to reach the save system on its own object.
    // The 70 coins lie inside 0 to 100 and so arrive unclamped.
    engine.FindFirst<GameDataManager>()->Save();
    const SaveDictionary state = SaveFile::Read(file);
    EXPECT_EQ(*state.Find("m")
                   ->AsDictionary()
                   ->Find("ZAROZURIV.Core.GameDataManager")
                   ->AsDictionary()
                   ->Find("gameDATA")
                   ->AsDictionary()
                   ->Find("coins")
                   ->AsInt(),
              70);
}

// Whatever stands where the save should be and cannot be read as one (a FIFO,
// a folder, a link to a device) is set aside whole on the automatic load, and
// every later save is written.
TEST(SaveState, WhatCannotBeReadInTheSavesPlaceIsSetAsideAndSavingGoesOn) {
    struct Case {
        const char* name;
        // Puts the obstacle at the save path before the engine exists, so the automatic load is
        // the first to meet it.
        std::function<void(const std::string&)> make;
    };
    // Each one defeats a plain open-and-read differently: opening a FIFO for reading waits for a
    // writer, a folder has no bytes to read, /dev/zero never ends and /dev/null is empty at once.
    // A load that read blindly would hang on the first or third.
    const Case cases[] = {
        {"fifo", [](const std::string& p) { ::mkfifo(p.c_str(), 0644); }},
        {"folder",
         [](const std::string& p) {
             fs::create_directory(p);
             // The content lets the end of the test check that the folder was moved with what it
             // held.
             WriteBytes(p + "/inside", "kept");
         }},
        {"zero", [](const std::string& p) { fs::create_symlink("/dev/zero", p); }},
        {"null", [](const std::string& p) { fs::create_symlink("/dev/null", p); }},
    };
    for (const Case& c : cases) {
        TempDir dir;
        const std::string file = dir.File("game.sav");
        c.make(file);
        Engine engine;
        engine.scenes().SetSceneList({{"A", [&](Scene& s, std::string&) {
                                           Horse(s, "a", {1, 2, 3});
                                           AutoLoadingHolder(s, file);
                                           return true;
                                       }}});
        LogCapture log;
        ASSERT_TRUE(engine.scenes().LoadSceneNow(0)) << c.name;
        EXPECT_TRUE(log.Contains("a new save begins")) << c.name;
        // The first save writes to the freed path; the second finds a regular save there. Both
        // ways have to work.
        for (int round = 0; round < 2; ++round) {
            FindHolder(engine)->Save();
            EXPECT_TRUE(SaveFile::Read(file).Contains("a")) << c.name;
        }
        std::vector<fs::path> aside;
        for (auto& e : fs::directory_iterator(dir.path()))
            if (e.path().filename().string().rfind("game.sav.corrupt-", 0) == 0)
                aside.push_back(e.path());
        // Still exactly one after the load and both saves, so the saves themselves set nothing
        // aside.
        ASSERT_EQ(aside.size(), 1u) << c.name;
        if (std::string(c.name) == "folder") {
            EXPECT_EQ(ReadBytes((aside[0] / "inside").string()), "kept");
        }
    }
}

// A save damaged by one byte beside a good backup (tests/data/save/ours.sav):
// the automatic load restores the backup and says so, the backup's entries of
// other scenes live on through later saves, and the backup is never replaced
// by anything that did not come from it. With the backup damaged too, both are
// kept aside and a new save begins.
TEST(SaveState, AnUnreadableSaveIsRestoredFromItsBackup) {
    const std::string good = ReadBytes(HORSE_SOURCE_DIR "/tests/data/save/ours.sav");
    std::string damaged = good;
    // One changed byte at the very start is enough to make the stream unreadable, while its length
    // stays the same.
    damaged[0] = 'X';
    for (const bool backupDamaged : {false, true}) {
        TempDir dir;
        const std::string file = dir.File("game.sav");
        WriteBytes(file, damaged);
        WriteBytes(SaveFile::BackupPath(file), backupDamaged ? damaged : good);
        Engine engine;
        engine.scenes().SetSceneList({{"A", [&](Scene& s, std::string&) {
                                           // The identifier matches an entry in the save, and the
                                           // object starts at the origin, so (1, 2, 3) can only
                                           // come from the restored backup.
                                           Horse(s, "horse", {0, 0, 0});
                                           AutoLoadingHolder(s, file);
                                           return true;
                                       }}});
        LogCapture log;
        ASSERT_TRUE(engine.scenes().LoadSceneNow(0));
        Scene& scene = *engine.scenes().activeScene();
        // Looks for the marker anywhere in the name, since the set-aside save and the set-aside
        // backup begin differently and both have to be counted.
        size_t aside = 0;
        for (auto& e : fs::directory_iterator(dir.path()))
            aside += e.path().filename().string().find(".corrupt-") != std::string::npos;
        if (!backupDamaged) {
            EXPECT_TRUE(log.Contains("the backup " + SaveFile::BackupPath(file) + " is restored"));
            EXPECT_EQ(scene.FindRoot("horse")->position(), Vector3(1, 2, 3));
            EXPECT_EQ(ReadBytes(file), good) << "the backup's copy takes the save's place";
            EXPECT_EQ(aside, 1u);
        } else {
            EXPECT_TRUE(log.Contains("a new save begins (the backup cannot be used"));
            EXPECT_EQ(scene.FindRoot("horse")->position(), Vector3(0, 0, 0));
            EXPECT_EQ(aside, 2u) << "the save and its backup are both kept aside";
        }
        scene.FindRoot("horse")->position({4, 0, 4});
        // Each save turns the previous file into the backup, so after three rounds the backup too
        // comes from a later save. An entry dropped by a save would be gone from both files.
        for (int round = 0; round < 3; ++round) FindHolder(engine)->Save();
        const SaveDictionary saved = SaveFile::Read(file);
        // No object in this scene is called "name", so the entry survives only if every save
        // carries it over from the file. With both files damaged there is nothing to carry it
        // from.
        EXPECT_EQ(saved.Contains("name"), !backupDamaged) << "the backup's other entries live on";
        const SaveDictionary backup = SaveFile::Read(SaveFile::BackupPath(file));
        EXPECT_EQ(backup.Contains("name"), !backupDamaged);
        EXPECT_TRUE(backup.Contains("horse"));
    }
}

TEST(SaveState, AForeignStreamIsLeftByALoadAndSetAsideByASave) {
    TempDir dir;
    const std::string file = dir.File("game.sav");
    // A sound .NET stream holding a string, not a save state.
    std::string foreign(
        "\x00\x01\x00\x00\x00\xff\xff\xff\xff\x01\x00\x00\x00\x00\x00\x00\x00"
        "\x06\x01\x00\x00\x00\x02hi\x0b",
        26);
    // The string was built with an explicit length because its bytes include zeros, at which a
    // plain C string would end.
    WriteBytes(file, foreign);
    Engine engine;
    engine.scenes().SetSceneList({{"A", SceneWith({{"a", {1, 2, 3}}}, file)}});
    ASSERT_TRUE(engine.scenes().LoadSceneNow(0));
    LogCapture log;
    FindHolder(engine)->Load();
    // The stream itself can be read and only its content is wrong, so the load reports one error
    // and leaves the file in place.
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains("not a dictionary"));
    EXPECT_EQ(ReadBytes(file), foreign);
    // Saving goes on; the foreign file is kept beside the new save.
    FindHolder(engine)->Save();
    EXPECT_TRUE(SaveFile::Read(file).Contains("a"));
    // Becomes true only if the file set aside has the foreign bytes unchanged; finding the name
    // alone is not enough.
    bool kept = false;
    for (auto& e : fs::directory_iterator(dir.path()))
        if (e.path().filename().string().rfind("game.sav.corrupt-", 0) == 0)
            kept = ReadBytes(e.path().string()) == foreign;
    EXPECT_TRUE(kept);
}

TEST(SaveState, SaveSystemKeepsFileNamesInsideTheDataFolder) {
    TempDir dir;
    // A subfolder of the temporary folder, so that "../escape.sav" would land in the temporary
    // folder itself, where the test can look for it.
    DataFolder::SetOverride((dir.path() / "data").string());
    Engine engine;
    SceneObject* o = engine.scenes().EnsureActiveScene().CreateRoot("Saves");
    auto* saves = o->AddComponent<SaveSystem>();
    LogCapture log;
    // A step to the parent, an absolute path, no name at all, and a path that enters "a" and then
    // climbs two levels, ending one above the data folder.
    for (const char* name : {"../escape.sav", "/tmp/escape.sav", "", "a/../../b.sav"}) {
        // An empty result marks a refused name. Save and Delete are called with the same names
        // because each of them has to refuse on its own.
        EXPECT_EQ(saves->GetPathFromSaveFile(name), "") << name;
        saves->Save(name);
        saves->Delete(name);
    }
    EXPECT_FALSE(fs::exists(dir.path() / "escape.sav"));
    // A lower bound of one error per name, as each name is passed to three calls and more than one
    // may log.
    EXPECT_GE(log.Count(LogLevel::Error), 4u);
    EXPECT_EQ(saves->GetPathFromSaveFile("slot1.sav"), DataFolder::Path() + "slot1.sav");
    saves->Save("slot1.sav");
    EXPECT_TRUE(fs::exists(DataFolder::Path() + "slot1.sav"));
    DataFolder::SetOverride("");
}

TEST(SaveState, LoadLastSceneLoadsTheSavedSceneThenRestores) {
    TempDir dir;
    DataFolder::SetOverride(dir.path().string());
    Engine engine;
    auto scene = [](bool withSaves) {
        // The inner lambda copies withSaves, because the scene list runs it after the outer call
        // has returned.
        return [=](Scene& s, std::string&) {
            Horse(s, "h", {0, 0, 0});
            if (withSaves) s.CreateRoot("Saves")->AddComponent<SaveSystem>();
            return true;
        };
    };
    engine.scenes().SetSceneList({{"Menu", scene(false)}, {"Paddock", scene(true)}});
    ASSERT_TRUE(engine.scenes().LoadSceneNow(1));
    SceneObject* keeper = engine.scenes().activeScene()->FindRoot("Saves");
    auto* saves = keeper->GetComponent<SaveSystem>();
    // Keeps the object alive when the paddock is left. Without this the saves pointer would dangle
    // once the menu is loaded, and LoadLastScene is called from there.
    engine.MarkPersistent(keeper);
    engine.scenes().activeScene()->FindRoot("h")->position({5, 0, 5});
    saves->Save("slot.sav");
    ASSERT_TRUE(engine.scenes().LoadSceneNow(0));

    saves->LoadLastScene("slot.sav");
    // The scene change and the restore after it are given a few frames to finish before anything
    // is checked.
    for (int i = 0; i < 5; ++i) engine.Step(0.1f);
    EXPECT_EQ(engine.scenes().activeSceneIndex(), 1);
    // The builder puts the horse at the origin, so this position shows that the restore ran after
    // the scene was built, not before.
    EXPECT_EQ(engine.scenes().activeScene()->FindRoot("h")->position(), Vector3(5, 0, 5));

    // A stored index outside the scene list loads nothing.
    SaveDictionary state = saves->LoadFile("slot.sav");
    // The list has two scenes, so only 0 and 1 are valid.
    state.Set("currentSceneBuildIndex", int32_t(99));
    saves->SaveFile("slot.sav", state);
    // Starts from the menu, so that staying at index 0 can be told from a load of the paddock at
    // index 1.
    ASSERT_TRUE(engine.scenes().LoadSceneNow(0));
    LogCapture log;
    saves->LoadLastScene("slot.sav");
    for (int i = 0; i < 5; ++i) engine.Step(0.1f);
    EXPECT_EQ(engine.scenes().activeSceneIndex(), 0);
    EXPECT_TRUE(log.Contains("scene index 99 is not in the scene list"));
    DataFolder::SetOverride("");
}

// Both services are found among the holder's active descendants only, also
// by a duplicate holder that destroys itself, and stay empty when absent.
TEST(SaveState, ServiceHolderFindsItsGameDataManagerAndSceneLoader) {
    Engine engine;
    Scene& s = engine.scenes().EnsureActiveScene();
    SceneObject* root = s.CreateRoot("Services");
    // Inactive and placed before the active child, so a search that did not skip inactive objects
    // would return its scene manager first.
    auto* spare = root->AddChild(std::make_unique<SceneObject>("Spare"));
    spare->SetActive(false);
    spare->AddComponent<ZAROZURIV::LevelManagement::BrixSceneManager>();
    auto* child = root->AddChild(std::make_unique<SceneObject>("Data"));
    auto* manager = child->AddComponent<GameDataManager>();
    auto* loader = child->AddComponent<ZAROZURIV::LevelManagement::BrixSceneManager>();
    auto* holder = root->AddComponent<ZAROZURIV::Core::GameManager>();
    SceneObject* other = s.CreateRoot("More Services");
    // A second holder on a tree without services. It must find nothing, not the services that
    // belong to the first.
    auto* duplicate = other->AddComponent<ZAROZURIV::Core::GameManager>();
    // Activation comes last, when both trees are complete, so the holders search with all the
    // services in place.
    engine.ActivateScene(s);
    EXPECT_EQ(holder->GameDataManager(), manager);
    EXPECT_EQ(holder->BrixSceneManager(), loader);
    EXPECT_EQ(duplicate->GameDataManager(), nullptr);
    EXPECT_EQ(duplicate->BrixSceneManager(), nullptr);
}
