// BackPanel: makes a panel closable by the back key (Escape; the phone's
// back button). Every active BackPanel stands on one stack of open panels,
// the most recently opened on top; a press of the back key goes to the top
// panel only, once per press, and only when no panel is open does the
// scene's own back behaviour run (BackKeyEvent leaving a care or show
// scene, Quit asking "Quit the game?" on the menu).
//
// Scene use: put one on the root object of any panel a player can close
// (a prefab's root, so every placed copy has it). Say what the back key
// does, in this order of preference:
//   - `onBack` wired: raised (to ask first, pause, or anything else);
//   - else `closeButton` set: that button is pressed, so the key does just
//     what the panel's own x or Close does (a settings screen that closes
//     without saving, a card whose Next goes on);
//   - else the panel's object is deactivated.
// With `closesOnBack` off the key does nothing while the panel is on top
// (a loading screen, which the player waits out).
//
// A scene's fallback calls BackPanel::BackKeyUnclaimed() in its Update and
// acts only when it returns true.
#pragma once

#include <vector>

#include "platform/core/BindableEvent.h"
#include "platform/scene/Component.h"
#include "platform/ui/Button.h"

namespace Game {

class BackPanel : public platform::Component {
  public:
    platform::Ref<platform::ui::Button> closeButton;
    platform::BindableEvent<> onBack;
    bool closesOnBack = true;

    void OnActivate() override;
    void OnDeactivate() override;
    void Update() override;

    // What the back key does to this panel (also bound to buttons and tests).
    void Back();

    // ---- The stack, for fallbacks and tests
    // The open panel on top, or nullptr.
    static BackPanel* Top();
    // Sends this frame's back-key press to the top panel, once. True when the
    // key went down this frame and no panel was open to take it: the caller's
    // own back behaviour runs (at most one caller a frame gets true).
    static bool BackKeyUnclaimed();

  private:
    static std::vector<platform::Ref<BackPanel>>& Stack();
    friend void RegisterBackPanel(platform::TypeRegistry& registry);
};

}  // namespace Game
