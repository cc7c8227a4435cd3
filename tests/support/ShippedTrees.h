// Visits every object tree the game ships: the roots of each scene in the
// scene list, loaded one at a time, and the template of every prefab (those
// cloned at run time included). Content tests that must hold for everything
// a player can meet walk it instead of loading scenes and prefabs themselves.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/content/ContentLoader.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "support/Prefs.h"

namespace testing_support {

// visit(root, where): where is the scene's name or "prefabs/<path>". Fails the
// calling test (and stops) when content does not load.
inline void ForEachShippedTree(
    const std::function<void(const platform::SceneObject&, const std::string&)>& visit) {
    using namespace platform;
    ScopedMemoryPrefs prefs;
    Engine engine;
    auto& loader = ContentLoader::Install(engine, HORSE_SOURCE_DIR "/content");
    std::vector<ContentError> errors;
    ASSERT_TRUE(loader.InstallSceneList(errors)) << FormatErrors(errors);
    for (int32_t i = 0; i < engine.scenes().sceneCount(); ++i) {
        const std::string scene = engine.scenes().SceneName(i);
        std::string error;
        ASSERT_TRUE(engine.scenes().LoadSceneNow(i, LoadSceneMode::Single, &error))
            << scene << error;
        for (const auto& scn : engine.scenes().loadedScenes())
            for (const auto& root : scn->roots()) visit(*root, scene);
    }
    const std::vector<std::string> prefabs = loader.source().List("prefabs");
    ASSERT_FALSE(prefabs.empty());
    for (std::string file : prefabs) {
        if (!file.ends_with(".json")) continue;
        file = file.substr(0, file.size() - 5);
        if (file.starts_with("prefabs/")) file = file.substr(8);
        SceneObject* t = loader.PrefabTemplate(file);
        ASSERT_NE(t, nullptr) << file;
        visit(*t, "prefabs/" + file);
    }
}

}  // namespace testing_support
