/*
 * Forwards static input queries to the InputSystem of whichever engine is current at the moment of
 * the call. The module is looked up again on each call and nothing is cached, so an answer follows
 * a change of engine at once. A missing engine or module is not an error: each query then returns
 * a neutral value. The state read here changes in the module's input step, so repeated key or
 * pointer queries between two steps agree.
 */
#include "platform/input/Input.h"

#include "platform/input/InputSystem.h"
#include "platform/scene/ScreenSurface.h"

namespace platform {

// Returns null both when no engine is current and when the engine has no InputSystem, so callers
// test one pointer for either case.
InputSystem* Input::system() {
    Engine* e = Engine::Current();
    return e ? e->GetModule<InputSystem>() : nullptr;
}

bool Input::GetKey(KeyCode k) {
    auto* s = system();
    return s && s->GetKey(k);
}
bool Input::GetKeyDown(KeyCode k) {
    auto* s = system();
    return s && s->GetKeyDown(k);
}
bool Input::GetKeyUp(KeyCode k) {
    auto* s = system();
    return s && s->GetKeyUp(k);
}
bool Input::anyKey() {
    auto* s = system();
    return s && s->anyKey();
}
bool Input::backKeyDown() {
    auto* s = system();
    return s && s->backKeyDown();
}
float Input::GetAxis(std::string_view name) {
    auto* s = system();
    return s ? s->GetAxis(name) : 0.0f;
}
float Input::GetAxisRaw(std::string_view name) {
    auto* s = system();
    return s ? s->GetAxisRaw(name) : 0.0f;
}
Vector2 Input::pointerPosition() {
    auto* s = system();
    return s ? s->primaryPointer().position : Vector2(0, 0);
}
bool Input::pointerHeld() {
    auto* s = system();
    return s && s->primaryPointer().held;
}
bool Input::pointerDown() {
    auto* s = system();
    return s && s->primaryPointer().wentDown;
}
// A press and release that arrive within one input step make pointerDown and pointerUp both true
// while pointerHeld is false.
bool Input::pointerUp() {
    auto* s = system();
    return s && s->primaryPointer().wentUp;
}
bool Input::GetMouseButton(int32_t b) {
    auto* s = system();
    return s && s->GetMouseButton(b);
}
bool Input::GetMouseButtonDown(int32_t b) {
    auto* s = system();
    return s && s->GetMouseButtonDown(b);
}
bool Input::GetMouseButtonUp(int32_t b) {
    auto* s = system();
    return s && s->GetMouseButtonUp(b);
}
// Counts a finger for the frame in which it lifts as well, since the system drops ended touches at
// the start of the next step.
int32_t Input::touchCount() {
    auto* s = system();
    return s ? s->touchCount() : 0;
}

bool Input::hasAccelerometer() {
    auto* s = system();
    return s && s->hasAccelerometer();
}
Vector3 Input::acceleration() {
    auto* s = system();
    return s ? s->acceleration() : Vector3(0);
}

namespace {
// The input service's size, or without one the engine's screen surface's.
Vector2Int ScreenSize() {
    // InputSystem::screenSize prefers the engine's surface itself, so the lookup below matters
    // only for an engine without the module.
    if (auto* s = Input::system()) return s->screenSize();
    Engine* e = Engine::Current();
    const ScreenSurface* surface = e ? e->screen() : nullptr;
    return surface ? surface->size() : Vector2Int(1920, 1080);
}
}  // namespace

int32_t Screen::width() {
    return ScreenSize().x;
}
int32_t Screen::height() {
    return ScreenSize().y;
}

}  // namespace platform
