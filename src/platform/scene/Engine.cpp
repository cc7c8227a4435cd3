/*
 * Runs the scene world: Step() advances the clock, takes modules, component moments, routines and
 * timers through a fixed order, and destroys queued objects at the end. RefreshComponent() decides
 * from a component's flags and its object's state whether it should be active; activation queues
 * OnStart(), and only started components enter the per-frame lists. Those lists get holes instead
 * of erasures, since callbacks may add, disable or destroy components during a walk. Queued work
 * holds handles or Refs, which read as empty once their target is gone.
 */
#include "platform/scene/Engine.h"

#include <algorithm>

#include "platform/scene/DataAsset.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"

namespace platform {
namespace {
Engine* g_current = nullptr;
// The ninth step due in one frame is not run: Step() clears the accumulator instead, so one slow
// frame cannot load the next ones with ever more steps.
constexpr int kMaxFixedStepsPerFrame = 8;
constexpr int kMaxDestroyRounds = 64;
}  // namespace

Engine::Engine() : scenes_(std::make_unique<SceneService>(*this)), assets_(std::make_unique<AssetDatabase>()) {
    // Engines nest: the newest becomes current, and its destructor gives the current pointer and
    // the clock back to the one before.
    previous_ = g_current;
    g_current = this;
    Time::UseClock(&time_);
    update_.reserve(1024);
    late_.reserve(256);
    gui_.reserve(256);
}

namespace {
// Shutting down runs in a destructor, often while an error (a save that could
// not reach a full disk) is already on its way out: a callback that fails then
// is logged, and the rest still shuts down.
// `who` names the failing part, and is only asked when something failed.
template <typename Who, typename F>
void DuringShutdown(bool shuttingDown, Who&& who, F&& call) {
    if (!shuttingDown) {
        call();
        return;
    }
    try {
        call();
    } catch (const std::exception& e) {
        Log::Error(Log::Format("{0} failed while shutting down: {1}", who(), e.what()));
    } catch (...) {
        Log::Error(Log::Format("{0} failed while shutting down", who()));
    }
}

std::string Describe(const Component& c) {
    const SceneObject* o = c.sceneObject();
    return ShortTypeName(typeid(c)) + (o ? " on " + o->path() : std::string());
}
}  // namespace

Engine::~Engine() {
    // Set first, because DeactivateComponent() and DestroyTreeNow() read it to decide whether a
    // failing callback is caught. An exception leaving this destructor would end the program.
    shuttingDown_ = true;
    for (auto& m : modules_)
        DuringShutdown(true, [&] { return ShortTypeName(typeid(*m)); }, [&] { m->OnShutdown(*this); });
    // Scenes go before assets, so components can still use loaded assets in their last moments.
    DuringShutdown(true, [] { return "The scenes"; }, [&] { scenes_->Shutdown(); });
    DuringShutdown(true, [] { return "The assets"; }, [&] { assets_->UnloadAll(); });
    timers_.clear();
    // Modules go last: destroying objects above may still talk to them.
    modules_.clear();
    moduleIndex_.clear();
    if (g_current == this) {
        g_current = previous_;
        Time::UseClock(previous_ ? &previous_->time_ : nullptr);
    }
}

Engine* Engine::Current() { return g_current; }

Engine& Engine::Get() {
    if (!g_current) {
        // A programming error, not outside input: nothing can run without an engine.
        Log::Error("No engine is running");
        std::abort();
    }
    return *g_current;
}

// ---- Frame ------------------------------------------------------------------
// Module loops go by index: a module may be added on first use (physics adds
// itself when a collider activates), possibly from inside another module's call.

void Engine::Step(float dt) {
    if (dt < 0) dt = 0;
    inFrame_ = true;
    time_.unscaledDeltaTime = dt;
    // A timeScale of 0 stops scaled time, so fixed steps, timers and delayed destroys wait, while
    // Update() and the real-time clock go on.
    time_.deltaTime = dt * time_.timeScale;
    time_.time += double(time_.deltaTime);
    time_.realtimeSinceStartup += double(dt);
    ++time_.frameCount;
    routines_.SetTimes(time_.time, time_.realtimeSinceStartup, time_.frameCount);

    // 1. work posted from other threads
    mainThread_.Drain();
    // 2. input
    // By index: a module may be added lazily while the others run.
    for (size_t i = 0; i < modules_.size(); ++i) modules_[i]->OnInput(*this);
    // 3. physics at a fixed scaled step
    time_.fixedAccumulator += double(time_.deltaTime);
    int steps = 0;
    const double fixed = double(time_.fixedDeltaTime);
    // With a fixed step of 0.02 and an empty accumulator, a frame of 0.05 runs two steps and
    // carries 0.01 over. The 1e-9 still counts a sum that rounding left just short, and a fixed
    // step of 0 or less runs none.
    while (time_.fixedAccumulator + 1e-9 >= fixed && fixed > 0) {
        time_.fixedAccumulator -= fixed;
        if (++steps > kMaxFixedStepsPerFrame) {
            time_.fixedAccumulator = 0;  // too far behind: drop the debt
            break;
        }
        for (size_t i = 0; i < modules_.size(); ++i) modules_[i]->OnFixedStep(*this, time_.fixedDeltaTime);
    }
    // 4. starts
    RunStarts();
    // 5. Update
    RunList<Component::kSkipUpdate>(update_, [](Component* c) { c->Update(); });
    // 6. routines and timers
    routines_.ResumeFrame();
    RunTimers();
    // 7. LateUpdate
    RunList<Component::kSkipLateUpdate>(late_, [](Component* c) { c->LateUpdate(); });
    // 8. rendering
    for (size_t i = 0; i < modules_.size(); ++i) modules_[i]->OnRender(*this);
    // 9. OnGui
    RunList<Component::kSkipGui>(gui_, [](Component* c) { c->OnGui(); });
    for (size_t i = 0; i < modules_.size(); ++i) modules_[i]->OnPresent(*this);
    // 10. end of frame
    routines_.ResumeEndOfFrame();
    // 11. destroys, scene activations
    RunDestroys();
    scenes_->ProcessEndOfFrame();
    RunDestroys();

    // Compaction moves entries, so it waits until this frame's RunList() walks are over.
    if (updateDirty_) Compact(update_, &Component::updateIndex_), updateDirty_ = false;
    if (lateDirty_) Compact(late_, &Component::lateIndex_), lateDirty_ = false;
    if (guiDirty_) Compact(gui_, &Component::guiIndex_), guiDirty_ = false;
    inFrame_ = false;
}

// Calls one moment on the list as long as it was at entry, so components appended by a callback
// wait for the next frame. The base Update(), LateUpdate() and OnGui() set their skip bit: a class
// without an override is called once and then dropped, and so is an override that calls the base.
template <uint8_t Skip, typename Call>
void Engine::RunList(std::vector<Component*>& list, Call call) {
    const size_t n = list.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = list[i];
        if (!c) continue;
        // The call may deactivate or even free c, which nulls its slot, so the slot is compared
        // before c is read again.
        call(c);
        // A component that does not override the moment leaves the list.
        if (list[i] == c && (c->skip_ & Skip)) {
            list[i] = nullptr;
            if constexpr (Skip == Component::kSkipUpdate) c->updateIndex_ = -1, updateDirty_ = true;
            if constexpr (Skip == Component::kSkipLateUpdate) c->lateIndex_ = -1, lateDirty_ = true;
            if constexpr (Skip == Component::kSkipGui) c->guiIndex_ = -1, guiDirty_ = true;
        }
    }
}

// Closes the holes in place, keeps the order, and rewrites the indices so that
// DeactivateComponent() still clears the right slot: [A, null, B] becomes [A, B], and B's index
// goes from 2 to 1.
void Engine::Compact(std::vector<Component*>& list, int32_t Component::*index) {
    size_t keep = 0;
    for (size_t i = 0; i < list.size(); ++i) {
        if (Component* c = list[i]) {
            list[keep] = c;
            c->*index = int32_t(keep);
            ++keep;
        }
    }
    list.resize(keep);
}

void Engine::RunStarts() {
    if (starts_.empty()) return;
    // OnStart() may activate further components; they queue into the emptied starts_ and start
    // next frame.
    startsWork_.swap(starts_);
    for (ObjectHandle h : startsWork_) {
        auto* c = dynamic_cast<Component*>(Object::Resolve(h));
        if (!c) continue;
        // Cleared even when the component is inactive by now, so a later activation can queue it
        // again.
        c->startQueued_ = false;
        if (c->activated_ && !c->started_) {
            c->started_ = true;
            // Registered before the call, so an OnStart() that disables its component finds the
            // slots to clear. The Update() pass comes after RunStarts(), so the first Update() can
            // follow in the same frame.
            RegisterFrameMoments(*c);
            c->OnStart();
        }
    }
    startsWork_.clear();
}

// ---- Activation ---------------------------------------------------------------

void Engine::ActivateComponent(Component& c) {
    c.activated_ = true;
    // Frame moments begin only after OnStart.
    if (c.started_)
        RegisterFrameMoments(c);
    else if (!c.startQueued_) {
        c.startQueued_ = true;
        starts_.push_back(c.handle());
    }
    c.OnActivate();
}

void Engine::RegisterFrameMoments(Component& c) {
    if (!(c.skip_ & Component::kSkipUpdate)) {
        c.updateIndex_ = int32_t(update_.size());
        update_.push_back(&c);
    }
    if (!(c.skip_ & Component::kSkipLateUpdate)) {
        c.lateIndex_ = int32_t(late_.size());
        late_.push_back(&c);
    }
    if (!(c.skip_ & Component::kSkipGui)) {
        c.guiIndex_ = int32_t(gui_.size());
        gui_.push_back(&c);
    }
}

void Engine::DeactivateComponent(Component& c) {
    c.activated_ = false;
    // Slots are set to null rather than erased, because RunList() may be walking the list and the
    // other components' indices must stay right until Compact().
    if (c.updateIndex_ >= 0) update_[size_t(c.updateIndex_)] = nullptr, c.updateIndex_ = -1, updateDirty_ = true;
    if (c.lateIndex_ >= 0) late_[size_t(c.lateIndex_)] = nullptr, c.lateIndex_ = -1, lateDirty_ = true;
    if (c.guiIndex_ >= 0) gui_[size_t(c.guiIndex_)] = nullptr, c.guiIndex_ = -1, guiDirty_ = true;
    DuringShutdown(shuttingDown_, [&] { return Describe(c); }, [&] { c.OnDeactivate(); });
    // Routines end with their object's activity (disabling only the component keeps them).
    if (!c.owner_ || !c.owner_->activeInHierarchy() || c.destroying_) routines_.StopAll(&c);
}

void Engine::RefreshComponent(Component& c) {
    SceneObject* o = c.owner_;
    if (!o || !o->live_) return;
    // OnCreate() may destroy the component, so this is checked before c is read again.
    const Ref<Component> alive(&c);
    if (o->activeInHierarchy() && !c.created_ && !c.destroying_ && !o->destroying_) {
        c.created_ = true;
        c.OnCreate();
        if (!alive) return;
    }
    // Worked out after OnCreate(), which may have disabled the component or deactivated its
    // object.
    const bool want = c.created_ && c.enabled_ && !c.destroying_ && !o->destroying_ &&
                      o->live_ && o->activeInHierarchy();
    if (want && !c.activated_)
        ActivateComponent(c);
    else if (!want && c.activated_)
        DeactivateComponent(c);
}

void Engine::RefreshActivation(SceneObject& object) {
    // A callback can destroy the object or add components, so both are looked at again on each
    // pass.
    const Ref<SceneObject> self(&object);
    for (size_t i = 0; i < object.components_.size() && self; ++i) RefreshComponent(*object.components_[i]);
    if (!self || object.children_.empty()) return;
    // Moments may reparent children while we walk, so walk a snapshot.
    std::vector<ObjectHandle> kids;
    kids.reserve(object.children_.size());
    for (auto& ch : object.children_) kids.push_back(ch->handle());
    for (ObjectHandle h : kids) {
        auto* ch = static_cast<SceneObject*>(Object::Resolve(h));
        if (ch && ch->parent_ == &object) RefreshActivation(*ch);
    }
}

void Engine::ActivateScene(Scene& scene) {
    scene.loaded_ = true;
    // The whole scene is marked live before the first moment runs, so a callback in one root meets
    // the other roots live as well.
    for (auto& r : scene.roots_) r->SetSceneRecursive(&scene, true);
    std::vector<ObjectHandle> roots;
    for (auto& r : scene.roots_) roots.push_back(r->handle());
    for (ObjectHandle h : roots)
        if (auto* r = static_cast<SceneObject*>(Object::Resolve(h))) RefreshActivation(*r);
}

// ---- Objects ------------------------------------------------------------------

SceneObject* Engine::CreateObject(std::string name, SceneObject* parent) {
    return Place(std::make_unique<SceneObject>(std::move(name)), parent);
}

// The tree has its owner and its scene before its moments run; under a parent that is not live,
// none run yet. Without a parent it becomes a root of the active scene.
SceneObject* Engine::Place(std::unique_ptr<SceneObject> object, SceneObject* parent) {
    SceneObject* raw = object.get();
    if (parent) {
        raw->parent_ = parent;
        parent->children_.push_back(std::move(object));
        raw->SetSceneRecursive(parent->scene_, parent->live_);
    } else {
        Scene& s = scenes_->EnsureActiveScene();
        s.roots_.push_back(std::move(object));
        raw->parent_ = nullptr;
        raw->SetSceneRecursive(&s, true);
    }
    if (raw->live_) RefreshActivation(*raw);
    return raw;
}

SceneObject* Engine::Instantiate(const SceneObject& original, SceneObject* parent) {
    auto copy = CloneDormant(original);
    copy->name(original.name() + "(Clone)");
    return Place(std::move(copy), parent);
}

SceneObject* Engine::Instantiate(const SceneObject& original, const Vector3& position,
                                 const Quaternion& rotation, SceneObject* parent) {
    auto copy = CloneDormant(original);
    copy->name(original.name() + "(Clone)");
    // Place it first without moments so the creation moments see the final pose.
    SceneObject* raw = copy.get();
    const bool wasActive = raw->activeSelf_;
    raw->activeSelf_ = false;
    Place(std::move(copy), parent);
    raw->position(position);
    raw->rotation(rotation);
    if (wasActive) raw->SetActive(true);
    return raw;
}

void Engine::Destroy(Object* object) {
    if (!object) return;
    if (auto* o = dynamic_cast<SceneObject*>(object)) {
        if (o->destroying_) return;
    } else if (auto* c = dynamic_cast<Component*>(object)) {
        if (c->destroying_) return;
    } else {
        Log::Error("Destroying data assets is not allowed; unload them instead", object);
        return;
    }
    // Only queued here; the object lives on until RunDestroys(). Queuing it twice does no harm:
    // the second handle resolves to nothing, and DestroyNow() ignores null.
    destroys_.push_back(object->handle());
}

void Engine::Destroy(Object* object, float delay) {
    if (!object) return;
    if (delay <= 0) return Destroy(object);
    // Due in scaled time: a delay of 2 asked for at time 10 falls due at 12, and pausing time
    // holds it back.
    delayedDestroys_.push_back({object->handle(), time_.time + double(delay)});
}

void Engine::DestroyNow(Object* object) {
    if (auto* o = dynamic_cast<SceneObject*>(object))
        DestroyTreeNow(o);
    else if (auto* c = dynamic_cast<Component*>(object))
        DestroyComponentNow(*c);
}

void Engine::RunDestroys() {
    if (!delayedDestroys_.empty()) {
        size_t keep = 0;
        for (auto& d : delayedDestroys_) {
            if (time_.time >= d.due)
                destroys_.push_back(d.target);
            else
                delayedDestroys_[keep++] = d;
        }
        delayedDestroys_.resize(keep);
    }
    for (int round = 0; round < kMaxDestroyRounds && !destroys_.empty(); ++round) {
        // The swap lets OnDestroy() queue further destroys into an empty list while this one is
        // walked. They go in the next round of the same call; after kMaxDestroyRounds the rest
        // stay queued for a later one.
        destroysWork_.swap(destroys_);
        for (ObjectHandle h : destroysWork_) DestroyNow(Object::Resolve(h));
        destroysWork_.clear();
    }
}

namespace {
// Visits a parent before its children. f may run callbacks that free the object, so that is
// checked before the children are read, and the child count is read anew on each pass.
template <typename F>
void WalkSubtree(SceneObject& o, F&& f) {
    const Ref<SceneObject> self(&o);
    f(o);
    if (!self) return;
    for (size_t i = 0; i < o.childCount(); ++i) WalkSubtree(*o.child(i), f);
}
}  // namespace

void Engine::DestroyTreeNow(SceneObject* object) {
    if (!object || object->destroying_) return;
    // The whole tree is marked before a callback runs: RefreshComponent() then activates nothing
    // marked here again, and a nested destroy of a marked part returns at once.
    WalkSubtree(*object, [](SceneObject& o) {
        o.destroying_ = true;
        for (auto& c : o.components_) c->destroying_ = true;
    });
    // Deactivation moments, then destruction moments, each in hierarchy order.
    WalkSubtree(*object, [this](SceneObject& o) {
        for (size_t i = 0; i < o.components_.size(); ++i)
            if (o.components_[i]->activated_) DeactivateComponent(*o.components_[i]);
    });
    WalkSubtree(*object, [this](SceneObject& o) {
        for (size_t i = 0; i < o.components_.size(); ++i) {
            Component& c = *o.components_[i];
            routines_.StopAll(&c);
            if (c.created_)
                DuringShutdown(shuttingDown_, [&] { return Describe(c); }, [&] { c.OnDestroy(); });
        }
    });
    NotifyDestroyed(*object);
    std::unique_ptr<SceneObject> owned;
    if (object->parent_)
        owned = object->parent_->DetachChild(object);
    else if (object->scene_)
        owned = object->scene_->DetachRoot(object);
    // Freed here: every handle to the tree now reads as absent.
    owned.reset();
}

void Engine::NotifyDestroyed(SceneObject& o) {
    if (modules_.empty()) return;
    for (auto& c : o.components_)
        for (auto& m : modules_) m->OnObjectDestroyed(*this, *c);
    for (auto& m : modules_) m->OnObjectDestroyed(*this, o);
    for (auto& ch : o.children_) NotifyDestroyed(*ch);
}

void Engine::DestroyComponentNow(Component& c) {
    if (c.destroying_) return;
    c.destroying_ = true;
    if (c.activated_) DeactivateComponent(c);
    routines_.StopAll(&c);
    if (c.created_) c.OnDestroy();
    for (auto& m : modules_) m->OnObjectDestroyed(*this, c);
    SceneObject* o = c.owner_;
    if (!o) return;
    for (size_t i = 0; i < o->components_.size(); ++i)
        if (o->components_[i].get() == &c) {
            // Leaves the list before it is freed, so the component's destructor runs when its
            // object no longer lists it.
            auto owned = std::move(o->components_[i]);
            o->components_.erase(o->components_.begin() + ptrdiff_t(i));
            owned.reset();
            return;
        }
}

void Engine::MarkPersistent(SceneObject* object) {
    if (!object) return;
    // Scenes own only roots, so the whole tree around the object moves. RefreshActivation() is not
    // called, so moving does not repeat creation or activation moments.
    SceneObject* root = object->root();
    Scene& persistent = scenes_->persistentScene();
    if (root->scene_ == &persistent || !root->scene_) return;
    auto owned = root->scene_->DetachRoot(root);
    if (!owned) return;
    persistent.roots_.push_back(std::move(owned));
    root->SetSceneRecursive(&persistent, root->live_);
}

// ---- Queries --------------------------------------------------------------------

std::vector<SceneObject*> Engine::AllObjects(bool includeInactive) const {
    std::vector<SceneObject*> out;
    VisitLoaded(includeInactive, [&](SceneObject& o) {
        out.push_back(&o);
        return true;
    });
    return out;
}

SceneObject* Engine::FindObject(std::string_view name) const {
    SceneObject* found = nullptr;
    VisitLoaded(false, [&](SceneObject& o) {
        if (o.name() == name) found = &o;
        return !found;
    });
    return found;
}

SceneObject* Engine::FindWithTag(std::string_view tag) const {
    SceneObject* found = nullptr;
    VisitLoaded(false, [&](SceneObject& o) {
        if (o.tag() == tag) found = &o;
        return !found;
    });
    return found;
}

std::vector<SceneObject*> Engine::FindAllWithTag(std::string_view tag) const {
    std::vector<SceneObject*> out;
    VisitLoaded(false, [&](SceneObject& o) {
        if (o.tag() == tag) out.push_back(&o);
        return true;
    });
    return out;
}

// ---- Timers -------------------------------------------------------------------

void Engine::AddTimer(Component* c, const std::string& op, float delay, float period, bool repeat) {
    if (!c) return;
    if (repeat && period <= 0) {
        Log::Error(Log::Format("InvokeRepeating of '{0}' needs a period above 0", op), c);
        return;
    }
    // A negative delay counts as 0. The Ref empties when the component is destroyed, which ends
    // the timer; deactivating the component does not.
    timers_.push_back(Timer{Ref<Component>(c), op, time_.time + double(std::max(0.0f, delay)), period, repeat});
}

// Cancelled timers only lose their target, because RunTimers() may be walking the list; it erases
// them at its end. A null op cancels all of the component's timers.
void Engine::CancelTimers(Component* c, const std::string* op) {
    for (auto& t : timers_)
        if (t.target.get() == c && (!op || t.operation == *op)) t.target.reset();
}

bool Engine::HasTimer(const Component* c, const std::string& op) const {
    for (auto& t : timers_)
        if (t.target.get() == c && t.operation == op) return true;
    return false;
}

void Engine::RunTimers() {
    if (timers_.empty()) return;
    // Timers added by a callback wait for the next frame, even with a delay of 0.
    const size_t n = timers_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = timers_[i].target.get();
        if (!c || time_.time + 1e-9 < timers_[i].due) continue;
        // Used only before the call: the call may add timers and move the list.
        const std::string& op = timers_[i].operation;
        // Changed before the call, so the operation may cancel or renew its own timer. A repeating
        // timer counts from its due time, not from now: due at 1.0 with a period of 0.5 and run at
        // 1.2, it is next due at 1.5. It runs at most once a frame, so missed periods are caught
        // up over later frames.
        if (timers_[i].repeat)
            timers_[i].due += double(timers_[i].period);
        else
            timers_[i].target.reset();
        const TypeInfo* type = TypeRegistry::Of(*c);
        const OperationInfo* info = type ? type->FindOperation(op, ValueKind::None) : nullptr;
        if (!info) {
            Log::Error(Log::Format("Trying to Invoke method: {0}.{1} couldn't be called.",
                                   type ? type->shortName : ShortTypeName(typeid(*c)), op),
                       c);
            // Drops the component's timers of this name, so a repeating one does not log the same
            // error every period.
            CancelTimers(c, &op);
            continue;
        }
        info->invoke(*c, Value());
    }
    timers_.erase(std::remove_if(timers_.begin(), timers_.end(), [](const Timer& t) { return !t.target; }),
                  timers_.end());
}

}  // namespace platform
