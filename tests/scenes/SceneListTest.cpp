// The game's own scene list: SceneType's values are scene indices, so the list
// must hold the scenes in exactly that order, and every care scene carries
// the loader and its way back to the menu.
#include <gtest/gtest.h>

#include "platform/content/ContentLoader.h"
#include "platform/core/TypeRegistry.h"
#include "platform/scene/Engine.h"
#include "scenes/BackKeyEvent.h"
#include "scenes/StuntSceneLoader.h"
#include "scenes/StuntSceneManager.h"

using namespace platform;

namespace {

TEST(SceneList, FollowsSceneTypeAndEveryCareSceneHasTheLoaderAndAWayBack) {
    Engine engine;
    ContentLoader& loader = ContentLoader::Install(engine, HORSE_SOURCE_DIR "/content");
    std::vector<ContentError> errors;
    ASSERT_TRUE(loader.InstallSceneList(errors)) << FormatErrors(errors);
    const EnumInfo* types = TypeRegistry::FindEnum(typeid(SceneType));
    ASSERT_NE(types, nullptr);
    ASSERT_EQ(types->members.size(), 10u);
    for (const auto& [name, value] : types->members) {
        SCOPED_TRACE(name);
        EXPECT_EQ(engine.scenes().SceneName(value), name);
        // The championships bring their own flow (and their own ways back).
        const bool care = value <= int32_t(SceneType::MockOut);
        if (!care) continue;
        std::string error;
        ASSERT_TRUE(engine.scenes().LoadSceneNow(value, LoadSceneMode::Single, &error)) << error;
        Scene* scene = engine.scenes().activeScene();
        // Every scene carries the manager, so it also works when opened on its
        // own; the menu's, loaded first, went on to the persistent set, and the
        // later copies go at the end of the frame.
        const bool first = SceneType(value) == SceneType::MainMenu;
        SceneObject* managerRoot =
            (first ? engine.scenes().persistentScene() : *scene).FindRoot("SceneManager");
        ASSERT_NE(managerRoot, nullptr);
        auto* m = managerRoot->GetComponent<StuntSceneManager>();
        ASSERT_NE(m, nullptr);
        EXPECT_FALSE(m->destroyOnLoad);
        EXPECT_EQ(m->loadingScreens.size(), 2u);
        SceneObject* back = scene->FindRoot("BackToMenu");
        if (first) {
            EXPECT_EQ(back, nullptr);
            continue;
        }
        ASSERT_NE(back, nullptr);
        EXPECT_NE(back->GetComponent<Game::BackKeyEvent>(), nullptr);
        EXPECT_NE(back->GetComponent<StuntSceneLoader>(), nullptr);
    }
}

}  // namespace
