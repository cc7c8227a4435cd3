// A channel raised in one scene and heard in another: the sender's button
// is wired to the channel, the receiver's listener to a probe, and neither
// scene knows the other.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "events/BrixEvent.h"
#include "events/CustomEvent.h"
#include "events/EventChannels.h"
#include "events/EventListeners.h"
#include "events/Probe.h"
#include "platform/content/DataAsset.h"
#include "platform/scene/Engine.h"

using namespace ZAROZURIV::Events;
using events_test::Probe;
using platform::Engine;
using platform::LoadSceneMode;
using platform::Scene;
using platform::SceneObject;

namespace {

class CrossSceneTest : public ::testing::Test {
protected:
    enum : int32_t { kSender = 0, kReceiver = 1 };

    CrossSceneTest() {
        score = engine.assets().Add("events/ScoreChanged", std::make_unique<IntEventChannelSO>());
        whistle = engine.assets().Add("events/Whistle", std::make_unique<BrixEvent>());
        engine.scenes().SetSceneList({
            {"Sender",
             [this](Scene& s, std::string&) {
                 // The button raises the score channel with 7 and blows the whistle.
                 auto* button = s.CreateRoot("Button")->AddComponent<CustomEvent>();
                 button->onEventRaised.AddPersistentCall(score, "RaiseEvent", int32_t(7));
                 button->onEventRaised.AddPersistentCall(whistle, "Invoke");
                 return true;
             }},
            {"Receiver",
             [this](Scene& s, std::string&) {
                 SceneObject* board = s.CreateRoot("ScoreBoard");
                 auto* probe = board->AddComponent<Probe>();
                 auto* listener = board->AddComponent<IntEventListener>();
                 listener->channel = score;
                 listener->onEventRaised.AddPersistentCall(probe, "HitInt", {}, true);
                 auto* ears = board->AddComponent<BrixEventListener>();
                 ears->brixEvent = whistle;
                 ears->response.AddPersistentCall(probe, "Hit");
                 return true;
             }},
        });
    }

    Probe* ReceiverProbe() {
        Scene* s = engine.scenes().GetLoadedScene(kReceiver);
        return s ? s->Find("/ScoreBoard")->GetComponent<Probe>() : nullptr;
    }
    CustomEvent* SenderButton() {
        Scene* s = engine.scenes().GetLoadedScene(kSender);
        return s ? s->Find("/Button")->GetComponent<CustomEvent>() : nullptr;
    }

    Engine engine;
    IntEventChannelSO* score = nullptr;
    BrixEvent* whistle = nullptr;
};

TEST_F(CrossSceneTest, ButtonInOneSceneReachesTheListenerInAnother) {
    ASSERT_TRUE(engine.scenes().LoadSceneNow(kSender));
    ASSERT_TRUE(engine.scenes().LoadSceneNow(kReceiver, LoadSceneMode::Additive));
    SenderButton()->RaiseEvent();
    EXPECT_EQ(ReceiverProbe()->calls, (std::vector<std::string>{"HitInt(7)", "Hit()"}));
}

TEST_F(CrossSceneTest, ChannelKeepsItsValueAndDropsListenersOfUnloadedScenes) {
    ASSERT_TRUE(engine.scenes().LoadSceneNow(kReceiver));
    ASSERT_TRUE(engine.scenes().LoadSceneNow(kSender, LoadSceneMode::Additive));
    SenderButton()->RaiseEvent();

    // A single-mode load replaces both scenes; the assets stay loaded.
    auto load = engine.scenes().LoadScene(kSender);
    engine.Step(0.1f);
    ASSERT_TRUE(load->done);
    EXPECT_TRUE(score->onEventRaised.empty());
    EXPECT_TRUE(whistle->listeners.empty());
    EXPECT_EQ(score->value, 7);

    // A receiver loaded later hears the stored value when the channel is raised without one.
    ASSERT_TRUE(engine.scenes().LoadSceneNow(kReceiver, LoadSceneMode::Additive));
    score->RaiseEvent();
    EXPECT_EQ(ReceiverProbe()->calls, (std::vector<std::string>{"HitInt(7)"}));
}

}  // namespace
