// Every button and toggle the game ships answers a click with a sound: each
// one, in every scene and every prefab (those cloned at run time included),
// carries a UI::ButtonSound with a clip. scripts/wire-button-sounds adds the
// missing ones; this test fails when a new button was not wired.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/content/ContentLoader.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/ButtonSound.h"
#include "platform/ui/Toggle.h"
#include "support/Prefs.h"

using namespace platform;

namespace {

// Paths of the buttons and toggles under o (inactive ones too) without a click.
void Unwired(const SceneObject& o, const std::string& where, std::vector<std::string>& out,
             size_t& seen) {
    const std::string path = where + "/" + o.name();
    if (o.GetComponent<ui::Button>() || o.GetComponent<ui::Toggle>()) {
        ++seen;
        const auto* sound = o.GetComponent<ui::ButtonSound>();
        if (!sound || !sound->clip) out.push_back(path);
    }
    for (const auto& child : o.children()) Unwired(*child, path, out, seen);
}

TEST(ShippedButtons, EveryButtonAndToggleOfEverySceneAndPrefabClicks) {
    testing_support::ScopedMemoryPrefs prefs;
    Engine engine;
    auto& loader = ContentLoader::Install(engine, HORSE_SOURCE_DIR "/content");
    std::vector<ContentError> errors;
    ASSERT_TRUE(loader.InstallSceneList(errors)) << FormatErrors(errors);
    std::vector<std::string> unwired;
    size_t seen = 0;
    for (int32_t i = 0; i < engine.scenes().sceneCount(); ++i) {
        const std::string scene = engine.scenes().SceneName(i);
        std::string error;
        ASSERT_TRUE(engine.scenes().LoadSceneNow(i, LoadSceneMode::Single, &error))
            << scene << error;
        for (const auto& scn : engine.scenes().loadedScenes())
            for (const auto& root : scn->roots()) Unwired(*root, scene, unwired, seen);
    }
    const std::vector<std::string> prefabs = loader.source().List("prefabs");
    ASSERT_FALSE(prefabs.empty());
    for (std::string file : prefabs) {
        if (!file.ends_with(".json")) continue;
        file = file.substr(0, file.size() - 5);
        if (file.starts_with("prefabs/")) file = file.substr(8);
        SceneObject* t = loader.PrefabTemplate(file);
        ASSERT_NE(t, nullptr) << file;
        Unwired(*t, "prefabs/" + file, unwired, seen);
    }
    EXPECT_GE(seen, 100u) << "the walk found the buttons";
    EXPECT_TRUE(unwired.empty()) << unwired.size() << " without a click, first: "
                                 << (unwired.empty() ? "" : unwired[0])
                                 << " (run scripts/wire-button-sounds)";
}

}  // namespace
