/*
 * Tracks whether a control can be used and is pressed, and tints its target graphic to match.
 * State changes end in UpdateTint, which applies the colour currentTint picks. Active instances
 * are also kept in one shared list, joined in OnActivate and left in OnDeactivate or the
 * destructor.
 */
#include "platform/ui/Selectable.h"

#include <algorithm>

#include "platform/core/TypeRegistry.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Registration.h"

namespace platform::ui {

using detail::Getter;
using detail::Setter;

namespace {
std::vector<Selectable*>& ActiveList() {
    // Created on first use. The pointers are raw and not owning, so each object has to take itself
    // out before it goes.
    static std::vector<Selectable*> list;
    return list;
}
}  // namespace

void RegisterSelectable(platform::TypeRegistry& registry) {
    RegisterType<PointerRaycaster>(registry, "UI::PointerRaycaster").Base<Component>().Done();
    RegisterType<Selectable>(registry, "UI::Selectable")
        .Base<Component>()
        .Field("interactable", &Selectable::interactable_)
        .Field("normalColor", &Selectable::normalColor)
        .Field("pressedColor", &Selectable::pressedColor)
        .Field("disabledColor", &Selectable::disabledColor)
        .Field("targetGraphic", &Selectable::targetGraphic)
        .Property("interactable", Getter(&Selectable::interactable))
        .Operation("interactable", Setter<bool>(&Selectable::interactable))
        .Done();
}

void Selectable::interactable(bool v) {
    if (v == interactable_) return;
    interactable_ = v;
    // Drops a press in progress, so that enabling the control again doesn't show it as pressed.
    if (!v) pressed_ = false;
    UpdateTint();
}

bool Selectable::IsInteractable() const {
    return interactable_ && isActiveAndEnabled() && sceneObject() &&
           CanvasGroup::AllowsInteraction(*sceneObject());
}

Color Selectable::currentTint() const {
    // Unlike IsInteractable, ignores whether the component is active, so deactivating alone
    // doesn't give the disabled colour.
    if (!interactable_ || (sceneObject() && !CanvasGroup::AllowsInteraction(*sceneObject())))
        return disabledColor;
    return pressed_ ? pressedColor : normalColor;
}

void Selectable::UpdateTint() {
    if (Graphic* g = targetGraphic.get()) g->tint(currentTint());
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    pressed_ = true;
    UpdateTint();
}

void Selectable::OnPointerUp(PointerEventData&) {
    // Not tied to IsInteractable: a press must end even if the control was disabled meanwhile.
    pressed_ = false;
    UpdateTint();
}

void Selectable::OnActivate() {
    auto& list = ActiveList();
    // Keeps entries unique if activation is repeated.
    if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
    UpdateTint();
}

void Selectable::OnDeactivate() {
    pressed_ = false;
    UpdateTint();
    auto& list = ActiveList();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

Selectable::~Selectable() {
    // Covers destruction without a prior OnDeactivate; erasing an absent entry changes nothing.
    auto& list = ActiveList();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

// Refers to the live list: activating or deactivating a control while iterating over it can
// invalidate the iterators.
const std::vector<Selectable*>& Selectable::allSelectables() {
    return ActiveList();
}

}  // namespace platform::ui
