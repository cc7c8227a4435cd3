/*
 * Carries the settings between the preference store, the fields of BrixSettings, the engine and
 * the settings screen. Loading fills the fields from the store and ends in SyncData; saving writes
 * the fields to the store and ends in the same call, so both paths apply settings alike. The
 * screen controls touch only fields and widgets, and their changes reach the engine once
 * SaveSettingsData runs. Option choices pass through ShowChoice, which keeps the field and the
 * visible child in step.
 */
#include "foundation/BrixSettings.h"

#include <algorithm>

#include "foundation/BrixKeys.h"
#include "foundation/BrixMusicPlayer.h"
#include "foundation/BrixPlayerPrefs.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/DynamicResolution.h"
#include "platform/render/RenderSettings.h"
#include "platform/scene/Engine.h"

namespace ZAROZURIV::DataManagement {

namespace {

// Upper bound for LoadChoice and ShowChoice by default and the turning point in Wrap, so graphics
// levels and control types must keep the same number of options. Resolution passes its own bound
// instead.
constexpr int32_t kLastChoice = 2;  // three graphics levels, three control types

// A stored number is outside input: one out of range is used clamped (and
// saved back clamped) instead of reaching the quality settings.
int32_t LoadChoice(const std::string& key, const char* what, int32_t current,
                   const BrixSettings& settings, int32_t last = kLastChoice) {
    // An absent key hands back the field's present value, which is how a fresh install keeps the
    // defaults from the class.
    if (!BrixPlayerPrefs::HasInt(key)) return current;
    const int32_t stored = BrixPlayerPrefs::LoadInt(key);
    // With last = 2, a stored 7 becomes 2 and a stored -1 becomes 0. The store itself still holds
    // the old number until SaveSettingsData writes the field.
    const int32_t used = std::clamp(stored, 0, last);
    if (used != stored)
        platform::Log::Warning(
            platform::Log::Format("BrixSettings: the stored {0} {1} is outside 0..{2}; {3} is used",
                                  what, stored, last, used),
            &settings);
    return used;
}

// Leaves the field alone when the key is absent; a bool has no range to check, so nothing is
// clamped or logged.
void LoadBool(const std::string& key, bool& field) {
    if (BrixPlayerPrefs::HasBool(key)) field = BrixPlayerPrefs::LoadBool(key);
}

// Past either end the choice goes round to the other end.
int32_t Wrap(int32_t n) {
    // Built for single steps: 2 + 1 = 3 gives 0, and 0 - 1 = -1 gives 2. Larger steps land on an
    // end rather than being counted round, so 2 + 2 = 4 also gives 0.
    if (n <= -1) return kLastChoice;
    if (n >= kLastChoice + 1) return 0;
    return n;
}

// Shows only the container's child for the chosen option.
void ShowChoice(platform::SceneObject* container, int32_t& field, int32_t choice,
                int32_t last = kLastChoice) {
    // Without a container the field is not changed either, so the choice of an instance that has
    // no screen comes from loading alone.
    if (!container) return;
    // The field refers to the caller's member and takes the clamped value, because it is used as a
    // child index below and is later saved. With last = 4, a choice of 9 is kept as 4.
    field = std::clamp(choice, 0, last);
    // Hiding every child first means the previously shown option needs no tracking.
    for (size_t i = 0; i < container->childCount(); ++i) container->child(i)->SetActive(false);
    if (platform::SceneObject* shown = container->child(size_t(field))) shown->SetActive(true);
}

}  // namespace

// Runs on creation and again on each activation, so field changes that were not saved are replaced
// by the stored values wherever a key exists.
void BrixSettings::LoadSettingData() {
    LoadBool(BrixKeys::ENABLE_SHADOWS_KEY, enableShadows);
    graphicsLevel =
        LoadChoice(BrixKeys::GRAPHICS_LEVEL_KEY, "graphics level", graphicsLevel, *this);
    controlsType = LoadChoice(BrixKeys::CONTROLS_TYPE_KEY, "control type", controlsType, *this);
    LoadBool(BrixKeys::ENABLE_SOUND_KEY, enableSound);
    LoadBool(BrixKeys::ENABLE_MUSIC_KEY, enableMusic);
    resolution = LoadChoice(BrixKeys::RESOLUTION_KEY, "3D resolution", resolution, *this,
                            kLastResolution);
    LoadBool(BrixKeys::BATTERY_SAVING_KEY, batterySaving);
    // Applied once, after the last field is read, so the engine gets the complete set.
    SyncData();
}

void BrixSettings::SaveSettingsData() {
    BrixPlayerPrefs::SaveBool(enableShadows, BrixKeys::ENABLE_SHADOWS_KEY);
    BrixPlayerPrefs::SaveInt(graphicsLevel, BrixKeys::GRAPHICS_LEVEL_KEY);
    BrixPlayerPrefs::SaveInt(controlsType, BrixKeys::CONTROLS_TYPE_KEY);
    BrixPlayerPrefs::SaveBool(enableSound, BrixKeys::ENABLE_SOUND_KEY);
    BrixPlayerPrefs::SaveBool(enableMusic, BrixKeys::ENABLE_MUSIC_KEY);
    BrixPlayerPrefs::SaveInt(resolution, BrixKeys::RESOLUTION_KEY);
    BrixPlayerPrefs::SaveBool(batterySaving, BrixKeys::BATTERY_SAVING_KEY);
    // Must follow the writes: the music player goes by the stored switch, and applying first would
    // make it act on the previous value.
    SyncData();
}

void BrixSettings::SyncData() {
    platform::QualitySettings::SetQualityLevel(graphicsLevel);
    platform::QualitySettings::shadows(enableShadows ? platform::ShadowQuality::All
                                                     : platform::ShadowQuality::Disable);
    // Sound is all or nothing at the listener, so switching it off silences the music too; the
    // music toggle is shown off in that case.
    platform::AudioListener::volume(enableSound ? 1.0f : 0.0f);
    auto& view = platform::DynamicResolution::Get();
    view.SetMode(resolution == kResolutionAuto ? platform::DynamicResolution::Mode::Auto
                                               : platform::DynamicResolution::Mode::Fixed);
    // Set in both modes. Choice 3 gives Fixed with 0.70, while choice 0 gives Auto and passes 1.0.
    view.SetFixedScale(ResolutionScale(resolution));
    view.SetTargetFps(batterySaving ? platform::DynamicResolution::kBatterySavingFps
                                    : platform::DynamicResolution::kDefaultTargetFps);
    // The player follows the stored music switch, not the field.
    if (auto* player = platform::Engine::Get().FindFirst<Audio::BrixMusicPlayer>())
        player->PlayMusic();
}

// Each toggle may be missing, since an instance without a screen has none.
void BrixSettings::SyncUI() {
    if (auto* toggle = soundToggle.get()) toggle->SetIsOnWithoutNotify(enableSound);
    if (auto* toggle = musicToggle.get()) {
        // Shows the audible result, not the field: with sound off the toggle reads off, yet
        // enableMusic keeps the player's choice for when sound returns.
        toggle->SetIsOnWithoutNotify(enableSound && enableMusic);
        toggle->interactable(enableSound);
    }
    if (auto* toggle = shadowToggle.get()) toggle->SetIsOnWithoutNotify(enableShadows);
    if (auto* toggle = batteryToggle.get()) toggle->SetIsOnWithoutNotify(batterySaving);
    // Passing a field to its own setter leaves a valid value unchanged and brings the matching
    // child into view.
    SetGraphicsLevel(graphicsLevel);
    SetControlsType(controlsType);
    SetResolution(resolution);
}

void BrixSettings::UseShadows(bool active) {
    enableShadows = active;
}

void BrixSettings::UseMusic(bool active) {
    enableMusic = active;
}

void BrixSettings::UseSound(bool active) {
    enableSound = active;
    if (auto* toggle = musicToggle.get()) {
        toggle->interactable(active);
        // Without notifying: the music toggle's own event would clear enableMusic.
        toggle->SetIsOnWithoutNotify(active && enableMusic);
    }
}

void BrixSettings::SetGraphicsLevel(int32_t level) {
    ShowChoice(graphicsSettings.get(), graphicsLevel, level);
}

void BrixSettings::IncreaseGraphicsLevel(int32_t increment) {
    // The sum is wrapped before the setter sees it; otherwise ShowChoice would clamp 3 back to 2
    // and the button would stick at the last level.
    SetGraphicsLevel(Wrap(graphicsLevel + increment));
}

void BrixSettings::DecreaseGraphicsLevel(int32_t decrement) {
    SetGraphicsLevel(Wrap(graphicsLevel - decrement));
}

void BrixSettings::SetControlsType(int32_t type) {
    ShowChoice(controlSettings.get(), controlsType, type);
}

void BrixSettings::IncreaseControlType(int32_t increment) {
    SetControlsType(Wrap(controlsType + increment));
}

void BrixSettings::DecreaseControlType(int32_t decrement) {
    SetControlsType(Wrap(controlsType - decrement));
}

float BrixSettings::ResolutionScale(int32_t choice) {
    // Indexed by the choice, so the order must match the children of resolutionSettings and the
    // length must be kLastResolution + 1. Choice 3 gives 0.70, and an outside 9 is clamped to 4
    // and gives 0.50.
    static constexpr float kScales[] = {1.0f, 1.0f, 0.85f, 0.70f, 0.50f};
    return kScales[std::clamp(choice, 0, kLastResolution)];
}

void BrixSettings::SetResolution(int32_t choice) {
    ShowChoice(resolutionSettings.get(), resolution, choice, kLastResolution);
}

void BrixSettings::UseBatterySaving(bool active) {
    batterySaving = active;
}

namespace {
using Settings = BrixSettings;
}  // namespace

void RegisterBrixSettings(platform::TypeRegistry& registry) {
    // The strings are separate from the C++ names, so renaming a member means changing its pointer
    // here while the registered name can stay.
    platform::RegisterType<Settings>(registry, "ZAROZURIV::DataManagement::BrixSettings")
        .Base<platform::Component>()
        .Field("soundToggle", &Settings::soundToggle)
        .Field("musicToggle", &Settings::musicToggle)
        .Field("shadowToggle", &Settings::shadowToggle)
        .Field("graphicsSettings", &Settings::graphicsSettings)
        .Field("controlSettings", &Settings::controlSettings)
        .Field("resolutionSettings", &Settings::resolutionSettings)
        .Field("batteryToggle", &Settings::batteryToggle)
        .Field("graphicsLevel", &Settings::graphicsLevel)
        .Field("enableShadows", &Settings::enableShadows)
        .Field("controlsType", &Settings::controlsType)
        .Field("enableMusic", &Settings::enableMusic)
        .Field("enableSound", &Settings::enableSound)
        .Field("resolution", &Settings::resolution)
        .Field("batterySaving", &Settings::batterySaving)
        .Operation("LoadSettingData", &Settings::LoadSettingData)
        .Operation("SaveSettingsData", &Settings::SaveSettingsData)
        .Operation("SyncData", &Settings::SyncData)
        .Operation("SyncUI", &Settings::SyncUI)
        .Operation("UseShadows", &Settings::UseShadows)
        .Operation("UseSound", &Settings::UseSound)
        .Operation("UseMusic", &Settings::UseMusic)
        .Operation("SetGraphicsLevel", &Settings::SetGraphicsLevel)
        .Operation("IncreaseGraphicsLevel", &Settings::IncreaseGraphicsLevel)
        .Operation("DecreaseGraphicsLevel", &Settings::DecreaseGraphicsLevel)
        .Operation("SetControlsType", &Settings::SetControlsType)
        .Operation("IncreaseControlType", &Settings::IncreaseControlType)
        .Operation("DecreaseControlType", &Settings::DecreaseControlType)
        .Operation("SetResolution", &Settings::SetResolution)
        .Operation("UseBatterySaving", &Settings::UseBatterySaving)
        .Done();
}

}  // namespace ZAROZURIV::DataManagement
