// The settings screen and the music player: what a fresh install applies,
// how stored settings come back, the screen's toggles and option groups, and
// the music track following the stored switch. The screen is built the way
// content builds it: toggles whose change events call the settings.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/BrixKeys.h"
#include "foundation/BrixMusicPlayer.h"
#include "foundation/BrixPlayerPrefs.h"
#include "foundation/BrixSettings.h"
#include "foundation/IgnoreGlobalAudioPause.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"
#include "platform/render/DynamicResolution.h"
#include "platform/render/RenderSettings.h"
#include "platform/scene/Engine.h"
#include "support/Prefs.h"

using namespace platform;
using ZAROZURIV::Audio::BrixMusicPlayer;
using ZAROZURIV::DataManagement::BrixPlayerPrefs;
using ZAROZURIV::DataManagement::BrixSettings;

namespace {

// Gives each test a new engine with the music object and a closed settings screen. A test stores
// settings first, calls Open to load them, then acts and checks. The raw pointers point into the
// engine and are valid only until the next StartScene.
class Settings : public ::testing::Test {
  protected:
    // Declared before the engine, so it is destroyed after it. StartScene leaves it alone, which
    // is how stored settings survive a simulated restart.
    testing_support::ScopedMemoryPrefs prefs;
    std::unique_ptr<Engine> engine;
    AudioClip* clip = nullptr;
    AudioSource* source = nullptr;
    BrixMusicPlayer* player = nullptr;
    SceneObject* screen = nullptr;
    BrixSettings* settings = nullptr;
    ui::Toggle *sound = nullptr, *music = nullptr, *shadows = nullptr;
    SceneObject *levels = nullptr, *controls = nullptr, *resolutions = nullptr;
    ui::Toggle* battery = nullptr;

    void SetUp() override { StartScene(); }

    // A scene with the music object and the settings screen, closed.
    void StartScene(bool withMusic = true) {
        // Destroys the old engine first; assigning the new one directly would have both alive for
        // a moment. When withMusic is false, source and player are not set again and must not be
        // used afterwards.
        engine.reset();
        engine = std::make_unique<Engine>();
        // 8000 samples on one channel at 8000 per second make one second of sound.
        clip = engine->assets().Add(
            "sounds/loop",
            AudioClip::FromSamples("loop", std::vector<int16_t>(8000, 900), 1, 8000));
        if (withMusic) AddMusic();
        BuildScreen();
    }

    // The object is set up completely before Place, so its activation already sees the clip and
    // the switch. The source's own automatic start is off, which leaves starting to the player.
    void AddMusic(bool playOnActivation = false) {
        auto o = std::make_unique<SceneObject>("Music");
        source = o->AddComponent<AudioSource>();
        source->playOnCreate_ = false;
        player = o->AddComponent<BrixMusicPlayer>();
        player->musicSource = source;
        player->musicClip = clip;
        player->playOnActivation = playOnActivation;
        engine->Place(std::move(o));
    }

    // Binds the toggle's change event to an operation of the settings by its name. The settings
    // pointer must be set before this is called.
    ui::Toggle* AddToggle(SceneObject& parent, const char* name, const char* operation) {
        auto* t = parent.AddChild(std::make_unique<SceneObject>(name))->AddComponent<ui::Toggle>();
        t->onValueChanged.AddPersistentCall(settings, operation, {}, true);
        return t;
    }

    // The children stand for the options of one group, and the active one marks the choice. Three
    // fit levels and control types; resolution needs five, for 0 to 4.
    SceneObject* AddChoices(SceneObject& parent, const char* name, int count = 3) {
        SceneObject* c = parent.AddChild(std::make_unique<SceneObject>(name));
        for (int i = 0; i < count; ++i)
            c->AddChild(std::make_unique<SceneObject>("Mark" + std::to_string(i)));
        return c;
    }

    void BuildScreen() {
        auto o = std::make_unique<SceneObject>("Settings");
        // Placed inactive, so activating the screen is left to Open and a test can store settings
        // before that.
        o->SetActive(false);
        // Added before the toggles, because AddToggle binds them to this component.
        settings = o->AddComponent<BrixSettings>();
        sound = AddToggle(*o, "Sound", "UseSound");
        music = AddToggle(*o, "Music", "UseMusic");
        shadows = AddToggle(*o, "Shadows", "UseShadows");
        levels = AddChoices(*o, "Levels");
        controls = AddChoices(*o, "Controls");
        resolutions = AddChoices(*o, "Resolution", 5);
        battery = AddToggle(*o, "Battery", "UseBatterySaving");
        settings->soundToggle = sound;
        settings->musicToggle = music;
        settings->shadowToggle = shadows;
        settings->graphicsSettings = levels;
        settings->controlSettings = controls;
        settings->resolutionSettings = resolutions;
        settings->batteryToggle = battery;
        screen = engine->Place(std::move(o));
    }

    // Opening the screen loads the settings; the screen then mirrors them.
    void Open() {
        screen->SetActive(true);
        settings->SyncUI();
    }

    // Returns the index of the single active child, -1 for none and -2 for several, so a
    // comparison with a valid index also proves that only one mark is shown. It reads each child's
    // own flag and so works while the screen is closed.
    static int Shown(const SceneObject* container) {
        int shown = -1;
        for (size_t i = 0; i < container->childCount(); ++i)
            if (container->child(i)->activeSelf()) {
                if (shown != -1) return -2;  // more than one
                shown = int(i);
            }
        return shown;
    }
};

TEST_F(Settings, FreshInstallAppliesTheDefaultsAndStoresNothing) {
    // These three values differ from the expected defaults, so the checks below pass only if
    // opening the screen really applied something.
    QualitySettings::SetQualityLevel(0);  // whatever the engine had before
    QualitySettings::shadows(ShadowQuality::Disable);
    AudioListener::volume(0.3f);
    Open();
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);
    EXPECT_EQ(QualitySettings::shadows(), ShadowQuality::All);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 1.0f);
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_TRUE(player->IsLooping());
    EXPECT_TRUE(sound->isOn() && music->isOn() && shadows->isOn());
    EXPECT_TRUE(music->interactable());
    EXPECT_EQ(Shown(levels), 2);
    EXPECT_EQ(Shown(controls), 0);
    EXPECT_EQ(Shown(resolutions), 0);
    EXPECT_FALSE(battery->isOn());
    EXPECT_EQ(DynamicResolution::Get().mode(), DynamicResolution::Mode::Auto);
    EXPECT_FLOAT_EQ(DynamicResolution::Get().targetFps(), 60.0f);
    // The defaults are applied but not written, so an untouched install keeps an empty store.
    EXPECT_EQ(prefs.store().Entries().size(), 0u);
}

TEST_F(Settings, StoredSettingsComeBackAndMirrorOnTheScreen) {
    BrixPlayerPrefs::SaveBool(false, BrixKeys::ENABLE_MUSIC_KEY);
    BrixPlayerPrefs::SaveBool(false, BrixKeys::ENABLE_SHADOWS_KEY);
    BrixPlayerPrefs::SaveInt(0, BrixKeys::GRAPHICS_LEVEL_KEY);
    BrixPlayerPrefs::SaveInt(1, BrixKeys::CONTROLS_TYPE_KEY);
    // An int under the sound key is another kind: not the sound switch.
    BrixPlayerPrefs::SaveInt(0, BrixKeys::ENABLE_SOUND_KEY);
    Open();
    EXPECT_FALSE(settings->enableMusic);
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_FALSE(music->isOn());
    // Whether the music toggle can be used depends on the sound switch, not on the music switch:
    // it is off here but can be turned on.
    EXPECT_TRUE(music->interactable());
    EXPECT_TRUE(sound->isOn());
    EXPECT_FALSE(shadows->isOn());
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
    EXPECT_EQ(QualitySettings::shadows(), ShadowQuality::Disable);
    EXPECT_EQ(Shown(levels), 0);
    EXPECT_EQ(Shown(controls), 1);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 1.0f);
}

TEST_F(Settings, SoundOffGreysTheMusicToggleKeepsTheMusicSwitchAndSilencesOnSave) {
    Open();
    sound->isOn(false);  // the player's click: the toggle's event calls UseSound
    EXPECT_FALSE(settings->enableSound);
    EXPECT_FALSE(music->isOn());
    EXPECT_FALSE(music->interactable());
    EXPECT_TRUE(settings->enableMusic);              // the music toggle's own event did not run
    EXPECT_FLOAT_EQ(AudioListener::volume(), 1.0f);  // nothing applied yet
    EXPECT_FALSE(BrixPlayerPrefs::HasBool(BrixKeys::ENABLE_SOUND_KEY));

    // Saving both applies the settings and stores them; until then the change lived only in the
    // settings object.
    settings->SaveSettingsData();
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0.0f);
    EXPECT_FLOAT_EQ(source->effectiveVolume(), 0.0f);
    EXPECT_FALSE(BrixPlayerPrefs::LoadBool(BrixKeys::ENABLE_SOUND_KEY));
    // The music toggle was shown as off, but the stored value comes from the switch behind it,
    // which is still on.
    EXPECT_TRUE(BrixPlayerPrefs::LoadBool(BrixKeys::ENABLE_MUSIC_KEY));

    sound->isOn(true);  // back on: music shows on again, as it was
    EXPECT_TRUE(music->isOn());
    EXPECT_TRUE(music->interactable());
}

TEST_F(Settings, MirroringTheScreenRaisesNoToggleEvents) {
    BrixPlayerPrefs::SaveBool(false, BrixKeys::ENABLE_SOUND_KEY);
    // Counts through extra listeners beside the bound calls. If showing the music toggle as off
    // raised its event, UseMusic would run and overwrite enableMusic with false.
    int raised = 0;
    for (ui::Toggle* t : {sound, music, shadows})
        t->onValueChanged.AddListener(this, [&raised](bool) { ++raised; });
    Open();
    EXPECT_FALSE(sound->isOn());
    EXPECT_FALSE(music->isOn());
    EXPECT_EQ(raised, 0);
    EXPECT_TRUE(settings->enableMusic);
    EXPECT_EQ(prefs.store().Entries().size(), 1u);  // loading saved nothing
}

TEST_F(Settings, LevelsAndControlTypesClampWhenSetAndWrapWhenStepped) {
    Open();
    enum Op { Set, Increase, Decrease };
    // Setting a value clamps it to 0 to 2, so 7 becomes 2 and -3 becomes 0. Stepping wraps around:
    // 2 + 1 gives 0 and 0 - 1 gives 2.
    struct Case {
        bool graphics;
        int32_t start;
        Op op;
        int32_t argument;
        int32_t expected;
    } cases[] = {
        {true, 2, Increase, 1, 0},  {true, 0, Decrease, 1, 2},  {true, 1, Increase, 1, 2},
        {true, 0, Set, 7, 2},       {true, 2, Set, -3, 0},      {false, 0, Decrease, 1, 2},
        {false, 2, Increase, 1, 0}, {false, 1, Decrease, 1, 0}, {false, 1, Set, 9, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.graphics ? "graphics" : "controls") << " from "
                                        << c.start << " op " << c.op << "(" << c.argument << ")");
        if (c.graphics) {
            // The start value goes through the setter too, so the mark on the screen matches it
            // before the operation under test.
            settings->SetGraphicsLevel(c.start);
            if (c.op == Set) settings->SetGraphicsLevel(c.argument);
            if (c.op == Increase) settings->IncreaseGraphicsLevel(c.argument);
            if (c.op == Decrease) settings->DecreaseGraphicsLevel(c.argument);
            EXPECT_EQ(settings->graphicsLevel, c.expected);
            EXPECT_EQ(Shown(levels), c.expected);
        } else {
            settings->SetControlsType(c.start);
            if (c.op == Set) settings->SetControlsType(c.argument);
            if (c.op == Increase) settings->IncreaseControlType(c.argument);
            if (c.op == Decrease) settings->DecreaseControlType(c.argument);
            EXPECT_EQ(settings->controlsType, c.expected);
            EXPECT_EQ(Shown(controls), c.expected);
        }
    }
    // The last graphics case left level 0 selected, yet the engine still has the 2 applied by
    // Open.
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);  // choosing applies nothing
}

TEST_F(Settings, MissingContainersAndToggleLeaveTheRestWorking) {
    // Cleared before Open, so loading and mirroring have to cope with the gaps as well as the
    // later calls.
    settings->graphicsSettings = Ref<SceneObject>();
    settings->musicToggle = Ref<ui::Toggle>();
    // A container with one child only: a level without its child shows nothing.
    while (controls->childCount() > 1) engine->DestroyNow(controls->child(1));
    Open();
    settings->SetGraphicsLevel(0);
    EXPECT_EQ(settings->graphicsLevel, 2);  // no container, no change
    settings->SetControlsType(2);
    // The type is taken over although only child 0 is left to show it, so no mark is active.
    EXPECT_EQ(settings->controlsType, 2);
    EXPECT_EQ(Shown(controls), -1);
    settings->UseSound(false);
    EXPECT_FALSE(settings->enableSound);
}

TEST_F(Settings, StoredLevelOrTypeOutOfRangeIsClampedNotApplied) {
    // Above and below the valid 0 to 2, so one value is clamped down to 2 and the other up to 0.
    BrixPlayerPrefs::SaveInt(7, BrixKeys::GRAPHICS_LEVEL_KEY);
    BrixPlayerPrefs::SaveInt(-4, BrixKeys::CONTROLS_TYPE_KEY);
    LogCapture log;
    Open();
    EXPECT_EQ(settings->graphicsLevel, 2);
    EXPECT_EQ(settings->controlsType, 0);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);
    EXPECT_EQ(Shown(levels), 2);
    EXPECT_EQ(log.Count(LogLevel::Warning), 4u);  // on creation and on activation, two each
    EXPECT_TRUE(log.Contains("graphics level 7"));
    // Saving writes the clamped values back, so the store no longer holds 7 and -4.
    settings->SaveSettingsData();
    EXPECT_EQ(BrixPlayerPrefs::LoadInt(BrixKeys::GRAPHICS_LEVEL_KEY), 2);
    EXPECT_EQ(BrixPlayerPrefs::LoadInt(BrixKeys::CONTROLS_TYPE_KEY), 0);
}

TEST_F(Settings, MusicOffStopsOnSaveAndMusicOnRestartsFromTheBeginning) {
    Open();
    // Moves playback away from the start, without which the later check for a time of zero would
    // prove nothing.
    engine->Step(0.25f);
    ASSERT_GT(source->time(), 0.2f);
    settings->UseMusic(false);
    EXPECT_TRUE(player->IsPlaying());  // only saving applies it
    settings->SaveSettingsData();
    EXPECT_FALSE(player->IsPlaying());
    // Called without an instance: it answers from the stored switch, which the save has just
    // written.
    EXPECT_FALSE(BrixMusicPlayer::EnableMusic());

    settings->UseMusic(true);
    settings->SaveSettingsData();
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_FLOAT_EQ(source->time(), 0.0f);
    EXPECT_TRUE(BrixMusicPlayer::EnableMusic());
}

TEST_F(Settings, ChoicesHoldAcrossARestart) {
    Open();
    settings->UseShadows(false);
    settings->UseMusic(false);
    // A negative step goes the other way: from the default 2 to 1.
    settings->IncreaseGraphicsLevel(-1);
    settings->SaveSettingsData();
    // The quality settings are static and survive the engine, so they are reset by hand. Otherwise
    // the checks below could pass on values left from before the restart.
    QualitySettings::shadows(ShadowQuality::All);  // a new run starts from the engine's defaults
    QualitySettings::SetQualityLevel(2);

    StartScene();
    Open();
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 1);
    EXPECT_FALSE(QualitySettings::shadowsEnabled());
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_FALSE(music->isOn());
    EXPECT_FALSE(shadows->isOn());
}

TEST_F(Settings, ResolutionAndBatterySavingApplyOnSaveAndHoldAcrossARestart) {
    using Mode = DynamicResolution::Mode;
    // Choice 0 lets the scale adapt; choices 1 to 4 fix it at 1.0, 0.85, 0.70 and 0.50. Battery
    // saving lowers the target from 60 to 30 frames per second, whichever choice is made.
    struct Case {
        int32_t choice;
        bool batterySaving;
        Mode mode;
        // Compared only in fixed mode.
        float scale;  // the fixed scale
        float fps;
    } cases[] = {
        {1, false, Mode::Fixed, 1.0f, 60}, {2, true, Mode::Fixed, 0.85f, 30},
        {3, false, Mode::Fixed, 0.70f, 60}, {4, true, Mode::Fixed, 0.50f, 30},
        {0, true, Mode::Auto, 1.0f, 30},   {0, false, Mode::Auto, 1.0f, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "choice " << c.choice << " battery " << c.batterySaving);
        StartScene();
        Open();
        // Read after Open and not assumed, because the store still holds what the previous case
        // saved.
        const Mode before = DynamicResolution::Get().mode();
        const float fpsBefore = DynamicResolution::Get().targetFps();
        settings->SetResolution(c.choice);
        battery->isOn(c.batterySaving);  // the player's click
        EXPECT_EQ(Shown(resolutions), c.choice);
        EXPECT_EQ(DynamicResolution::Get().mode(), before);  // only saving applies
        EXPECT_FLOAT_EQ(DynamicResolution::Get().targetFps(), fpsBefore);
        settings->SaveSettingsData();
        EXPECT_EQ(BrixPlayerPrefs::LoadInt(BrixKeys::RESOLUTION_KEY), c.choice);
        EXPECT_EQ(BrixPlayerPrefs::LoadBool(BrixKeys::BATTERY_SAVING_KEY), c.batterySaving);

        StartScene();  // a new run: a fresh engine at the defaults
        Open();
        auto& view = DynamicResolution::Get();
        EXPECT_EQ(view.mode(), c.mode);
        if (c.mode == Mode::Fixed) {
            EXPECT_FLOAT_EQ(view.scale(), c.scale);
        }
        EXPECT_FLOAT_EQ(view.targetFps(), c.fps);
        EXPECT_EQ(Shown(resolutions), c.choice);
        EXPECT_EQ(battery->isOn(), c.batterySaving);
    }
}

TEST_F(Settings, StoredResolutionOutOfRangeIsClamped) {
    BrixPlayerPrefs::SaveInt(9, BrixKeys::RESOLUTION_KEY);
    LogCapture log;
    Open();
    // 9 is clamped to 4, the last choice, which fixes the scale at 0.5.
    EXPECT_EQ(settings->resolution, 4);
    EXPECT_FLOAT_EQ(DynamicResolution::Get().scale(), 0.5f);
    EXPECT_TRUE(log.Contains("3D resolution 9 is outside 0..4"));
    settings->SetResolution(-2);
    EXPECT_EQ(Shown(resolutions), 0);
}

TEST_F(Settings, ApplyingWithoutAMusicPlayerAppliesTheRest) {
    // SetUp has already built a scene with music, so it is built again without.
    StartScene(false);
    BrixPlayerPrefs::SaveBool(false, BrixKeys::ENABLE_SOUND_KEY);
    Open();
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0.0f);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);
}

// ---- The music player on its own

class MusicPlayer : public Settings {
  protected:
    // Replaces the base SetUp and builds no screen, so the settings, screen and toggle pointers
    // stay null and Open cannot be used in these tests. Each test adds its own music object.
    void SetUp() override {
        engine = std::make_unique<Engine>();
        clip = engine->assets().Add(
            "sounds/loop",
            AudioClip::FromSamples("loop", std::vector<int16_t>(8000, 900), 1, 8000));
    }
};

TEST_F(MusicPlayer, DefaultsLoopAndDoNotPlayOnActivation) {
    BrixMusicPlayer defaults;
    EXPECT_FLOAT_EQ(defaults.volume, 1.0f);
    EXPECT_TRUE(defaults.loop);
    EXPECT_FALSE(defaults.playOnActivation);
    EXPECT_TRUE(BrixMusicPlayer::EnableMusic());  // nothing stored

    AddMusic(false);
    EXPECT_FALSE(player->IsPlaying());
    player->PlayMusic();
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_TRUE(source->loop());
    EXPECT_EQ(source->clip(), clip);
    engine->Step(2.5f);  // longer than the one-second clip
    EXPECT_TRUE(player->IsPlaying());
    player->StopMusic();
    EXPECT_FALSE(player->IsPlaying());
}

TEST_F(MusicPlayer, PlayOnActivationFollowsTheStoredSwitch) {
    AddMusic(true);
    EXPECT_TRUE(player->IsPlaying());
    // AddMusic had switched this off on the source, so the player must have switched it on from
    // its own playOnActivation.
    EXPECT_TRUE(source->playOnCreate());

    BrixPlayerPrefs::SaveBool(false, BrixKeys::ENABLE_MUSIC_KEY);
    // Adds a second music object; from here on player and source refer to that one.
    AddMusic(true);
    EXPECT_FALSE(player->IsPlaying());
    player->sceneObject()->SetActive(false);
    player->sceneObject()->SetActive(true);  // the source's own start is undone
    EXPECT_FALSE(player->IsPlaying());
}

TEST_F(MusicPlayer, MissingSourceOrTrackIsSkipped) {
    AddMusic(false);
    // Without a track PlayMusic returns with nothing playing, and the same call with the clip
    // below does start.
    player->SetProperties(0.5f, false, false, nullptr);
    player->PlayMusic();
    EXPECT_FALSE(player->IsPlaying());
    player->SetProperties(0.5f, false, false, clip);
    player->PlayMusic();
    // The properties have reached the source by the time PlayMusic has run.
    EXPECT_FLOAT_EQ(source->volume(), 0.5f);
    EXPECT_FALSE(player->IsLooping());

    // With no source left, playing and stopping do nothing and both queries answer false.
    player->musicSource = Ref<AudioSource>();
    player->PlayMusic();
    player->StopMusic();
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_FALSE(player->IsLooping());
}

TEST_F(MusicPlayer, AnExemptSourcePlaysThroughTheGlobalPause) {
    AddMusic(false);
    // An ordinary source, playing when the pause comes, to compare with the exempt one.
    AudioSource* held = source;
    held->clip(clip);
    held->Play();
    auto o = std::make_unique<SceneObject>("ShowMusic");
    o->AddComponent<AudioSource>()->playOnCreate_ = false;
    o->AddComponent<ZAROZURIV::Utils::IgnoreGlobalAudioPause>();
    AudioSource* exempt = engine->Place(std::move(o))->GetComponent<AudioSource>();
    exempt->clip(clip);
    exempt->loop(true);
    exempt->Play();

    AudioListener::pause(true);
    engine->Step(0.5f);
    EXPECT_TRUE(held->paused());
    EXPECT_FALSE(exempt->paused());
    // Half a second was stepped during the pause; 0.4 leaves some room for how playback time
    // advances.
    EXPECT_GT(exempt->time(), 0.4f);
    // The pause is static and would otherwise stay on for the tests that follow.
    AudioListener::pause(false);

    // Nothing to exempt: nothing happens.
    auto bare = std::make_unique<SceneObject>("Bare");
    bare->AddComponent<ZAROZURIV::Utils::IgnoreGlobalAudioPause>();
    EXPECT_NE(engine->Place(std::move(bare)), nullptr);
}

}  // namespace
