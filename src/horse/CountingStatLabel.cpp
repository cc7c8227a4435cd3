#include "horse/CountingStatLabel.h"

#include "platform/core/TypeRegistry.h"
#include "platform/ui/Text.h"

namespace Game {

using ZAROZURIV::UI::BrixUITextCountingAnimation;

void RegisterCountingStatLabel(platform::TypeRegistry& registry) {
    platform::RegisterType<CountingStatLabel>(registry, "Game::CountingStatLabel")
        .Base<platform::Component>()
        .Field("stat", &CountingStatLabel::stat)
        .Field("counter", &CountingStatLabel::counter)
        .Done();
}

void CountingStatLabel::OnActivate() {
    // Until the end of the first frame: the bar fills its counters on its own
    // activation, which may come before or after this one.
    atOnce_ = true;
    Follow(true);
}

void CountingStatLabel::LateUpdate() {
    Follow(atOnce_);
    atOnce_ = false;
}

void CountingStatLabel::Follow(bool atOnce) {
    StatItemUI* item = stat.get();
    BrixUITextCountingAnimation* count = counter.get();
    if (!item || !count) return;
    const int32_t value = item->statValue;
    if (!atOnce && value == target_) return;

    count->targetValue = float(value);
    if (atOnce) {
        count->currentValue = float(value);
        if (auto* label = count->GetComponent<platform::ui::Text>())
            label->text(ZAROZURIV::UI::NumberToText(float(value)));
    } else {
        // Resume gives back the speed a finished (held) count gave up; Play
        // starts it if it never ran.
        count->Resume();
        count->Play();
    }
    target_ = value;
}

}  // namespace Game
