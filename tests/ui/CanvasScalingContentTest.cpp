// Canvases that scale with the screen all scale the same way (Expand: the
// 1280 x 720 design always fits), so a button on one canvas stays beside the
// button it was placed by on another at every shape from 4:3 to 21:9. A
// canvas left matching the height alone drifts at 4:3 (the trophies button
// once floated over the horse, away from SHOWS).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "support/ShippedTrees.h"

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
    std::vector<std::string> drifting;
    size_t seen = 0;
    testing_support::ForEachShippedTree([&](const SceneObject& root, const std::string& where) {
        Drifting(root, where, drifting, seen);
    });
    EXPECT_GE(seen, 20u) << "the walk found the canvases";
    for (const auto& d : drifting) ADD_FAILURE() << d << " scales by one direction only";
}

}  // namespace
