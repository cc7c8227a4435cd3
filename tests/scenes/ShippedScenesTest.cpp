// The scenes as shipped in content/: each one opened on its own starts
// without a warning or an error (a missing service, a missing reference) and
// carries the loader its ways out use; every scene that pays the player shows
// the one statistics bar, authored once; and the loading screens are ordered the way the level flow
// and the loaders that name them expect.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "horse/GameManager.h"
#include "horse/StatsUIManager.h"
#include "levels/PrisonLevelManager.h"
#include "levels/StuntLevelSelection.h"
#include "platform/content/ContentLoader.h"
#include "platform/core/Log.h"
#include "platform/scene/Engine.h"
#include "scenes/StuntSceneLoader.h"
#include "scenes/StuntSceneManager.h"
#include "support/Prefs.h"

using namespace platform;

namespace {

class ShippedScenes : public ::testing::Test {
  protected:
    void SetUp() override { Fresh(); }

    // A new run of the game: nothing persistent left from an earlier scene.
    void Fresh() {
        engine = std::make_unique<Engine>();
        auto& loader = ContentLoader::Install(*engine, HORSE_SOURCE_DIR "/content");
        std::vector<ContentError> errors;
        ASSERT_TRUE(loader.InstallSceneList(errors)) << FormatErrors(errors);
    }

    bool Load(int32_t index) {
        std::string error;
        const bool ok = engine->scenes().LoadSceneNow(index, LoadSceneMode::Single, &error);
        EXPECT_TRUE(ok) << engine->scenes().SceneName(index) << ": " << error;
        return ok;
    }

    testing_support::ScopedMemoryPrefs prefs;  // a fresh install
    std::unique_ptr<Engine> engine;
};

TEST_F(ShippedScenes, EachStartsOnItsOwnWithoutAWarningAndShowsTheBarWhereItPays) {
    for (int32_t i = 0; i < engine->scenes().sceneCount(); ++i) {
        Fresh();
        const std::string scene = engine->scenes().SceneName(i);
        SCOPED_TRACE(scene);
        LogCapture log;
        if (!Load(i)) continue;
        // Past the bar's late refresh and the first timers.
        for (int frame = 0; frame < 30; ++frame) engine->Step(1.0f / 60);
        for (const LogEntry& entry : log.entries()) {
            EXPECT_EQ(entry.level, LogLevel::Info) << entry.message;
        }
        if (engine->FindFirst<Game::GameManager>()) {
            EXPECT_NE(engine->FindFirst<Game::StatsUIManager>(), nullptr)
                << "the wallet and the horse change here, but no bar shows them";
        }
        // A button that leaves through the loader needs one, also when the
        // scene was opened on its own.
        if (!engine->FindAll<StuntSceneLoader>(true).empty()) {
            EXPECT_NE(engine->FindFirst<StuntSceneManager>(), nullptr)
                << "its ways out lead nowhere without the loader";
        }
    }
}

// Every scene places the bar's prefab; a copy authored elsewhere would drift
// from it.
TEST(ShippedContent, TheStatisticsBarIsAuthoredOnce) {
    namespace fs = std::filesystem;
    const fs::path root = HORSE_SOURCE_DIR "/content";
    std::vector<std::string> holders;
    std::function<void(const nlohmann::json&, const std::string&)> walk =
        [&](const nlohmann::json& j, const std::string& file) {
            if (j.is_object()) {
                if (j.value("type", nlohmann::json()) == "Game::StatsUIManager")
                    holders.push_back(file);
                for (auto& [key, value] : j.items()) walk(value, file);
            } else if (j.is_array()) {
                for (auto& value : j) walk(value, file);
            }
        };
    for (const char* folder : {"scenes", "prefabs"})
        for (auto& entry : fs::recursive_directory_iterator(root / folder)) {
            if (entry.path().extension() != ".json") continue;
            std::ifstream in(entry.path());
            walk(nlohmann::json::parse(in), fs::relative(entry.path(), root).string());
        }
    EXPECT_EQ(holders, std::vector<std::string>{"prefabs/ui/StatsBar.json"});
}

// The level flow replays a round behind the loader's first screen, so that
// one is the shows'; each screen's own loader names its place in the list
// (its load hides the screen at that index); the level flow's way to the
// menu and the selection's way into a show name the screens the menu buttons
// and the show ring use.
TEST_F(ShippedScenes, TheLoadingScreensAreWhereTheirUsersLookForThem) {
    ASSERT_TRUE(Load(int32_t(SceneType::MainMenu)));
    auto* manager = StuntSceneManager::Instance();
    ASSERT_NE(manager, nullptr);
    ASSERT_EQ(manager->loadingScreens.size(), 2u);
    ASSERT_TRUE(manager->loadingScreens[0]);
    EXPECT_EQ(manager->loadingScreens[0]->name(), "ShowScreen");
    for (size_t i = 0; i < manager->loadingScreens.size(); ++i) {
        auto* own = manager->loadingScreens[i]->GetComponent<StuntSceneLoader>();
        ASSERT_NE(own, nullptr);
        EXPECT_EQ(own->loadingIndex, int32_t(i)) << manager->loadingScreens[i]->name();
    }
    const int32_t showScreen = 0, stableScreen = 1;
    for (auto* selection : engine->FindAll<StuntLevelSelection>(true))
        EXPECT_EQ(selection->loadingScreenIndex, showScreen);
    for (SceneType show : {SceneType::UKChamionShip, SceneType::USChamionShip,
                           SceneType::AustralianChamionShip, SceneType::AfricanChamionShip}) {
        SCOPED_TRACE(int32_t(show));
        ASSERT_TRUE(Load(int32_t(show)));
        auto* flow = engine->FindFirst<PrisonLevelManager>();
        ASSERT_NE(flow, nullptr);
        EXPECT_EQ(flow->menuLoadingIndex, stableScreen);
        SceneObject* back = engine->scenes().activeScene()->FindRoot("BackToMenu");
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->GetComponent<StuntSceneLoader>()->loadingIndex, stableScreen);
    }
}

}  // namespace
