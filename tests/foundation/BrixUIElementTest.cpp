// BrixUIElement reports its UI rectangle after its creation handler ran, and
// a deriving class's Initialize runs in its place.
#include <gtest/gtest.h>

#include "foundation/BrixUIElement.h"
#include "platform/scene/Engine.h"

using namespace platform;

namespace {

struct Panel : ZAROZURIV::UI::BrixUIElement {
    int initialized = 0;
    ui::RectTransform* seen = nullptr;
    void Initialize() override {
        BrixUIElement::Initialize();
        ++initialized;
        seen = rectTransform();
    }
};

TEST(BrixUIElement, CachesTheRectangleOnCreationThroughTheVirtualInitialize) {
    Engine engine;
    auto dormant = std::make_unique<SceneObject>("Panel");
    auto* rect = dormant->AddComponent<ui::RectTransform>();
    auto* panel = dormant->AddComponent<Panel>();
    EXPECT_EQ(panel->rectTransform(), nullptr);  // nothing before creation
    engine.Place(std::move(dormant));
    EXPECT_EQ(panel->initialized, 1);
    EXPECT_EQ(panel->seen, rect);
    EXPECT_EQ(panel->rectTransform(), rect);
}

}  // namespace
