// CountingStatLabel: shows one counter of the statistics bar through a
// counting animation, so the number counts to each new value instead of
// jumping. The StatItemUI keeps the value (leave its statText empty); this
// component watches statValue late each frame and, when it changed, points
// the counting animation at it and plays it. From activation to the end of
// the first frame the value is shown at once, so a scene opens on the right
// number.
//
// Scene use: next to the counter's StatItemUI, with `stat` on it and
// `counter` on a BrixUITextCountingAnimation that sits on the visible label
// (useWholeNumbers on, playOnActivation off, wrapMode Hold).
//
// The counting animation never resets its working time, so after its first
// full count later changes arrive faster, and once that time is used up they
// show at once. Either way it always ends on the value.
#pragma once

#include "horse/StatItemUI.h"
#include "platform/scene/Component.h"
#include "ui/BrixUITextCountingAnimation.h"

namespace Game {

class CountingStatLabel : public platform::Component {
  public:
    platform::Ref<StatItemUI> stat;
    platform::Ref<ZAROZURIV::UI::BrixUITextCountingAnimation> counter;

  protected:
    void OnActivate() override;
    void LateUpdate() override;

  private:
    // Shows statValue at once, or counts to it.
    void Follow(bool atOnce);

    bool atOnce_ = true;
    int32_t target_ = 0;
    friend void RegisterCountingStatLabel(platform::TypeRegistry& registry);
};

}  // namespace Game
