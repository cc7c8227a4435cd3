// UI layout checks of shipped scenes as a player sees them at phone and
// desktop screen sizes: a fixture that loads one scene of the content, and
// what is drawn, in draw order, with its rectangle on screen.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/content/ContentLoader.h"
#include "platform/input/InputSystem.h"
#include "platform/scene/Engine.h"
#include "platform/ui/UI.h"
#include "support/Prefs.h"

namespace testing_support {

struct ScreenSize {
    int32_t width, height;
};
// Desktop 16:9, a wide desktop, a phone (19.5:9), a 4:3 tablet and a 20:9 phone.
inline constexpr ScreenSize kLayoutScreens[] = {
    {1280, 720}, {1600, 720}, {2340, 1080}, {1024, 768}, {2400, 1080}};

inline bool Overlap(const platform::ui::Rect& a, const platform::ui::Rect& b) {
    const float w = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
    const float h = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
    return w > 0.5f && h > 0.5f;
}

inline std::string Show(const platform::ui::Rect& r) {
    return "(" + std::to_string(int(r.x)) + ", " + std::to_string(int(r.y)) + ", " +
           std::to_string(int(r.width)) + " x " + std::to_string(int(r.height)) + ")";
}

inline std::string Show(ScreenSize s) {
    return std::to_string(s.width) + " x " + std::to_string(s.height);
}

// Loads the scene named by the test's parameter, or by Load().
class SceneLayout {
  protected:
    ScopedMemoryPrefs prefs;
    platform::Engine engine;
    platform::InputSystem& input = platform::InputSystem::Install(engine);
    platform::ui::UISystem& ui = platform::ui::UISystem::Install(engine);

    void Load(const std::string& scene) {
        using namespace platform;
        ContentLoader& loader = ContentLoader::Install(engine, HORSE_SOURCE_DIR "/content");
        std::vector<ContentError> errors;
        ASSERT_TRUE(loader.InstallSceneList(errors)) << FormatErrors(errors);
        std::string error;
        ASSERT_TRUE(engine.scenes().LoadSceneNow(engine.scenes().IndexOf(scene),
                                                 LoadSceneMode::Single, &error))
            << error;
        engine.Step(1.0f / 30);
    }

    void Resize(ScreenSize s) {
        input.SetScreenSize(s.width, s.height);
        ui.UpdateLayoutAndTransforms();
    }

    // An object of the loaded scene by its path; a failure when it is missing.
    platform::SceneObject* Find(const std::string& path) {
        platform::SceneObject* o = engine.scenes().activeScene()->Find(path);
        if (!o) ADD_FAILURE() << "no " << path << " in the scene";
        return o;
    }

    platform::ui::Rect RectOf(platform::SceneObject& o) {
        return o.GetComponent<platform::ui::RectTransform>()->screenRect();
    }

    // Every visible element (an image or a label) with its place in the draw order.
    struct Drawn {
        platform::SceneObject* object;
        platform::ui::Rect rect;
        bool text;
    };
    std::vector<Drawn> InDrawOrder() {
        std::vector<Drawn> out;
        for (platform::ui::Canvas* canvas : platform::ui::Canvas::RootCanvasesInDrawOrder())
            Walk(*canvas->sceneObject(), out);
        return out;
    }
    static void Walk(platform::SceneObject& o, std::vector<Drawn>& out) {
        using namespace platform;
        if (!o.activeInHierarchy()) return;
        auto* rect = o.GetComponent<ui::RectTransform>();
        auto* text = o.GetComponent<ui::Text>();
        auto* image = o.GetComponent<ui::Image>();
        const bool shows = (text && text->enabled() && !text->text().empty()) ||
                           (image && image->enabled() && image->color().a > 0.05f);
        if (rect && shows) out.push_back({&o, rect->screenRect(), text != nullptr});
        for (auto& child : o.children()) Walk(*child, out);
    }

    // Shows an object for a check: activates it and its inactive ancestors,
    // and hides them again when the returned guard goes.
    struct Shown {
        std::vector<platform::SceneObject*> activated;
        Shown() = default;
        Shown(Shown&&) = default;
        ~Shown() {
            for (platform::SceneObject* o : activated) o->SetActive(false);
        }
    };
    static Shown ShowObject(platform::SceneObject& target) {
        Shown shown;
        for (platform::SceneObject* o = &target; o; o = o->parent())
            if (!o->activeSelf()) {
                o->SetActive(true);
                shown.activated.push_back(o);
            }
        return shown;
    }
    // Nothing drawn after the element overlaps it but what it holds.
    void ExpectNothingDrawnOver(platform::SceneObject& element, ScreenSize s) {
        const platform::ui::Rect box = RectOf(element);
        bool after = false;
        for (const Drawn& d : InDrawOrder()) {
            if (d.object == &element) after = true;
            if (!after || d.object == &element || d.object->IsChildOf(&element)) continue;
            EXPECT_FALSE(Overlap(d.rect, box))
                << d.object->path() << " " << Show(d.rect) << " is drawn over "
                << element.path() << " " << Show(box) << " at " << Show(s);
        }
    }
};

}  // namespace testing_support
