// BrixSettings: the player's settings (sound, music, shadows, graphics level,
// control type, the 3D view's resolution and battery saving). It loads them
// from the preference store, applies them to the engine (quality level,
// shadows, master volume, dynamic resolution and the target frame rate) and
// to the scene's music player, mirrors them on the settings screen and saves
// them on request.
//
// The settings screen carries one, with its toggles and the two option
// containers (one child per choice, the chosen one shown); the shared music
// prefab carries one without any screen, so every scene starts with the
// stored settings applied.
#pragma once

#include <cstdint>

#include "platform/core/Object.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Toggle.h"

namespace ZAROZURIV::DataManagement {

class BrixSettings : public platform::Component {
  public:
    platform::Ref<platform::ui::Toggle> soundToggle;
    platform::Ref<platform::ui::Toggle> musicToggle;
    platform::Ref<platform::ui::Toggle> shadowToggle;
    platform::Ref<platform::SceneObject> graphicsSettings;  // one child per graphics level
    platform::Ref<platform::SceneObject> controlSettings;   // one child per control type
    // One child per resolution choice (Auto, 100 %, 85 %, 70 %, 50 %).
    platform::Ref<platform::SceneObject> resolutionSettings;
    platform::Ref<platform::ui::Toggle> batteryToggle;

    // The settings themselves (not authored; these are a fresh install's).
    int32_t graphicsLevel = 2;
    bool enableShadows = true;
    int32_t controlsType = 0;
    bool enableMusic = true;
    bool enableSound = true;
    int32_t resolution = 0;  // kResolutionAuto, or an index into the fixed scales
    bool batterySaving = false;

    static constexpr int32_t kResolutionAuto = 0;
    static constexpr int32_t kLastResolution = 4;
    // The 3D view's scale for a resolution choice (Auto answers 1.0: its
    // scale is the controller's).
    static float ResolutionScale(int32_t choice);

    // ---- Storing and applying
    // Reads every stored setting (absent ones keep their value), then applies.
    void LoadSettingData();
    void SaveSettingsData();
    void SyncData();
    // Mirrors the settings on the screen without raising the toggles' events.
    void SyncUI();

    // ---- Screen controls (change the fields only; saving applies them)
    void UseShadows(bool active);
    void UseSound(bool active);
    void UseMusic(bool active);
    void SetGraphicsLevel(int32_t level);
    void IncreaseGraphicsLevel(int32_t increment);
    void DecreaseGraphicsLevel(int32_t decrement);
    void SetControlsType(int32_t type);
    void IncreaseControlType(int32_t increment);
    void DecreaseControlType(int32_t decrement);
    void SetResolution(int32_t choice);
    void UseBatterySaving(bool active);

    void OnCreate() override { LoadSettingData(); }
    void OnActivate() override { LoadSettingData(); }
};

}  // namespace ZAROZURIV::DataManagement
