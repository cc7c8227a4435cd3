// Audio sources on the engine clock, the global pause and the master volume.
// CTest runs these on OpenAL Soft's null backend, so the device states are
// checked too; without any device only the engine's own state is.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SoundEffect.h"
#include "platform/core/Log.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/ButtonSound.h"

using namespace platform;
using DS = AudioSource::DeviceState;

namespace {

// Shared fixture: each test gets its own engine and a one-second clip held in that engine's
// assets. Sources are built through MakeSource, time moves only when a test calls engine.Step, and
// device checks go through ExpectDevice so that the engine's own state can be tested without an
// audio device.
class AudioSourceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // One second of a quiet square wave at 8 kHz.
        std::vector<int16_t> samples(8000);
        // The sign flips every 20 samples, so one period is 40 samples: 200 Hz at 8000 samples a
        // second. With 8000 samples the clip lasts exactly one second, and the times expected
        // below rest on that length.
        for (size_t i = 0; i < samples.size(); ++i) samples[i] = (i / 20) % 2 ? 3000 : -3000;
        // The path is the key the unload test later passes to Unload, so the two must stay the
        // same.
        clip = engine.assets().Add("sounds/second",
                                   AudioClip::FromSamples("second", samples, 1, 8000));
    }

    // Makes an active source on an object of its own. It loops, so it plays until something stops
    // it; a test that wants a natural end calls loop(false). With playOnCreate it is already
    // playing when this returns.
    AudioSource* MakeSource(const std::string& name, bool playOnCreate = false,
                            bool exempt = false) {
        SceneObject* o = engine.CreateObject(name);
        o->SetActive(false);  // set the fields before the source is created, as content does
        auto* s = o->AddComponent<AudioSource>();
        s->clip_ = clip;
        s->loop_ = true;
        s->playOnCreate_ = playOnCreate;
        s->ignoreGlobalPause_ = exempt;
        // Activation is what starts a playOnCreate source, so every field above has to be set
        // before this line.
        o->SetActive(true);
        return s;
    }

    // The device's view, where there is a device.
    static void ExpectDevice(const AudioSource* s, DS expected) {
        // Without a device the check passes silently, which leaves the isPlaying and paused checks
        // to carry the test.
        if (!AudioDevice::Get().available()) return;
        EXPECT_EQ(s->deviceState(), expected) << s->sceneObject()->name();
    }

    Engine engine;
    AudioClip* clip = nullptr;
};

TEST(AudioDeviceTest, TestsRunOnTheNullBackend) {
    const char* drivers = std::getenv("ALSOFT_DRIVERS");
    // An unset variable skips the test too, so running the binary by hand does not fail it on a
    // machine with real sound.
    if (!drivers || std::string(drivers) != "null")
        GTEST_SKIP() << "another audio driver was asked for";
    ASSERT_TRUE(AudioDevice::Get().available());
    // A null driver picked through the environment still counts as the Default kind.
    EXPECT_EQ(AudioDevice::Get().kind(), AudioDevice::Kind::Default);
    EXPECT_FALSE(AudioDevice::Get().name().empty());
    EXPECT_FALSE(AudioDevice::UseNullBackend());  // too late once the device is open
}

TEST_F(AudioSourceTest, PlayOnCreateAndActivation) {
    AudioSource* autoPlay = MakeSource("Auto", true);
    AudioSource* quiet = MakeSource("Quiet", false);
    EXPECT_TRUE(autoPlay->isPlaying());
    ExpectDevice(autoPlay, DS::Playing);
    EXPECT_FALSE(quiet->isPlaying());

    autoPlay->object().SetActive(false);  // deactivation stops
    EXPECT_FALSE(autoPlay->isPlaying());
    ExpectDevice(autoPlay, DS::Stopped);
    autoPlay->object().SetActive(true);  // and activation starts again
    EXPECT_TRUE(autoPlay->isPlaying());

    // An inactive source cannot start; it says so.
    LogCapture log;
    quiet->object().SetActive(false);
    quiet->Play();
    EXPECT_FALSE(quiet->isPlaying());
    EXPECT_TRUE(log.Contains("cannot play the disabled audio source on Quiet"));
}

TEST_F(AudioSourceTest, PlaybackFollowsTheUnscaledClock) {
    // All three share the one-second clip: one plays through once, one plays through at double
    // pitch, and one keeps MakeSource's loop.
    AudioSource* once = MakeSource("Once");
    once->loop(false);
    AudioSource* fast = MakeSource("Fast");
    fast->loop(false);
    fast->pitch(2);
    AudioSource* looped = MakeSource("Looped");
    for (AudioSource* s : {once, fast, looped}) s->Play();

    engine.time().timeScale = 0;  // a paused game still plays its sounds
    engine.Step(0.4f);
    EXPECT_NEAR(once->time(), 0.4f, 1e-5f);
    EXPECT_NEAR(fast->time(), 0.8f, 1e-5f);
    // At 0.8 seconds the plain source is still inside its clip, while the double-speed one would
    // be at 1.6 and has run out.
    engine.Step(0.4f);
    EXPECT_TRUE(once->isPlaying());
    EXPECT_FALSE(fast->isPlaying());  // two times as fast: over after half a second
    engine.Step(0.4f);
    EXPECT_FALSE(once->isPlaying());
    // A source that ended by itself reports time 0 and not the clip's length. The looped one has
    // wrapped instead: 1.2 seconds less one clip leaves 0.2.
    EXPECT_EQ(once->time(), 0);
    EXPECT_TRUE(looped->isPlaying());
    EXPECT_NEAR(looped->time(), 0.2f, 1e-4f);

    // Play restarts from the beginning.
    looped->Play();
    EXPECT_EQ(looped->time(), 0);
}

TEST_F(AudioSourceTest, GlobalPauseHoldsAndResumesExactlyTheNonExemptPlayingSources) {
    AudioSource* music = MakeSource("Music", true);
    AudioSource* exempt = MakeSource("PauseMenuMusic", true, true);
    AudioSource* idle = MakeSource("Idle");
    AudioSource* stoppedDuringPause = MakeSource("Stopped", true);
    AudioSource* playedDuringPause = MakeSource("Late");
    // Moves the playing sources off zero first, so that a pause which restarted them would show in
    // the times below.
    engine.Step(0.25f);

    AudioListener::pause(true);
    EXPECT_TRUE(AudioListener::pause());
    for (AudioSource* s : {music, stoppedDuringPause}) {
        EXPECT_TRUE(s->paused()) << s->sceneObject()->name();
        EXPECT_TRUE(s->isPlaying());  // held, not ended
        ExpectDevice(s, DS::Paused);
    }
    EXPECT_FALSE(exempt->paused());
    ExpectDevice(exempt, DS::Playing);
    EXPECT_FALSE(idle->isPlaying());
    EXPECT_FALSE(idle->paused());

    engine.Step(0.5f);
    EXPECT_NEAR(music->time(), 0.25f, 1e-5f);   // held sources do not advance
    EXPECT_NEAR(exempt->time(), 0.75f, 1e-5f);  // exempt ones do

    stoppedDuringPause->Stop();
    // Play during the pause is remembered and not refused: the source counts as paused now and
    // must sound once the pause lifts.
    playedDuringPause->Play();  // waits for the end of the pause
    EXPECT_TRUE(playedDuringPause->paused());
    EXPECT_NE(playedDuringPause->deviceState(), DS::Playing);
    AudioListener::pause(true);  // pausing again changes nothing

    AudioListener::pause(false);
    // The exempt source is in this list to show that lifting the pause leaves a source it never
    // held alone.
    for (AudioSource* s : {music, exempt, playedDuringPause}) {
        EXPECT_TRUE(s->isPlaying()) << s->sceneObject()->name();
        EXPECT_FALSE(s->paused()) << s->sceneObject()->name();
        ExpectDevice(s, DS::Playing);
    }
    for (AudioSource* s : {idle, stoppedDuringPause}) {
        EXPECT_FALSE(s->isPlaying()) << s->sceneObject()->name();
        EXPECT_NE(s->deviceState(), DS::Playing);
    }
    engine.Step(0.1f);
    // 0.25 before the pause plus 0.1 after it; the 0.5 stepped while paused is not counted.
    EXPECT_NEAR(music->time(), 0.35f, 1e-5f);  // goes on from where it was held
}

// The exemption setter acts at once: no Step runs between the change and the checks, in either
// direction.
TEST_F(AudioSourceTest, ChangingTheExemptionDuringThePauseKeepsOnlyExemptSourcesSounding) {
    AudioSource* a = MakeSource("A", true);
    AudioSource* b = MakeSource("B", true, true);
    AudioListener::pause(true);
    a->ignoreGlobalPause(true);
    b->ignoreGlobalPause(false);
    EXPECT_FALSE(a->paused());
    ExpectDevice(a, DS::Playing);
    EXPECT_TRUE(b->paused());
    ExpectDevice(b, DS::Paused);
    AudioListener::pause(false);
    EXPECT_FALSE(b->paused());
    ExpectDevice(b, DS::Playing);
}

TEST_F(AudioSourceTest, MasterVolumeIsClampedAndAppliedToTheDevice) {
    AudioSource* s = MakeSource("S", true);
    s->volume(0.5f);
    // Values outside 0 to 1 are clamped, so 2 gives 1 and -1 gives 0. The source's own 0.5 then
    // multiplies the clamped value: asking for 2 gives an effective volume of 0.5.
    const struct { float asked, got; } cases[] = {{0.25f, 0.25f}, {0, 0}, {2, 1}, {-1, 0}, {1, 1}};
    for (auto c : cases) {
        AudioListener::volume(c.asked);
        EXPECT_FLOAT_EQ(AudioListener::volume(), c.got) << c.asked;
        EXPECT_FLOAT_EQ(s->effectiveVolume(), 0.5f * c.got) << c.asked;
        if (AudioDevice::Get().available()) {
            EXPECT_FLOAT_EQ(AudioDevice::Get().listenerGain(), c.got);
        }
    }
    // The master volume is left above zero so that the 0 below can come only from mute; unmuted it
    // would be 0.5 times 0.3, or 0.15.
    AudioListener::volume(0.3f);
    s->mute(true);
    EXPECT_EQ(s->effectiveVolume(), 0);
}

TEST_F(AudioSourceTest, EachEngineStartsUnpausedAtFullVolume) {
    AudioListener::volume(0.1f);
    AudioListener::pause(true);
    {
        // Pause and volume are static on AudioListener, not held by an engine. Constructing an
        // engine resets them even while the fixture's engine is still alive, which keeps one
        // test's settings out of the next.
        Engine next;
        EXPECT_FALSE(AudioListener::pause());
        EXPECT_FLOAT_EQ(AudioListener::volume(), 1);
        if (AudioDevice::Get().available()) {
            EXPECT_FLOAT_EQ(AudioDevice::Get().listenerGain(), 1);
        }
    }
}

TEST_F(AudioSourceTest, ClipsThatChangeOrGoAwayStopTheSource) {
    AudioSource* s = MakeSource("S", true);
    auto other = AudioClip::FromSamples("other", std::vector<int16_t>(100), 1, 8000);
    s->clip(other.get());
    EXPECT_FALSE(s->isPlaying());

    s->clip(clip);
    s->Play();
    // Unloading clears the source's clip pointer straight away; that playback has ended is checked
    // only after the next step.
    engine.assets().Unload("sounds/second");
    EXPECT_EQ(s->clip(), nullptr);
    engine.Step(0.1f);
    EXPECT_FALSE(s->isPlaying());
    s->Play();  // nothing to play
    EXPECT_FALSE(s->isPlaying());
}

}  // namespace

namespace {

// Adds stepping in small slices, for tests of fades and gaps that need time to pass gradually.
class AudioMixTest : public AudioSourceTest {
  protected:
    void Run(float seconds) {
        // Steps of 10 ms, so 0.25 seconds is 25 steps. Rounding keeps a product that lands just
        // under a whole number from losing a step.
        for (int i = 0, n = int(std::lround(seconds * 100)); i < n; ++i) engine.Step(0.01f);
    }
};

TEST_F(AudioMixTest, AClipKeepsToItsVoicesAndDropsPlaysWithinItsGap) {
    // The limits sit on the clip, which all three sources share, so a play on one source can drop
    // or end a play on another. The starts are a at 0, b at 0.1 and c at 0.2 seconds; the sources
    // loop, so none ends by itself in between.
    clip->voices = 2;
    clip->minGap = 0.05f;
    AudioSource* a = MakeSource("A");
    AudioSource* b = MakeSource("B");
    AudioSource* c = MakeSource("C");
    a->Play();
    b->Play();  // the same frame as a: within the gap, so dropped
    EXPECT_TRUE(a->isPlaying());
    EXPECT_FALSE(b->isPlaying());
    Run(0.1f);
    b->Play();
    Run(0.1f);
    c->Play();  // a third voice: the oldest (a) gives way
    EXPECT_FALSE(a->isPlaying());
    EXPECT_TRUE(b->isPlaying());
    EXPECT_TRUE(c->isPlaying());
    // Without a limit every play sounds.
    clip->voices = 0;
    clip->minGap = 0;
    a->Play();
    EXPECT_TRUE(a->isPlaying() && b->isPlaying() && c->isPlaying());
}

TEST_F(AudioMixTest, RandomPitchStaysInItsRangeAndVaries) {
    AudioSource* s = MakeSource("Hooves");
    s->randomPitch_ = 0.1f;
    // Both start outside the allowed range of 0.9 to 1.1, so the first play replaces them. The
    // spread asked for at the end is half of that range's width.
    float low = 2, high = 0;
    for (int i = 0; i < 50; ++i) {
        s->Play();
        low = std::min(low, s->playPitch());
        high = std::max(high, s->playPitch());
    }
    EXPECT_GE(low, 0.9f);
    EXPECT_LE(high, 1.1f);
    EXPECT_GT(high - low, 0.1f);
}

TEST_F(AudioMixTest, MusicFadesInAndFadesOutWhenItsSceneGoesAway) {
    AudioSource* s = MakeSource("Music");
    s->volume(0.8f);
    s->fade(0.5f);
    s->Play();
    EXPECT_FLOAT_EQ(s->gain(), 0);
    Run(0.25f);
    // Halfway through the 0.5 second fade the gain is half the volume: 0.4 of 0.8. The next 0.3
    // seconds carry it past the end, where it stays at 0.8.
    EXPECT_NEAR(s->gain(), 0.4f, 0.02f);
    Run(0.3f);
    EXPECT_FLOAT_EQ(s->gain(), 0.8f);
    auto& audio = AudioSystem::Current();
    engine.DestroyNow(s->sceneObject());
    // The source is gone, so its fade-out is kept by the audio system as a tail. Without a device
    // there is nothing left to fade and the count is 0. The 0.6 seconds that follow outlast the
    // fade.
    EXPECT_EQ(audio.fadingTails(), AudioDevice::Get().available() ? 1u : 0u);
    Run(0.6f);
    EXPECT_EQ(audio.fadingTails(), 0u);
}

TEST_F(AudioMixTest, QuietFadesAllButTheExemptAndLiftsAgain) {
    AudioSource* music = MakeSource("Music");
    AudioSource* ad = MakeSource("AdJingle");
    ad->ignoreQuiet_ = true;
    music->Play();
    ad->Play();
    SceneObject* screen = engine.CreateObject("LoadingScreen");
    // The component asks for quiet while its object is active. quiet() changes at once, but the
    // gains follow over about half a second, hence the half-way check at 0.25.
    screen->AddComponent<AudioQuiet>();
    EXPECT_TRUE(AudioSystem::Current().quiet());
    Run(0.25f);
    EXPECT_NEAR(music->gain(), 0.5f, 0.03f);
    Run(0.3f);
    EXPECT_FLOAT_EQ(music->gain(), 0);
    EXPECT_FLOAT_EQ(ad->gain(), 1);
    // A sound started while it is quiet stays silent too.
    AudioSource* late = MakeSource("Late");
    late->Play();
    EXPECT_FLOAT_EQ(late->gain(), 0);
    screen->SetActive(false);
    EXPECT_FALSE(AudioSystem::Current().quiet());
    // The late source was playing silently all along, so it rises with the music without another
    // Play.
    Run(0.55f);
    EXPECT_FLOAT_EQ(music->gain(), 1);
    EXPECT_FLOAT_EQ(late->gain(), 1);
}

}  // namespace

namespace {

// For sounds played through the audio system's shared sources and not through a source on the
// object itself; tests count them by clip.
class OneShotTest : public AudioMixTest {
  protected:
    // Sources of the shared pool now playing `c`.
    int Playing(const AudioClip* c) {
        int n = 0;
        for (AudioSource* s : AudioSystem::Current().sources())
            if (s->clip() == c && s->isPlaying() && !s->paused()) ++n;
        return n;
    }
    // Another one-second clip. Playing compares clip pointers, so a separate clip is what lets a
    // test tell two sounds apart.
    AudioClip* Second(const char* name) {
        return engine.assets().Add(
            std::string("sounds/") + name,
            AudioClip::FromSamples(name, std::vector<int16_t>(8000, 100), 1, 8000));
    }
};

TEST_F(OneShotTest, AButtonClicksWhenInteractableAndThudsWhenNot) {
    AudioClip* thud = Second("thud");
    SceneObject* o = engine.CreateObject("Buy");
    auto* button = o->AddComponent<ui::Button>();
    auto* sound = o->AddComponent<ui::ButtonSound>();
    sound->clip = clip;
    sound->lockedClip = thud;
    ui::PointerEventData e;
    sound->OnPointerClick(e);
    EXPECT_EQ(Playing(clip), 1);
    EXPECT_EQ(Playing(thud), 0);
    button->interactable(false);
    sound->OnPointerClick(e);
    EXPECT_EQ(Playing(thud), 1);
    // The pause menu's buttons are heard while everything else is held.
    AudioListener::pause(true);
    button->interactable(true);
    // Only a tenth of a second passes, so the first click is still sounding and the next one
    // brings the count to two.
    Run(0.1f);
    sound->OnPointerClick(e);
    EXPECT_EQ(Playing(clip), 2);
    EXPECT_EQ(Playing(thud), 1);  // exempt as well: it goes on
}

TEST_F(OneShotTest, EffectsPlayOnActivationRingOutAndShareThePool) {
    SceneObject* card = engine.CreateObject("ResultCard");
    card->SetActive(false);
    auto* fx = card->AddComponent<SoundEffect>();
    fx->clips = {clip};
    fx->playOnActivate = true;
    EXPECT_EQ(Playing(clip), 0);
    card->SetActive(true);
    EXPECT_EQ(Playing(clip), 1);
    engine.DestroyNow(card);  // the sound is the pool's: it rings on
    EXPECT_EQ(Playing(clip), 1);
    // Just longer than the one-second clip, so the pooled sound ends by itself: it does not loop.
    Run(1.1f);
    EXPECT_EQ(Playing(clip), 0);
    // More plays than voices: the pool takes over its oldest, never grows.
    SceneObject* o = engine.CreateObject("Rapid");
    auto* rapid = o->AddComponent<SoundEffect>();
    rapid->clips = {clip};
    // All plays come without a step between them, so none can finish and free its voice. The count
    // relies on the clip having no gap or tighter voice limit of its own, as either would drop or
    // end some plays.
    for (int i = 0; i < AudioSystem::kVoices + 5; ++i) rapid->Play();
    EXPECT_EQ(Playing(clip), AudioSystem::kVoices);
}

}  // namespace
