// Every button and toggle the game ships answers a click with a sound: each
// one, in every scene and every prefab (those cloned at run time included),
// carries a UI::ButtonSound with a clip. scripts/wire-button-sounds adds the
// missing ones; this test fails when a new button was not wired.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/ButtonSound.h"
#include "platform/ui/Toggle.h"
#include "support/ShippedTrees.h"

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
    std::vector<std::string> unwired;
    size_t seen = 0;
    testing_support::ForEachShippedTree([&](const SceneObject& root, const std::string& where) {
        Unwired(root, where, unwired, seen);
    });
    EXPECT_GE(seen, 100u) << "the walk found the buttons";
    EXPECT_TRUE(unwired.empty()) << unwired.size() << " without a click, first: "
                                 << (unwired.empty() ? "" : unwired[0])
                                 << " (run scripts/wire-button-sounds)";
}

}  // namespace
