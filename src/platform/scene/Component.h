// Component: a behaviour attached to a scene object. The engine calls its
// moments (OnCreate, OnActivate, OnStart, Update, LateUpdate, OnDeactivate,
// OnDestroy, OnGui, trigger moments) in the documented order.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/time/Routine.h"
#include "platform/time/RoutineScheduler.h"

namespace platform {

class SceneObject;
class Collider;
class Engine;

class Component : public Object, public RoutineOwner {
public:
    Component() = default;
    ~Component() override;

    // ---- Owner and state
    SceneObject* sceneObject() const { return owner_; }
    SceneObject& object() const { return *owner_; }
    bool enabled() const { return enabled_; }
    void enabled(bool on);
    // Enabled and on an object that is active in the hierarchy, and activated.
    bool isActiveAndEnabled() const { return activated_; }
    bool created() const { return created_; }
    bool started() const { return started_; }

    // ---- Moments (override what you need)
    virtual void OnCreate() {}
    virtual void OnActivate() {}
    virtual void OnStart() {}
    virtual void Update() { skip_ |= kSkipUpdate; }
    virtual void LateUpdate() { skip_ |= kSkipLateUpdate; }
    virtual void OnDeactivate() {}
    virtual void OnDestroy() {}
    virtual void OnGui() { skip_ |= kSkipGui; }
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}

    // ---- Routines
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    // ---- Timers by name: call a registered operation of this component later.
    void Invoke(const std::string& operation, float delay);
    void InvokeRepeating(const std::string& operation, float first, float period);
    void CancelInvoke();
    void CancelInvoke(const std::string& operation);
    bool IsInvoking(const std::string& operation) const;

    // ---- Shortcuts to the owner
    template <typename T>
    T* GetComponent() const;
    const std::string& tag() const;

private:
    friend class Engine;
    friend class SceneObject;

    static constexpr uint8_t kSkipUpdate = 1, kSkipLateUpdate = 2, kSkipGui = 4;

    SceneObject* owner_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;
    bool activated_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool destroying_ = false;
    uint8_t skip_ = 0;
    int32_t updateIndex_ = -1, lateIndex_ = -1, guiIndex_ = -1;
};

}  // namespace platform

#include "platform/scene/SceneObject.h"

namespace platform {
template <typename T>
T* Component::GetComponent() const {
    return owner_ ? owner_->GetComponent<T>() : nullptr;
}
}  // namespace platform
