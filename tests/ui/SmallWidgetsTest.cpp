// The scrollbar stepper, the random panel and the button sounds.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/core/Random.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Scrollbar.h"
#include "ui/ButtonSFX.h"
#include "ui/RandonUIPanel.h"
#include "ui/ScrollBarIncrementer.h"

using namespace platform;
using ZAROZURIV::Utils::MiniComponents::UI::ScrollBarIncrementer;

namespace {

// ---- Scrollbar stepping --------------------------------------------------------------

struct OpenIncrementer : ScrollBarIncrementer {
    using ScrollBarIncrementer::moveRoutine;
    using ScrollBarIncrementer::targetValue;
};

// One object carries both the scrollbar and its stepper, and the two buttons sit on objects of
// their own. The objects are created through the engine and the fixture keeps plain pointers to
// their components, so it must not be used after the engine is gone.
struct ScrollFixture {
    // With the default of 0 steps the bar takes in-between values, which the easing tests rely on;
    // the stepped test passes 5.
    explicit ScrollFixture(Engine& engine, float value, int32_t steps = 0) {
        SceneObject* o = engine.CreateObject("Scroll");
        bar = o->AddComponent<ui::Scrollbar>();
        bar->numberOfSteps(steps);
        bar->value(value);
        more = engine.CreateObject("More")->AddComponent<ui::Button>();
        less = engine.CreateObject("Less")->AddComponent<ui::Button>();
        stepper = o->AddComponent<OpenIncrementer>();
        // The references are wired after the component is added, so the stepper has no bar or
        // buttons until here. Tests must call it only once the fixture is complete.
        stepper->scrollBar = bar;
        stepper->incrementButton = more;
        stepper->decrementButton = less;
    }
    ui::Scrollbar* bar;
    ui::Button *more, *less;
    OpenIncrementer* stepper;
};

TEST(ScrollBarIncrementer, IncrementNearTheEndEasesToOneAndEnds) {
    Engine engine;
    ScrollFixture s(engine, 0.9f);
    s.stepper->Increment(0.25f);
    // 0.9 + 0.25 would be 1.15, so the target is clamped to the end of the bar.
    EXPECT_EQ(s.stepper->targetValue, 1.0f);
    EXPECT_TRUE(bool(s.stepper->moveRoutine));
    // The easing ran at once, with this frame's delta (none before the first frame).
    float previous = s.bar->value();
    int frames = 0;
    // The handle tests true while the easing runs. The frame limit turns an easing that never ends
    // into a failed check below instead of a hanging test.
    while (s.stepper->moveRoutine && frames < 500) {
        engine.Step(0.02f);  // 0.2 of the remaining way per frame at speed 10
        EXPECT_GE(s.bar->value(), previous);
        previous = s.bar->value();
        ++frames;
    }
    EXPECT_FALSE(bool(s.stepper->moveRoutine));
    EXPECT_NEAR(s.bar->value(), 1.0f, 1e-6f);
    // At 0.2 of the remaining way per frame, the initial gap of 0.1 is still about 0.0107 after
    // ten frames, far outside the tolerance above, so an easing that arrives sooner is not
    // following that rate.
    EXPECT_GT(frames, 10);  // eased, not jumped
    // The engine's own count must drop as well; a cleared handle alone would not show that the
    // routine is gone.
    EXPECT_EQ(engine.routines().activeCount(), 0u);
}

TEST(ScrollBarIncrementer, ANewStepReplacesTheRunningEasingFromTheCurrentValue) {
    Engine engine;
    ScrollFixture s(engine, 0.5f);
    s.stepper->Increment(0.4f);
    // Leaves the first easing unfinished: of the 0.4 to go, about 0.4 * 0.8 * 0.8 * 0.8 = 0.205
    // remains, so the bar stands near 0.695.
    for (int i = 0; i < 3; ++i) engine.Step(0.02f);
    const float now = s.bar->value();
    ASSERT_GT(now, 0.5f);
    s.stepper->Decrement(0.3f);
    // The new target is measured from where the bar is, about 0.395, and not from the abandoned
    // target, which would give 0.9 - 0.3 = 0.6.
    EXPECT_FLOAT_EQ(s.stepper->targetValue, now - 0.3f);
    // Two live routines would pull the bar towards different targets, so the earlier one has to be
    // stopped before the new one starts.
    EXPECT_EQ(engine.routines().activeCount(), 1u);
    for (int i = 0; i < 200 && s.stepper->moveRoutine; ++i) engine.Step(0.02f);
    EXPECT_NEAR(s.bar->value(), now - 0.3f, 1e-5f);

    // Move restarts towards the current target; below zero is clamped.
    s.stepper->Decrement(5);
    EXPECT_EQ(s.stepper->targetValue, 0.0f);
    s.stepper->Move();
    EXPECT_EQ(engine.routines().activeCount(), 1u);
}

TEST(ScrollBarIncrementer, AStepToWhereItIsEndsAtOnceAndAPausedGameHoldsTheEasing) {
    Engine engine;
    ScrollFixture s(engine, 1.0f);
    s.stepper->Increment(0.25f);
    // No frame has been stepped yet: the target is clamped to 1, where the bar already is, so the
    // routine completes inside the Increment call and leaves no handle behind.
    EXPECT_FALSE(bool(s.stepper->moveRoutine));
    EXPECT_EQ(engine.routines().activeCount(), 0u);

    engine.time().timeScale = 0;  // the easing counts scaled time
    s.stepper->Decrement(0.5f);
    for (int i = 0; i < 10; ++i) engine.Step(0.02f);
    // Ten frames with a scaled delta of zero must not move the bar at all, hence the exact
    // comparison. The routine stays alive and waits, rather than taking the lack of movement for
    // arrival.
    EXPECT_EQ(s.bar->value(), 1.0f);
    EXPECT_TRUE(bool(s.stepper->moveRoutine));
}

TEST(ScrollBarIncrementer, ASteppedScrollbarStillArrives) {
    Engine engine;
    ScrollFixture s(engine, 0.5f, /*steps=*/5);  // 0, 0.25, 0.5, 0.75, 1
    // The first eased move is about 0.2 * 0.25 = 0.05, less than half of a 0.25 step. An easing
    // that read its progress back from the rounded bar would fall back to 0.5 every frame and
    // never reach 0.75.
    s.stepper->Increment(0.25f);
    for (int i = 0; i < 50 && s.stepper->moveRoutine; ++i) engine.Step(0.02f);
    EXPECT_FALSE(bool(s.stepper->moveRoutine));
    EXPECT_EQ(s.bar->value(), 0.75f);
}

TEST(ScrollBarIncrementer, ButtonsAreEnabledOnlyWithRoomToMove) {
    // The limits are inclusive: at 0.99 there is no room to increment and at 0.01 none to
    // decrement, while 0.011 already enables both.
    const struct {
        float x;
        bool more, less;
    } cases[] = {{0.995f, false, true}, {0.99f, false, true}, {0.5f, true, true},
                 {0.01f, true, false},  {0.0f, true, false},  {0.011f, true, true}};
    Engine engine;
    ScrollFixture s(engine, 0);
    // The rows share one fixture, so a call must also switch a button back on: 0.5 follows a row
    // that disabled the increment button.
    for (const auto& c : cases) {
        s.stepper->SetButtonsStatus({c.x, 0});
        EXPECT_EQ(s.more->interactable(), c.more) << c.x;
        EXPECT_EQ(s.less->interactable(), c.less) << c.x;
    }
}

// ---- Random panel --------------------------------------------------------------------

TEST(RandonUIPanel, EachActivationShowsExactlyOnePanelPickedUniformly) {
    Engine engine;
    // A fixed seed makes the picks, and so the counts below, repeatable.
    Random::InitState(7);
    auto root = std::make_unique<SceneObject>("Tips");
    std::vector<SceneObject*> panels;
    for (int i = 0; i < 3; ++i) {
        auto p = std::make_unique<SceneObject>("Tip" + std::to_string(i));
        panels.push_back(p.get());
        root->AddChild(std::move(p));
    }
    auto* picker = root->AddComponent<RandonUIPanel>();
    // The list is filled while the tree is still outside the engine, because placing it is the
    // first activation and already picks a panel.
    for (auto* p : panels) picker->RandomUIPanels.emplace_back(p);
    SceneObject* tips = engine.Place(std::move(root));

    int seen[3] = {0, 0, 0};
    for (int round = 0; round < 300; ++round) {
        // Round 0 checks the pick made by Place; later rounds switch the object off and on to
        // cause another.
        if (round > 0) {
            tips->SetActive(false);
            tips->SetActive(true);
        }
        int shown = 0;
        for (int i = 0; i < 3; ++i) shown += panels[i]->activeSelf() ? 1 : 0;
        ASSERT_EQ(shown, 1);
        ASSERT_TRUE(panels[size_t(picker->randomValue)]->activeSelf());
        ++seen[picker->randomValue];
    }
    // 300 rounds over 3 panels average 100 each, and the bound of 60 leaves wide room for chance
    // while still catching a panel that is rarely picked.
    for (int count : seen) EXPECT_GT(count, 60);  // about 100 each
}

TEST(RandonUIPanel, AnEmptyOrHoledListDoesNothingHarmful) {
    Engine engine;
    auto* empty = engine.CreateObject("Empty")->AddComponent<RandonUIPanel>();
    empty->SetActiveRandomUIPanel();
    EXPECT_EQ(empty->randomValue, 0);

    auto holed = std::make_unique<SceneObject>("Holed");
    auto* picker = holed->AddComponent<RandonUIPanel>();
    picker->RandomUIPanels.resize(2);  // both missing
    // Activation picks among two empty references. There is nothing to compare afterwards; the
    // test passes if this returns normally.
    engine.Place(std::move(holed));
}

// ---- Button sounds -------------------------------------------------------------------

struct SoundFixture {
    // Builds a menu with one active and one inactive button, and a sound object that is completed
    // before it is placed, so its component wakes with the source beside it and its ranges and
    // clips set.
    explicit SoundFixture(Engine& engine) {
        for (int i = 0; i < 3; ++i) {
            // A tenth of a second of silence each.
            clips.push_back(AudioClip::FromSamples("click" + std::to_string(i),
                                                   std::vector<int16_t>(4410, 0), 1, 44100));
        }
        SceneObject* menu = engine.CreateObject("Menu");
        play = engine.CreateObject("Play", menu)->AddComponent<ui::Button>();
        SceneObject* hidden = engine.CreateObject("Shop", menu);
        hidden->SetActive(false);
        shop = hidden->AddComponent<ui::Button>();

        auto sfx = std::make_unique<SceneObject>("Sfx");
        source = sfx->AddComponent<AudioSource>();
        sounds = sfx->AddComponent<Game::ButtonSFX>();
        sounds->pitch = {0.9f, 1.1f};
        sounds->volume = {0.5f, 0.7f};
        // The fixture owns the clips and hands over plain pointers, so it has to outlive any
        // playing of them.
        for (auto& c : clips) sounds->clips.emplace_back(c.get());
        engine.Place(std::move(sfx));
    }
    std::vector<std::unique_ptr<AudioClip>> clips;
    ui::Button *play, *shop;
    AudioSource* source;
    Game::ButtonSFX* sounds;
};

TEST(ButtonSFX, EveryClickPlaysARandomClipWithPitchAndVolumeInRange) {
    Engine engine;
    Random::InitState(11);
    SoundFixture f(engine);
    EXPECT_EQ(f.sounds->audioSource.get(), f.source);  // the source on its own object
    engine.Step(0.02f);                                // start: hooks the buttons

    std::set<const AudioClip*> used;
    // Both start outside the pitch range, on the far side, so the first press replaces them.
    float lowest = 2, highest = 0;
    for (int i = 0; i < 300; ++i) {
        // No frame is stepped between presses, so each click must take effect at once, even over a
        // clip that has just been started.
        f.play->Press();
        ASSERT_TRUE(f.source->isPlaying());
        used.insert(f.source->clip());
        ASSERT_GE(f.source->pitch(), 0.9f);
        ASSERT_LE(f.source->pitch(), 1.1f);
        ASSERT_GE(f.source->volume(), 0.5f);
        ASSERT_LE(f.source->volume(), 0.7f);
        lowest = std::min(lowest, f.source->pitch());
        highest = std::max(highest, f.source->pitch());
    }
    EXPECT_EQ(used.size(), 3u);
    // The range is 0.2 wide, so an even spread puts one draw in twenty below 0.91, about 15 of the
    // 300, and as many above 1.09.
    EXPECT_LT(lowest, 0.91f);  // spread over the range, not one value
    EXPECT_GT(highest, 1.09f);
}

TEST(ButtonSFX, HooksEveryButtonLoadedAtStartOnlyAndLetsGoWhenDestroyed) {
    Engine engine;
    SoundFixture f(engine);
    // The listeners are added at start, during the first step, and not when the object is placed.
    engine.Step(0.02f);
    EXPECT_EQ(f.play->onClick.listenerCount(), 1u);
    EXPECT_EQ(f.shop->onClick.listenerCount(), 1u);  // inactive buttons too
    auto* later = engine.CreateObject("Later")->AddComponent<ui::Button>();
    engine.Step(0.02f);
    // The buttons are gathered once, so one created afterwards stays silent for this component.
    EXPECT_EQ(later->onClick.listenerCount(), 0u);

    // A second ButtonSFX gives each button a second click.
    auto* second = engine.CreateObject("Sfx2")->AddComponent<Game::ButtonSFX>();
    engine.Step(0.02f);
    EXPECT_EQ(f.play->onClick.listenerCount(), 2u);

    engine.DestroyNow(&second->object());
    engine.DestroyNow(&f.sounds->object());
    // Both components must remove their own listener on destruction; one left behind would be
    // called by the press below.
    EXPECT_EQ(f.play->onClick.listenerCount(), 0u);
    f.play->Press();  // nothing left to call
}

TEST(ButtonSFX, WithoutSourceOrClipsAClickIsSilent) {
    Engine engine;
    auto* bare = engine.CreateObject("Bare")->AddComponent<Game::ButtonSFX>();
    bare->Play();
    auto* source = bare->object().AddComponent<AudioSource>();
    bare->audioSource = source;
    // Now there is a source but the clip list is empty, so no index can be drawn from it and the
    // source must stay untouched.
    bare->Play();  // no clips
    EXPECT_FALSE(source->isPlaying());
}

}  // namespace
