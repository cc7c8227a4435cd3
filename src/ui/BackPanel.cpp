/*
 * Keeps the active panels on one static stack and routes a back-key press to the last live entry.
 * The Update of an open panel and a scene's fallback both go through BackKeyUnclaimed, so
 * whichever runs first in a frame uses up the press, and the shared claim turns later calls away.
 */
#include "ui/BackPanel.h"

#include <algorithm>

#include "platform/core/TypeRegistry.h"
#include "platform/input/Input.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/Time.h"

namespace Game {

void RegisterBackPanel(platform::TypeRegistry& registry) {
    platform::RegisterType<BackPanel>(registry, "Game::BackPanel")
        .Base<platform::Component>()
        .Field("closeButton", &BackPanel::closeButton)
        .Field("onBack", &BackPanel::onBack)
        .Field("closesOnBack", &BackPanel::closesOnBack)
        .Operation("Back", &BackPanel::Back)
        .Done();
}

namespace {

// The press already handed on: which engine and which of its frames.
struct Claim {
    const platform::Engine* engine = nullptr;
    int64_t frame = -1;
};
// The engine is stored beside the frame because two engines can reach the same frame number.
Claim claimed;

}  // namespace

std::vector<platform::Ref<BackPanel>>& BackPanel::Stack() {
    static std::vector<platform::Ref<BackPanel>> stack;
    return stack;
}

void BackPanel::OnActivate() {
    auto& stack = Stack();
    // Removing an earlier entry first keeps a panel from standing on the stack twice and moves a
    // reactivated one to the top; dead references go in the same pass.
    std::erase_if(stack, [this](const platform::Ref<BackPanel>& p) { return !p || p.get() == this; });
    stack.emplace_back(this);
}

void BackPanel::OnDeactivate() {
    std::erase_if(Stack(), [this](const platform::Ref<BackPanel>& p) { return !p || p.get() == this; });
}

void BackPanel::Update() {
    BackKeyUnclaimed();  // an open panel takes the press; nothing else to do here
}

void BackPanel::Back() {
    if (!closesOnBack) return;
    // Either authored calls or listeners added in code count as wired, and then closeButton is not
    // pressed.
    if (!onBack.calls.empty() || onBack.listenerCount() > 0) {
        onBack.Invoke();
    } else if (platform::ui::Button* button = closeButton.get()) {
        button->Press();
    } else if (platform::SceneObject* o = sceneObject()) {
        o->SetActive(false);
    }
}

BackPanel* BackPanel::Top() {
    auto& stack = Stack();
    while (!stack.empty() && !stack.back()) stack.pop_back();
    return stack.empty() ? nullptr : stack.back().get();
}

bool BackPanel::BackKeyUnclaimed() {
    if (!platform::Input::backKeyDown()) return false;
    const platform::Engine* engine = platform::Engine::Current();
    const int64_t frame = platform::Time::frameCount();
    if (claimed.engine == engine && claimed.frame == frame) return false;
    // Claimed before Back runs, so a panel opened or uncovered by it cannot receive the same
    // press.
    claimed = {engine, frame};
    if (BackPanel* top = Top()) {
        top->Back();
        return false;
    }
    return true;
}

}  // namespace Game
