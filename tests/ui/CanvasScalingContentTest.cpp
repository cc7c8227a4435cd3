// Canvases that scale with the screen all scale the same way (Expand: the
// 1280 x 720 design always fits), so a button on one canvas stays beside the
// button it was placed by on another at every shape from 4:3 to 21:9. A
// canvas left matching the height alone drifts at 4:3 (the trophies button
// once floated over the horse, away from SHOWS).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/content/ContentLoader.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "support/Prefs.h"

using namespace platform;

namespace {

void Drifting(const SceneObject& o, const std::string& where, std::vector<std::string>& out,
              size_t& seen) {
    const std::string path = where + "/" + o.name();
    if (const auto* c = o.GetComponent<ui::Canvas>();
        c && c->uiScaleMode == ui::CanvasScaleMode::ScaleWithScreenSize) {
        ++seen;
        if (c->screenMatchMode != ui::CanvasScreenMatchMode::Expand) out.push_back(path);
    }
    for (const auto& child : o.children()) Drifting(*child, path, out, seen);
}

TEST(ShippedCanvases, EveryScalingCanvasKeepsTheWholeDesignOnScreen) {
    testing_support::ScopedMemoryPrefs prefs;
    Engine engine;
    auto& loader = ContentLoader::Install(engine, HORSE_SOURCE_DIR "/content");
    std::vector<ContentError> errors;
    ASSERT_TRUE(loader.InstallSceneList(errors)) << FormatErrors(errors);
    std::vector<std::string> drifting;
    size_t seen = 0;
    for (int32_t i = 0; i < engine.scenes().sceneCount(); ++i) {
        const std::string scene = engine.scenes().SceneName(i);
        std::string error;
        ASSERT_TRUE(engine.scenes().LoadSceneNow(i, LoadSceneMode::Single, &error))
            << scene << error;
        for (const auto& scn : engine.scenes().loadedScenes())
            for (const auto& root : scn->roots()) Drifting(*root, scene, drifting, seen);
    }
    for (std::string file : loader.source().List("prefabs")) {
        if (!file.ends_with(".json")) continue;
        file = file.substr(0, file.size() - 5);
        if (file.starts_with("prefabs/")) file = file.substr(8);
        SceneObject* t = loader.PrefabTemplate(file);
        ASSERT_NE(t, nullptr) << file;
        Drifting(*t, "prefabs/" + file, drifting, seen);
    }
    EXPECT_GE(seen, 20u) << "the walk found the canvases";
    for (const auto& d : drifting) ADD_FAILURE() << d << " scales by one direction only";
}

}  // namespace
