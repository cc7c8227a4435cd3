/*
 * Turns the stored control choice into a jump event. Apply() picks the type, shows or hides the
 * buttons and clears any gesture in progress; it runs on every activation. Update() then feeds
 * only the detector of the chosen type, and Buttons needs none. Both detectors latch after raising
 * onJump, so one gesture gives one jump.
 */
#include "show/JumpControls.h"

#include <algorithm>
#include <cmath>

#include "foundation/BrixKeys.h"
#include "foundation/BrixPlayerPrefs.h"
#include "platform/core/TypeRegistry.h"
#include "platform/input/Input.h"
#include "platform/time/Time.h"

namespace Game {

using platform::Input;
using platform::Vector2;
using platform::Vector3;

using ZAROZURIV::DataManagement::BrixPlayerPrefs;

void JumpControls::Apply() {
    int32_t stored = 0;
    // No stored choice means Buttons, and a value out of range is clamped to the nearest type, so
    // 7 becomes Swipe.
    if (BrixPlayerPrefs::HasInt(BrixKeys::CONTROLS_TYPE_KEY))
        stored = std::clamp(BrixPlayerPrefs::LoadInt(BrixKeys::CONTROLS_TYPE_KEY), 0, 2);
    type_ = JumpControlType(stored);
    // Only the type in use changes; the stored choice stays Tilt.
    if (type_ == JumpControlType::Tilt && !Input::hasAccelerometer()) type_ = JumpControlType::Buttons;
    for (auto& o : buttonControls)
        if (o) o->SetActive(type_ == JumpControlType::Buttons);
    if (hintText && size_t(type_) < hints.size()) hintText->text(hints[size_t(type_)]);
    // A half-made swipe or an old hold must not carry over; the next accelerometer reading becomes
    // the new hold.
    pressed_ = fired_ = false;
    holdKnown_ = tipped_ = false;
    tilt_ = 0;
}

void JumpControls::Update() {
    if (type_ == JumpControlType::Swipe) Swipe();
    if (type_ == JumpControlType::Tilt) Tilt(platform::Time::unscaledDeltaTime());
}

void JumpControls::Swipe() {
    const double now = platform::Time::realtimeSinceStartup();
    if (Input::pointerDown()) {
        pressed_ = true;
        fired_ = false;
        pressAt_ = Input::pointerPosition();
        pressTime_ = now;
    }
    if (!pressed_) return;
    // Judged as the finger moves, so the jump comes while it is still swiping.
    const float height = float(std::max(platform::Screen::height(), 1));
    // Both axes are divided by the height, so sideways and upward travel compare in the same unit.
    // On a screen 1000 pixels high the default swipeDistance is 80 pixels.
    const Vector2 moved = (Input::pointerPosition() - pressAt_) / height;
    // This is the time since the press, so the speed is an average: 80 pixels in 0.1 s is 0.8 and
    // jumps, in 0.2 s it is 0.4 and doesn't. The floor avoids dividing by zero on the frame of the
    // press.
    const float seconds = float(std::max(now - pressTime_, 1e-3));
    if (!fired_ && moved.y >= swipeDistance && moved.y > std::abs(moved.x) &&
        moved.y / seconds >= swipeSpeed) {
        fired_ = true;
        onJump.Invoke();
    }
    // Checked after the judging so that movement on the release frame still counts; a pointer no
    // longer held ends the press even if its release wasn't seen.
    if (Input::pointerUp() || !Input::pointerHeld()) pressed_ = false;
}

void JumpControls::Tilt(float dt) {
    const Vector3 g = Input::acceleration();
    const float length = glm::length(g);
    // A reading this close to zero has no usable direction to normalize.
    if (length < 1e-3f) return;
    const Vector3 now = g / length;
    if (!holdKnown_) {
        hold_ = now;
        holdKnown_ = true;
    }
    // Tipping the top edge away turns the screen to the sky: the reading's z grows.
    auto pitch = [](const Vector3& v) { return glm::degrees(std::asin(std::clamp(v.z, -1.0f, 1.0f))); };
    // A hold with z -0.5 has a pitch of -30 degrees; a reading of -0.2 is about -11.5, a tilt of
    // 18.5, enough for the default tiltAngle. The clamp keeps rounding past 1 from giving asin no
    // answer.
    tilt_ = pitch(now) - pitch(hold_);
    // The gap between tiltAngle and tiltRearm keeps a hand trembling near the threshold from
    // jumping repeatedly. Between the two the hold stays frozen, so a tip under way isn't absorbed
    // into it.
    if (!tipped_ && tilt_ >= tiltAngle) {
        tipped_ = true;
        onJump.Invoke();
    } else if (tipped_ && tilt_ <= tiltRearm) {
        tipped_ = false;
    }
    // The way the player holds the device drifts; follow it while no tilt is under way.
    if (!tipped_ && tilt_ < tiltRearm)
        hold_ = glm::normalize(glm::mix(hold_, now, std::min(1.0f, tiltFollow * dt)));
}

void RegisterJumpControls(platform::TypeRegistry& registry) {
    platform::RegisterEnum<JumpControlType>(registry, "Game::JumpControlType",
                                            {{"Buttons", JumpControlType::Buttons},
                                             {"Tilt", JumpControlType::Tilt},
                                             {"Swipe", JumpControlType::Swipe}});
    platform::RegisterType<JumpControls>(registry, "Game::JumpControls")
        .Base<platform::Component>()
        .Field("buttonControls", &JumpControls::buttonControls)
        .Field("hintText", &JumpControls::hintText)
        .Field("hints", &JumpControls::hints)
        .Field("swipeDistance", &JumpControls::swipeDistance)
        .Field("swipeSpeed", &JumpControls::swipeSpeed)
        .Field("tiltAngle", &JumpControls::tiltAngle)
        .Field("tiltRearm", &JumpControls::tiltRearm)
        .Field("tiltFollow", &JumpControls::tiltFollow)
        .Field("onJump", &JumpControls::onJump)
        .Property("controlType", &JumpControls::controlType)
        .Property("tilt", &JumpControls::tilt)
        .Operation("Apply", &JumpControls::Apply)
        .Done();
}

}  // namespace Game
