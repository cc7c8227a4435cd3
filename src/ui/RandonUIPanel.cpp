/*
 * Hides the listed panels on activation and then shows one drawn by index, which stays in
 * randomValue. The draw can also be called by itself; it hides nothing, so a panel shown earlier
 * stays visible.
 */
#include "ui/RandonUIPanel.h"

#include "platform/core/Random.h"
#include "platform/core/TypeRegistry.h"

void RegisterRandonUIPanel(platform::TypeRegistry& registry) {
    platform::RegisterType<RandonUIPanel>(registry, "RandonUIPanel")
        .Base<platform::Component>()
        .Field("RandomUIPanels", &RandonUIPanel::RandomUIPanels)
        .Field("randomValue", &RandonUIPanel::randomValue)
        .Operation("SetActiveRandomUIPanel", &RandonUIPanel::SetActiveRandomUIPanel)
        .Done();
}

void RandonUIPanel::OnActivate() {
    // A copy: hiding a panel may run code that edits the list.
    const auto panels = RandomUIPanels;
    for (const auto& panel : panels)
        if (panel) panel->SetActive(false);
    SetActiveRandomUIPanel();
}

void RandonUIPanel::SetActiveRandomUIPanel() {
    // Reads the live list, not the copy, so edits made while hiding count. An empty list leaves
    // randomValue unchanged.
    if (RandomUIPanels.empty()) return;
    randomValue = platform::Random::Range(0, int32_t(RandomUIPanels.size()));
    if (platform::SceneObject* panel = RandomUIPanels[size_t(randomValue)].get())
        panel->SetActive(true);
}
