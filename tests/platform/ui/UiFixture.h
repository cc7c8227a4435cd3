// A headless engine with input and the UI system, a screen of 800 x 600, and
// helpers that build canvases and widgets placed by screen-pixel boxes.
#pragma once

#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/scene/Engine.h"
#include "platform/ui/UI.h"

namespace platform::ui::testing {

// Drives UI tests frame by frame: a test builds widgets, queues scripted input and then steps the
// engine, which is when the queued input takes effect. gtest constructs a new fixture object for
// each test, so no widget or input state carries over. The tap helpers queue a press and a release
// one frame apart and step twice, so both have been handled when they return.
constexpr float kFrame = 1.0f / 60.0f;

inline void ExpectRectNear(const Rect& actual, const Rect& expected, float tol = 0.01f) {
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
    EXPECT_NEAR(actual.width, expected.width, tol);
    EXPECT_NEAR(actual.height, expected.height, tol);
}

class UiFixture : public ::testing::Test {
  protected:
    // Must stay declared before the two references below: members are initialised in declaration
    // order, and both installs need a constructed engine.
    Engine engine;
    InputSystem& input = InputSystem::Install(engine);
    UISystem& ui = UISystem::Install(engine);

    UiFixture() { input.SetScreenSize(800, 600); }

    SceneObject* MakeCanvas(const char* name = "Canvas", int32_t sortingOrder = 0) {
        SceneObject* o = engine.CreateObject(name);
        o->AddComponent<RectTransform>();
        o->AddComponent<Canvas>()->sortingOrder = sortingOrder;
        return o;
    }

    // An element whose rectangle is `box` in pixels of a constant-size canvas.
    RectTransform* MakeBox(SceneObject* parent, const char* name, Rect box) {
        SceneObject* o = engine.CreateObject(name, parent);
        auto* rt = o->AddComponent<RectTransform>();
        rt->anchorMin({0, 0});
        rt->anchorMax({0, 0});
        rt->pivot({0, 0});
        // With anchors and pivot all at the bottom-left, this is the offset of the box's
        // lower-left corner from the parent's, so nested boxes take parent-relative numbers.
        rt->anchoredPosition(box.min());
        rt->sizeDelta(box.size());
        return rt;
    }

    Image* MakeImage(SceneObject* parent, const char* name, Rect box) {
        return MakeBox(parent, name, box)->sceneObject()->AddComponent<Image>();
    }

    Button* MakeButton(SceneObject* parent, const char* name, Rect box, int* clicks) {
        RectTransform* rt = MakeBox(parent, name, box);
        auto* image = rt->sceneObject()->AddComponent<Image>();
        auto* b = rt->sceneObject()->AddComponent<Button>();
        b->targetGraphic = image;
        // `clicks` is both the key passed with the listener and the counter it writes to, so it
        // must outlive any click on the button.
        if (clicks) b->onClick.AddListener(clicks, [clicks] { ++*clicks; });
        return b;
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.Step(kFrame);
    }

    // Down in one frame, up in the next.
    void Tap(Vector2 p) {
        input.scripted().Tap(p);
        Step(2);
    }
    void PressAndRelease(Vector2 down, Vector2 up) {
        input.scripted().PointerDown(down).NextFrame().PointerUp(up);
        Step(2);
    }
};

}  // namespace platform::ui::testing
