// Engine: owns the loaded scenes, the clock, routines, timers, the data assets
// and the services; runs one frame per Step in the documented order:
//  1 main-thread queue  2 input  3 physics (fixed 0.02 scaled s)  4 OnStart
//  5 Update  6 routines and timers  7 LateUpdate  8 rendering  9 OnGui
//  10 end-of-frame routines  11 deferred destroys, scene activations.
#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/MainThreadQueue.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/SceneService.h"
#include "platform/time/RoutineScheduler.h"
#include "platform/time/Time.h"

namespace platform {

class AssetDatabase;
class Engine;
class ScreenSurface;

// A service plugged into the frame (physics, input, rendering, audio...).
class EngineModule {
public:
    virtual ~EngineModule() = default;
    virtual void OnInput(Engine&) {}
    virtual void OnFixedStep(Engine&, float /*dt*/) {}
    virtual void OnRender(Engine&) {}
    // After the GUI pass: what OnGui drew is finished and the frame can be shown.
    virtual void OnPresent(Engine&) {}
    // Called for each object about to be freed (after its OnDestroy moments).
    virtual void OnObjectDestroyed(Engine&, Object&) {}
    virtual void OnShutdown(Engine&) {}
};

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine the game code runs in (the most recently created live one).
    static Engine* Current();
    static Engine& Get();

    // ---- Frame
    void Step(float unscaledDelta);
    TimeState& time() { return time_; }
    const TimeState& time() const { return time_; }
    bool inFrame() const { return inFrame_; }

    // ---- Objects
    // A new live root object in the active scene (or a child of parent).
    SceneObject* CreateObject(std::string name = "GameObject", SceneObject* parent = nullptr);
    // A deep copy of a template; references inside the template point inside the
    // copy. Creation moments run inside the call for active clones.
    SceneObject* Instantiate(const SceneObject& original, SceneObject* parent = nullptr);
    SceneObject* Instantiate(const SceneObject& original, const Vector3& position,
                             const Quaternion& rotation, SceneObject* parent = nullptr);
    // A dormant copy not placed in any scene (used by loaders and Instantiate).
    std::unique_ptr<SceneObject> CloneDormant(const SceneObject& original);
    // Places a dormant tree into the active scene (or under parent) and runs its moments.
    SceneObject* Place(std::unique_ptr<SceneObject> object, SceneObject* parent = nullptr);

    // Deferred to the end of the frame.
    void Destroy(Object* object);
    void Destroy(Object* object, float delaySeconds);
    // At once (engine use and tests).
    void DestroyNow(Object* object);
    void MarkPersistent(SceneObject* object);

    // ---- Queries
    // First component of kind T on a loaded object active in the hierarchy.
    template <typename T>
    T* FindFirst() const {
        T* found = nullptr;
        VisitLoaded(false, [&](SceneObject& o) {
            for (auto& c : o.components())
                if (auto* t = dynamic_cast<T*>(c.get())) {
                    found = t;
                    return false;
                }
            return true;
        });
        return found;
    }
    template <typename T>
    std::vector<T*> FindAll(bool includeInactive = false) const {
        std::vector<T*> out;
        VisitLoaded(includeInactive, [&](SceneObject& o) {
            for (auto& c : o.components())
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
            return true;
        });
        return out;
    }
    std::vector<SceneObject*> AllObjects(bool includeInactive = true) const;
    SceneObject* FindObject(std::string_view name) const;  // active objects only
    SceneObject* FindWithTag(std::string_view tag) const;
    std::vector<SceneObject*> FindAllWithTag(std::string_view tag) const;
    // Pre-order walk of loaded objects (persistent set last); stop by returning false.
    template <typename F>
    void VisitLoaded(bool includeInactive, F&& visit) const;

    // ---- Services
    SceneService& scenes() { return *scenes_; }
    RoutineScheduler& routines() { return routines_; }
    AssetDatabase& assets() { return *assets_; }
    MainThreadQueue& mainThread() { return mainThread_; }
    // The surface the game is shown on (the renderer names its window), whose
    // size the input service and Screen report; none without a renderer.
    ScreenSurface* screen() const { return screen_; }
    void SetScreen(ScreenSurface* surface) { screen_ = surface; }

    template <typename T, typename... Args>
    T& AddModule(Args&&... args) {
        auto m = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *m;
        moduleIndex_[typeid(T)] = m.get();
        modules_.push_back(std::move(m));
        return ref;
    }
    template <typename T>
    T* GetModule() const {
        auto it = moduleIndex_.find(typeid(T));
        return it == moduleIndex_.end() ? nullptr : static_cast<T*>(it->second);
    }

    // ---- Timers by name (used by Component::Invoke)
    void AddTimer(Component* c, const std::string& op, float delay, float period, bool repeat);
    void CancelTimers(Component* c, const std::string* op);
    bool HasTimer(const Component* c, const std::string& op) const;

    // ---- Lifecycle plumbing (used by SceneObject, Component and SceneService)
    // Brings the moments of a subtree in line with its active state.
    void RefreshActivation(SceneObject& object);
    void RefreshComponent(Component& c);
    void ActivateScene(Scene& scene);
    void DestroyTreeNow(SceneObject* object);


private:
    struct Timer {
        Ref<Component> target;
        std::string operation;
        double due;
        float period;
        bool repeat;
    };

    void ActivateComponent(Component& c);
    void RegisterFrameMoments(Component& c);
    void DeactivateComponent(Component& c);
    void RunStarts();
    template <uint8_t Skip, typename Call>
    void RunList(std::vector<Component*>& list, Call call);
    void RunTimers();
    void RunDestroys();
    void Compact(std::vector<Component*>& list, int32_t Component::*index);
    void DestroyComponentNow(Component& c);
    void NotifyDestroyed(SceneObject& o);

    TimeState time_;
    bool inFrame_ = false;
    bool shuttingDown_ = false;
    RoutineScheduler routines_;
    MainThreadQueue mainThread_;
    std::unique_ptr<SceneService> scenes_;
    std::unique_ptr<AssetDatabase> assets_;
    std::vector<std::unique_ptr<EngineModule>> modules_;
    std::unordered_map<std::type_index, EngineModule*> moduleIndex_;

    std::vector<Component*> update_, late_, gui_;
    bool updateDirty_ = false, lateDirty_ = false, guiDirty_ = false;
    std::vector<ObjectHandle> starts_, startsWork_;
    std::vector<ObjectHandle> destroys_, destroysWork_;
    struct DelayedDestroy {
        ObjectHandle target;
        double due;
    };
    std::vector<DelayedDestroy> delayedDestroys_;
    std::vector<Timer> timers_;
    ScreenSurface* screen_ = nullptr;
    Engine* previous_ = nullptr;
};

// ---------------------------------------------------------------------------

namespace detail {
template <typename F>
bool VisitTree(SceneObject& o, bool includeInactive, F& visit) {
    if (!includeInactive && !o.activeSelf()) return true;
    if (!visit(o)) return false;
    for (size_t i = 0; i < o.childCount(); ++i)
        if (!VisitTree(*o.child(i), includeInactive, visit)) return false;
    return true;
}
}  // namespace detail

template <typename F>
void Engine::VisitLoaded(bool includeInactive, F&& visit) const {
    for (auto& scene : scenes_->loadedScenes())
        for (auto& root : scene->roots())
            if (!detail::VisitTree(*root, includeInactive, visit)) return;
    for (auto& root : scenes_->persistentScene().roots())
        if (!detail::VisitTree(*root, includeInactive, visit)) return;
}

}  // namespace platform
