/*
 * Hands the given value unchanged to the referenced slider and does nothing when none is set; this
 * code applies no range of its own.
 */
#include "horse/HealthBarDisplay.h"

#include "platform/core/TypeRegistry.h"

void HealthBarDisplay::UpdateUI(float currentHealth) {
    if (auto* s = slider.get()) s->value(currentHealth);
}

void RegisterHealthBarDisplay(platform::TypeRegistry& registry) {
    platform::RegisterType<HealthBarDisplay>(registry, "HealthBarDisplay")
        .Base<platform::Component>()
        .Field("slider", &HealthBarDisplay::slider)
        .Operation("UpdateUI", &HealthBarDisplay::UpdateUI)
        .Done();
}
