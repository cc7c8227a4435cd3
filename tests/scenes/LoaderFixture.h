// A small game for the loaders: a menu holding the persistent manager with two
// loading screens (each starting the prepared load when it comes up, as the
// authored screens do), three plain scenes, and one that cannot be built.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "events/SceneObjectEvents.h"
#include "platform/core/Log.h"
#include "platform/scene/Engine.h"
#include "scenes/StuntSceneLoader.h"
#include "scenes/StuntSceneManager.h"

namespace scenes_test {

using namespace platform;

inline constexpr float kFrame = 1.0f / 60.0f;

// The menu: /SceneManager with /SceneManager/Screen0 and /Screen1 (inactive).
inline bool BuildMenu(Scene& s, std::string&) {
    SceneObject* root = s.CreateRoot("SceneManager");
    auto* m = root->AddComponent<StuntSceneManager>();
    for (int i = 0; i < 2; ++i) {
        SceneObject* screen =
            root->AddChild(std::make_unique<SceneObject>("Screen" + std::to_string(i)));
        screen->SetActive(false);
        auto* loader = screen->AddComponent<StuntSceneLoader>();
        loader->loadingIndex = i;
        Ref<StuntSceneLoader> ref(loader);
        screen->AddComponent<SceneObjectEvents>()->onEnableEvent.AddListener(loader, [ref] {
            if (ref) ref->Load();
        });
        m->loadingScreens.push_back(Ref<SceneObject>(screen));
    }
    s.CreateRoot("MenuOnly");
    return true;
}

inline SceneBuilder Plain(std::string rootName) {
    return [rootName](Scene& s, std::string&) {
        s.CreateRoot(rootName);
        return true;
    };
}

class LoaderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine.scenes().SetSceneList({{"MainMenu", BuildMenu},
                                      {"Feed", Plain("FeedOnly")},
                                      {"Treat", Plain("TreatOnly")},
                                      {"Grooming", Plain("GroomingOnly")},
                                      {"Broken", [](Scene&, std::string& error) {
                                           error = "no such file";
                                           return false;
                                       }}});
        ASSERT_TRUE(engine.scenes().LoadSceneNow(0));
        m = StuntSceneManager::Instance();
        ASSERT_NE(m, nullptr);
        screen0 = m->loadingScreens[0];
        screen1 = m->loadingScreens[1];
        m->onLoadingStart.AddListener(this, [this] { events.push_back("start"); });
        m->onLoadingString.AddListener(this, [this](std::string t) { texts.push_back(t); });
        m->onLoadingFinished.AddListener(this, [this] {
            events.push_back("finished");
            textsAtFinish = texts.size();
        });
        engine.Step(kFrame);
    }

    // Steps whole frames for about `seconds` real seconds.
    void Run(float seconds) {
        for (int i = 0, n = int(seconds / kFrame + 0.5f); i < n; ++i) engine.Step(kFrame);
    }
    // Steps until the manager is idle (at most `limit` seconds); the real seconds it took.
    float RunUntilIdle(float limit = 20) {
        float t = 0;
        while (m->IsLoading() && t < limit) {
            engine.Step(kFrame);
            t += kFrame;
        }
        return t;
    }
    int32_t ActiveIndex() { return engine.scenes().activeSceneIndex(); }
    bool Shown(const Ref<SceneObject>& s) { return s && s->activeSelf(); }

    Engine engine;
    StuntSceneManager* m = nullptr;
    Ref<SceneObject> screen0, screen1;
    std::vector<std::string> events, texts;
    size_t textsAtFinish = 0;
};

}  // namespace scenes_test
