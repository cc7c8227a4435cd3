/*
 * Queues scene loads and unloads and carries them out at the end of a frame, keeping the loaded
 * scenes, the persistent scene and the active one. LoadScene only validates and queues;
 * ProcessEndOfFrame first unloads, then takes the queue from the front through building, the gate
 * and activation. LoadSceneNow runs the same build and activation inside the call. The handle
 * shared with the caller carries progress, failure and the gate between the two sides. Destroying
 * and activating objects goes through the engine, whose handlers may call back in here, so lists
 * are copied or entries taken out first.
 */
#include "platform/scene/SceneService.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"
#include "platform/scene/Engine.h"

namespace platform {

void RegisterSceneService(platform::TypeRegistry& registry) {
    RegisterEnum<LoadSceneMode>(
        registry, "Scene::LoadSceneMode",
        {{"Single", LoadSceneMode::Single}, {"Additive", LoadSceneMode::Additive}});
}

// The persistent scene is kept outside loaded_, so lookups by index, SetActiveScene and single
// loads never reach it.
SceneService::SceneService(Engine& engine)
    : engine_(engine), persistent_(std::make_unique<Scene>(-1, "DontDestroyOnLoad")) {
    persistent_->persistent_ = true;
    persistent_->loaded_ = true;
}

SceneService::~SceneService() = default;

void SceneService::SetSceneList(std::vector<SceneEntry> list) { list_ = std::move(list); }

const std::string& SceneService::SceneName(int32_t index) const {
    static const std::string none;
    return index >= 0 && index < sceneCount() ? list_[size_t(index)].name : none;
}

// With duplicate names the first entry wins.
int32_t SceneService::IndexOf(std::string_view name) const {
    for (size_t i = 0; i < list_.size(); ++i)
        if (list_[i].name == name) return int32_t(i);
    return -1;
}

std::shared_ptr<LoadHandle> SceneService::LoadScene(int32_t index, LoadSceneMode mode) {
    auto h = std::make_shared<LoadHandle>();
    h->sceneIndex = index;
    h->mode = mode;
    // The only range check: Build and ProcessEndOfFrame index the list directly. With 3 scenes, 0
    // to 2 pass, while -1 and 3 return a handle that is already done and failed and is never
    // queued.
    if (index < 0 || index >= sceneCount()) {
        h->failed = true;
        h->done = true;
        h->error = Log::Format("Scene with build index {0} is not in the scene list ({1} scenes)",
                               index, sceneCount());
        Log::Error(h->error);
        return h;
    }
    pending_.push_back(Pending{h, nullptr, nullptr});
    return h;
}

std::shared_ptr<LoadHandle> SceneService::LoadScene(std::string_view name, LoadSceneMode mode) {
    const int32_t index = IndexOf(name);
    if (index < 0) {
        auto h = std::make_shared<LoadHandle>();
        h->failed = true;
        h->done = true;
        h->error = Log::Format("Scene '{0}' is not in the scene list", name);
        Log::Error(h->error);
        return h;
    }
    return LoadScene(index, mode);
}

bool SceneService::LoadSceneNow(int32_t index, LoadSceneMode mode, std::string* error) {
    auto h = LoadScene(index, mode);
    // Done at this point means LoadScene rejected the index and queued nothing. Otherwise the new
    // entry is the last in the queue, and loads queued earlier keep waiting.
    if (h->done) {
        if (error) *error = h->error;
        return !h->failed;
    }
    // Take it out of the queue and finish it right here.
    Pending p = std::move(pending_.back());
    pending_.pop_back();
    if (!Build(p)) {
        if (error) *error = h->error;
        return false;
    }
    Activate(p);
    return true;
}

bool SceneService::Build(Pending& p) {
    auto& h = *p.handle;
    const SceneEntry& entry = list_[size_t(h.sceneIndex)];
    p.scene = std::make_unique<Scene>(h.sceneIndex, entry.name);
    std::string error;
    // An entry without a builder gives an empty scene and counts as success.
    bool ok = entry.build ? entry.build(*p.scene, error) : true;
    if (!ok) {
        Fail(p, error);
        return false;
    }
    h.progress = 0.9f;
    return true;
}

// False covers both unfinished and failed; the caller tells them apart by the failed flag, which
// is set only on failure.
bool SceneService::Continue(Pending& p, bool& failed) {
    std::string error;
    const SceneBuildJob::Status status = p.job->Continue(*p.scene, budget_, error);
    if (status == SceneBuildJob::Status::Failed) {
        failed = true;
        Fail(p, error);
        return false;
    }
    if (status == SceneBuildJob::Status::Working) {
        // A build's own 0 to 1 is scaled into 0 to 0.9, so a job at 0.5 reports 0.45; the last
        // tenth is left for activation.
        p.handle->progress = 0.9f * std::clamp(p.job->progress(), 0.0f, 1.0f);
        return false;
    }
    // With the job gone, later frames skip the building step and look only at the gate.
    p.job.reset();
    p.handle->progress = 0.9f;
    return true;
}

void SceneService::Fail(Pending& p, const std::string& error) {
    auto& h = *p.handle;
    // The job first: it may hold on to objects of the half-built scene.
    p.job.reset();
    p.scene.reset();
    h.failed = true;
    h.done = true;
    h.error = Log::Format("Scene '{0}' could not be loaded: {1}", SceneName(h.sceneIndex), error);
    Log::Error(h.error);
}

// Matches by handle identity, so a load that has already activated or failed is no longer in the
// queue and its handle stays as it is.
void SceneService::CancelLoad(const std::shared_ptr<LoadHandle>& handle) {
    for (size_t i = 0; i < pending_.size(); ++i) {
        if (pending_[i].handle != handle) continue;
        Pending dropped = std::move(pending_[i]);
        pending_.erase(pending_.begin() + ptrdiff_t(i));
        dropped.job.reset();
        dropped.scene.reset();
        handle->failed = true;
        handle->done = true;
        handle->error = Log::Format("Loading scene '{0}' was cancelled", SceneName(handle->sceneIndex));
        return;
    }
}

void SceneService::Activate(Pending& p) {
    auto& h = *p.handle;
    if (h.mode == LoadSceneMode::Single) {
        // Every non-persistent object of the loaded scenes goes.
        DestroyLoadedScenes(false);
    }
    Scene* raw = p.scene.get();
    loaded_.push_back(std::move(p.scene));
    // Set before the engine activates the scene, so handlers that run then already see the right
    // active scene. An additive load takes over only when there is none.
    if (h.mode == LoadSceneMode::Single || !active_) active_ = raw;
    engine_.ActivateScene(*raw);
    h.progress = 1.0f;
    h.done = true;
}

// Relies on DestroyTreeNow removing the root from the scene. The list is read again on each pass,
// so roots added by handlers meanwhile go too.
void SceneService::DestroyScene(Scene* scene) {
    scene->loaded_ = false;
    while (!scene->roots_.empty()) engine_.DestroyTreeNow(scene->roots_.back().get());
}

void SceneService::UnloadScene(int32_t index) {
    for (auto& s : loaded_)
        if (s->buildIndex() == index) unloads_.push_back(s.get());
}

void SceneService::UnloadScene(Scene* scene) {
    // Only queued here; the pointer is looked up in loaded_ before use, so a scene that has gone
    // by then is skipped.
    if (scene && !scene->persistent_) unloads_.push_back(scene);
}

bool SceneService::SetActiveScene(Scene* scene) {
    for (auto& s : loaded_)
        if (s.get() == scene) {
            active_ = scene;
            return true;
        }
    return false;
}

bool SceneService::IsLoaded(int32_t index) const { return GetLoadedScene(index) != nullptr; }

Scene* SceneService::GetLoadedScene(int32_t index) const {
    for (auto& s : loaded_)
        if (s->buildIndex() == index) return s.get();
    return nullptr;
}

Scene& SceneService::EnsureActiveScene() {
    if (active_) return *active_;
    // Objects made before any scene loaded (tests, tools) live in an untitled scene.
    loaded_.push_back(std::make_unique<Scene>(-1, "Untitled"));
    active_ = loaded_.back().get();
    // Marked by hand, as this scene never passes through Activate.
    active_->loaded_ = true;
    return *active_;
}

void SceneService::ProcessEndOfFrame() {
    if (!unloads_.empty()) {
        // Requests made by handlers during this pass land in the emptied list and wait for the
        // next call. A scene listed twice is not found the second time.
        auto list = std::move(unloads_);
        unloads_.clear();
        for (Scene* s : list) {
            auto it = std::find_if(loaded_.begin(), loaded_.end(),
                                   [s](auto& u) { return u.get() == s; });
            if (it == loaded_.end()) continue;
            std::unique_ptr<Scene> owned = std::move(*it);
            loaded_.erase(it);
            // Falls back to the oldest scene still loaded, before the objects of the unloaded one
            // are destroyed.
            if (active_ == s) active_ = loaded_.empty() ? nullptr : loaded_.front().get();
            DestroyScene(owned.get());
        }
    }
    // Loads finish in request order; a closed gate holds the ones behind it.
    while (!pending_.empty()) {
        Pending& p = pending_.front();
        if (!p.scene) {
            // Behind a closed gate there is time: build across frames where the entry can.
            const SceneEntry& entry = list_[size_t(p.handle->sceneIndex)];
            // The choice is made once, when the build starts: opening the gate later does not
            // switch a sliced build to a whole one.
            if (entry.job && !p.handle->allowActivation) p.job = entry.job();
            if (p.job) {
                p.scene = std::make_unique<Scene>(p.handle->sceneIndex, entry.name);
            } else if (!Build(p)) {
                pending_.erase(pending_.begin());
                continue;
            }
        }
        if (p.job) {
            bool failed = false;
            if (!Continue(p, failed)) {
                // An unfinished build stops the whole queue until the next frame, whereas a failed
                // one is dropped and the next load gets its turn.
                if (!failed) break;
                pending_.erase(pending_.begin());
                continue;
            }
        }
        if (!p.handle->allowActivation) break;
        // Leaves the queue before activation, since handlers may queue further loads and so move
        // the vector's elements under the reference p.
        Pending ready = std::move(p);
        pending_.erase(pending_.begin());
        Activate(ready);
    }
}

void SceneService::Shutdown() {
    // Dormant builds go without activating; within each entry the job is destroyed before its
    // scene, as members go in reverse order of declaration.
    pending_.clear();
    DestroyLoadedScenes(true);
    DestroyScene(persistent_.get());
}

// The scenes stay listed, and the active one active, until their objects are
// gone, so a deactivation handler still finds the scene it belongs to (a save
// made on leaving it).
void SceneService::DestroyLoadedScenes(bool newestFirst) {
    // Works on a copy of the pointers because handlers may add to loaded_ during destruction; only
    // the scenes in this copy are erased afterwards.
    std::vector<Scene*> old;
    for (auto& s : loaded_) old.push_back(s.get());
    if (newestFirst) std::reverse(old.begin(), old.end());
    for (Scene* s : old) DestroyScene(s);
    std::erase_if(loaded_, [&](const std::unique_ptr<Scene>& s) {
        return std::find(old.begin(), old.end(), s.get()) != old.end();
    });
    if (std::find(old.begin(), old.end(), active_) != old.end()) active_ = nullptr;
}

}  // namespace platform
