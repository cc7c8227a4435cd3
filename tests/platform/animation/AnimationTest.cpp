// The animation controller's parameters and states, timelines and particles.
#include <gtest/gtest.h>

#include "platform/animation/AnimationController.h"
#include "platform/animation/ParticleEffect.h"
#include "platform/animation/TimelinePlayer.h"
#include "platform/core/Log.h"
#include "platform/scene/Engine.h"
#include "platform/time/Time.h"

using namespace platform;

namespace {

// ---- AnimationController -------------------------------------------------------------

AnimationController* HorseController(Engine& engine) {
    auto* a = engine.CreateObject("Horse")->AddComponent<AnimationController>();
    // Each entry ties a value of the "state" parameter to a name and a motion. The value 4 is left
    // out, and a later test relies on that gap.
    a->states = {{0, "Idle", AnimationMotion::None},
                 {6, "Walk", AnimationMotion::Walk},
                 {7, "Run", AnimationMotion::Run}};
    return a;
}

TEST(AnimationController, IdentifiersAreComputedOnceFromTheNameAndReachTheSameParameter) {
    EXPECT_EQ(AnimationController::StringToHash("state"),
              AnimationController::StringToHash("state"));
    // Names are case-sensitive: a different capital gives a different identifier.
    EXPECT_NE(AnimationController::StringToHash("state"),
              AnimationController::StringToHash("State"));
    EXPECT_EQ(AnimationController::StringToHash("The quick brown fox jumps over the lazy dog"),
              int32_t(0x414FA339u));  // CRC-32, stable across runs

    Engine engine;
    AnimationController* a = HorseController(engine);
    // Replaces the declared parameters with a list that does not mention "state", so the next
    // check shows that the controller supplies it by itself.
    a->parameters = {{"speedLevel", 3}};
    const int32_t state = AnimationController::StringToHash("state");
    EXPECT_TRUE(a->HasParameter(state));  // the state parameter exists undeclared
    EXPECT_EQ(a->GetInteger("speedLevel"), 3);
    // Sets by identifier and reads by name, then the other way round, to show that both routes
    // reach one value.
    a->SetInteger(state, 6);
    EXPECT_EQ(a->GetInteger("state"), 6);
    a->SetInteger("state", 7);
    EXPECT_EQ(a->GetInteger(state), 7);
}

TEST(AnimationController, UnknownParametersAreReportedAndIgnored) {
    Engine engine;
    AnimationController* a = HorseController(engine);
    std::vector<std::pair<int32_t, int32_t>> sets;
    a->onIntegerSet.Attach(&sets, [&](int32_t id, int32_t v) { sets.emplace_back(id, v); });
    LogCapture log;
    a->SetInteger("gait", 2);
    // A bare identifier has no name to report, so the warning shows the number itself.
    a->SetInteger(12345, 2);
    EXPECT_EQ(log.Count(LogLevel::Warning, "Parameter 'gait' does not exist."), 1u);
    EXPECT_EQ(log.Count(LogLevel::Warning, "Parameter 'Hash 12345' does not exist."), 1u);
    EXPECT_EQ(a->GetInteger("gait"), 0);
    // A rejected set does not raise the event, so listeners hear only of values that were really
    // stored.
    EXPECT_TRUE(sets.empty());
    a->AddParameter("gait", 1);
    a->SetInteger("gait", 2);
    EXPECT_EQ(a->GetInteger("gait"), 2);
    // Only the accepted set counts here: adding the parameter with a starting value of 1 raised no
    // event.
    EXPECT_EQ(sets.size(), 1u);
}

TEST(AnimationController, EachValueStandsForItsStateAndEverySetIsHeard) {
    Engine engine;
    AnimationController* a = HorseController(engine);
    std::vector<int32_t> heard;
    a->onIntegerSet.Attach(&heard, [&](int32_t, int32_t v) { heard.push_back(v); });
    struct Case {
        int32_t value;
        const char* name;
        AnimationMotion motion;
    };
    const Case cases[] = {{6, "Walk", AnimationMotion::Walk},
                          {7, "Run", AnimationMotion::Run},
                          {0, "Idle", AnimationMotion::None},
                          {4, "", AnimationMotion::None}};  // no entry: stands still
    for (const Case& c : cases) {
        a->SetInteger("state", c.value);
        EXPECT_EQ(a->currentStateName(), c.name);
        EXPECT_EQ(a->motion(), c.motion);
    }
    a->SetInteger("state", 4);  // the same value again is still a set
    // Five sets are heard although the state changed only four times; listeners must not treat the
    // event as a change of state.
    EXPECT_EQ(heard, (std::vector<int32_t>{6, 7, 0, 4, 4}));
}

TEST(AnimationController, StateTimeCountsScaledTimeSinceTheStateChanged) {
    Engine engine;
    AnimationController* a = HorseController(engine);
    a->SetInteger("state", 6);
    engine.Step(0.5f);
    // If this restarted the count, the time below would be 0.5 and not 1.0.
    a->SetInteger("state", 6);  // unchanged: keeps counting
    engine.Step(0.5f);
    EXPECT_NEAR(a->stateTime(), 1.0f, 1e-5f);
    a->SetInteger("state", 7);
    // The half second at scale 0 adds nothing, so only the later quarter second counts. The scale
    // is static and outlives this engine, so it has to be put back to 1.
    Time::timeScale(0);
    engine.Step(0.5f);
    Time::timeScale(1);
    engine.Step(0.25f);
    EXPECT_NEAR(a->stateTime(), 0.25f, 1e-5f);
}

// ---- TimelinePlayer ------------------------------------------------------------------------

class TimelineTest : public ::testing::Test {
  protected:
    void SetUp() override {
        player = engine.CreateObject("Scoop")->AddComponent<TimelinePlayer>();
        TimelineTrack track;
        // Two keys, two seconds apart: the object moves 2 units along x and turns 45 degrees about
        // y per second, which gives the numbers the tests below expect.
        track.keys = {{0, Vector3(0), Vector3(0), Vector3(1)},
                      {2, Vector3(4, 0, 0), Vector3(0, 90, 0), Vector3(1)}};
        player->tracks = {track};
    }
    // The track has no target by default, so it moves the player's own object, and that is where
    // the pose is read.
    Vector3 At() const { return player->object().localPosition(); }

    Engine engine;
    TimelinePlayer* player = nullptr;
};

TEST_F(TimelineTest, PlayingBlendsTheKeysAndEachWrapModeEndsItsWay) {
    struct Case {
        TimelineWrapMode mode;
        float after;  // seconds played
        Vector3 at;
        bool playing;
    };
    // Past the last key at 2 s, Hold stays at x = 4 and still counts as playing, None stays there
    // but stops, and Loop wraps 2.5 s to 0.5 s, which gives x = 1.
    const Case cases[] = {
        {TimelineWrapMode::Hold, 1.0f, Vector3(2, 0, 0), true},
        {TimelineWrapMode::Hold, 3.0f, Vector3(4, 0, 0), true},
        {TimelineWrapMode::Loop, 2.5f, Vector3(1, 0, 0), true},
        {TimelineWrapMode::None, 3.0f, Vector3(4, 0, 0), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.mode));
        // Stop rewinds, so each case starts from time 0 and not from where the previous one ended.
        player->Stop();
        player->wrapMode = c.mode;
        player->Play();
        // Advances in quarter seconds, so 2.5 s takes ten steps; the small margin keeps rounding
        // in t from adding one more.
        for (float t = 0; t < c.after - 1e-4f; t += 0.25f) engine.Step(0.25f);
        EXPECT_NEAR(glm::distance(At(), c.at), 0, 1e-4f);
        EXPECT_EQ(player->playing(), c.playing);
    }
    player->Stop();
    player->wrapMode = TimelineWrapMode::Hold;
    player->Play();
    engine.Step(1.0f);
    const Quaternion halfway = glm::angleAxis(glm::radians(45.0f), Vector3(0, 1, 0));
    // A quaternion and its negative are the same rotation, so the absolute dot product is compared
    // with 1.
    EXPECT_NEAR(std::abs(glm::dot(player->object().localRotation(), halfway)), 1.0f, 1e-5f);
}

TEST_F(TimelineTest, StopRewindsAndPausedTimeHoldsUnlessUnscaled) {
    player->Play();
    engine.Step(0.5f);
    player->Stop();
    EXPECT_FALSE(player->playing());
    EXPECT_EQ(player->time(), 0.0);
    // A step after stopping must change nothing: x stays at 1, reached after 0.5 s at 2 units per
    // second, although the time is back at 0.
    engine.Step(0.5f);
    EXPECT_NEAR(At().x, 1.0f, 1e-4f);  // stopping leaves the pose

    player->Play();
    Time::timeScale(0);
    engine.Step(0.5f);
    EXPECT_EQ(player->time(), 0.0);
    // Unscaled time ignores the scale of 0, so this half second moves the player on where the
    // previous one did not.
    player->useUnscaledTime = true;
    engine.Step(0.5f);
    EXPECT_NEAR(At().x, 1.0f, 1e-4f);
    Time::timeScale(1);
}

TEST_F(TimelineTest, ATrackMovesItsTargetAndPlayOnAwakeStartsAClone) {
    SceneObject* lid = engine.CreateObject("Lid");
    player->tracks[0].target = lid;
    // Set after the original was created, so it is the clone made below that starts by itself.
    player->playOnAwake = true;
    SceneObject* copy = engine.Instantiate(player->object());
    auto* copied = copy->GetComponent<TimelinePlayer>();
    EXPECT_TRUE(copied->playing());
    engine.Step(1.0f);
    EXPECT_NEAR(lid->localPosition().x, 2.0f, 1e-4f);
    // The cloned track still points at the lid outside the copied object, so the lid moves and the
    // clone stays where it is.
    EXPECT_EQ(copy->localPosition(), Vector3(0));
}

// ---- ParticleEffect ---------------------------------------------------------------------------

TEST(ParticleEffect, EmitsAlongItsForwardAndParticlesLiveOutAfterStop) {
    Engine engine;
    SceneObject* o = engine.CreateObject("Spray");
    o->position(Vector3(1, 2, 3));
    o->eulerAngles(Vector3(0, 90, 0));  // forward is +x
    auto* fx = o->AddComponent<ParticleEffect>();
    fx->emissionRate = 10;
    fx->lifetime = 1;
    fx->startSpeed = 2;
    // Without spread every particle leaves exactly along the forward direction, so its path can be
    // computed.
    fx->spreadAngle = 0;
    EXPECT_TRUE(fx->isPlaying());  // plays on awake
    // Half a second at 10 particles per second gives the five expected below.
    for (int i = 0; i < 5; ++i) engine.Step(0.1f);
    ASSERT_EQ(fx->particleCount(), 5u);
    for (const Particle& p : fx->particles()) {
        const Vector3 flown = p.position - Vector3(1, 2, 3);
        // Distance is start speed times age, so a particle 0.4 s old has flown 0.8 units.
        EXPECT_NEAR(flown.x, 2 * p.age, 1e-3f);
        EXPECT_NEAR(flown.y, 0, 1e-4f);
        EXPECT_NEAR(flown.z, 0, 1e-4f);
    }

    fx->Stop();
    fx->position(Vector3(0));
    // The particles are 0.1 s apart in age. After 0.65 s the oldest is 1.05 s old, past its
    // lifetime of 1, while the next is at 0.95 s and remains, which leaves four.
    engine.Step(0.65f);  // the oldest (0.4 s) dies, the others fly on
    EXPECT_EQ(fx->particleCount(), 4u);
    engine.Step(0.6f);
    EXPECT_EQ(fx->particleCount(), 0u);
    EXPECT_EQ(fx->position(), Vector3(0));
}

TEST(ParticleEffect, AShortEffectEndsByItselfAndTheCapHolds) {
    Engine engine;
    auto* burst = engine.CreateObject("Burst")->AddComponent<ParticleEffect>();
    burst->looping = false;
    burst->duration = 0.5f;
    burst->emissionRate = 20;
    // The lifetime outlasts the one second simulated, so no particle dies and the count equals the
    // number emitted: 20 per second for 0.5 s is 10.
    burst->lifetime = 10;
    for (int i = 0; i < 10; ++i) engine.Step(0.1f);
    EXPECT_FALSE(burst->isPlaying());
    EXPECT_EQ(burst->particleCount(), 10u);

    auto* capped = engine.CreateObject("Capped")->AddComponent<ParticleEffect>();
    capped->emissionRate = 1000;
    capped->lifetime = 10;
    capped->maxParticles = 50;
    // 500 particles would be due in this step, so the limit of 50 is what decides the count.
    engine.Step(0.5f);
    EXPECT_EQ(capped->particleCount(), 50u);
}

TEST(ParticleEffect, TheSameSeedGivesTheSameParticles) {
    Engine engine;
    // Neither effect is given a seed, so both run on the same default one.
    auto make = [&] {
        auto* fx = engine.CreateObject("Fx")->AddComponent<ParticleEffect>();
        fx->spreadAngle = 40;
        return fx;
    };
    ParticleEffect* a = make();
    ParticleEffect* b = make();
    for (int i = 0; i < 10; ++i) engine.Step(0.05f);
    ASSERT_EQ(a->particleCount(), b->particleCount());
    // Keeps the loop below from passing on an empty list and makes sure that index 1 exists for
    // the last check.
    ASSERT_GT(a->particleCount(), 2u);
    for (size_t i = 0; i < a->particleCount(); ++i)
        EXPECT_EQ(a->particles()[i].velocity, b->particles()[i].velocity);
    // Particles within one effect must differ, otherwise equal lists would prove nothing about the
    // seed.
    EXPECT_NE(a->particles()[0].velocity, a->particles()[1].velocity);
}

}  // namespace
