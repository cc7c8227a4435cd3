/*
 * Combines the settings of nested canvas groups into one answer for a scene object. Each static
 * query runs the same walk, from the object itself up through its parents, and folds what it meets
 * into a product for alpha or a logical AND for the two flags. Nothing is cached, so a changed
 * group or a moved object shows in the next query.
 */
#include "platform/ui/CanvasGroup.h"

#include <algorithm>
#include <cmath>

#include "platform/core/TypeRegistry.h"
#include "platform/scene/SceneObject.h"

namespace platform::ui {

void RegisterCanvasGroup(platform::TypeRegistry& registry) {
    // Getter and setter share a name, so the casts pick the setter overload for each operation.
    RegisterType<CanvasGroup>(registry, "UI::CanvasGroup")
        .Base<Component>()
        .Field("alpha", &CanvasGroup::alpha_)
        .Field("interactable", &CanvasGroup::interactable_)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts_)
        .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups_)
        .Property("alpha", &CanvasGroup::alpha)
        .Property("interactable", &CanvasGroup::interactable)
        .Property("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .Operation("alpha", static_cast<void (CanvasGroup::*)(float)>(&CanvasGroup::alpha))
        .Operation("interactable",
                   static_cast<void (CanvasGroup::*)(bool)>(&CanvasGroup::interactable))
        .Operation("blocksRaycasts",
                   static_cast<void (CanvasGroup::*)(bool)>(&CanvasGroup::blocksRaycasts))
        .Done();
}

namespace {

// Calls visit(group) for every enabled group that counts for the object,
// nearest first.
template <typename F>
void ForEachGroup(const SceneObject& object, F&& visit) {
    for (const SceneObject* o = &object; o; o = o->parent()) {
        bool stop = false;
        for (auto& c : o->components()) {
            auto* g = dynamic_cast<const CanvasGroup*>(c.get());
            if (!g || !g->enabled()) continue;
            visit(*g);
            stop |= g->ignoreParentGroups();
        }
        // Checked only after all components of the object were visited, so every enabled group
        // beside the stopping one still counts.
        if (stop) return;
    }
}

}  // namespace

void CanvasGroup::alpha(float v) {
    alpha_ = std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f);
}

float CanvasGroup::EffectiveAlpha(const SceneObject& object) {
    float a = 1;
    // Clamped again because the registered field binds alpha_ directly, without the setter. Nested
    // groups of 0.5 and 0.5 give 0.25; no group at all gives 1.
    ForEachGroup(object, [&](const CanvasGroup& g) { a *= std::clamp(g.alpha_, 0.0f, 1.0f); });
    return a;
}

bool CanvasGroup::AllowsInteraction(const SceneObject& object) {
    bool ok = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { ok = ok && g.interactable_; });
    return ok;
}

bool CanvasGroup::AllowsRaycasts(const SceneObject& object) {
    bool ok = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { ok = ok && g.blocksRaycasts_; });
    return ok;
}

}  // namespace platform::ui
