// SceneService: the game's scene list, single and additive loads by index or
// name with load handles and an activation gate, unloading, the active scene.
//
// A load whose gate is closed when its frame ends (a load behind a loading
// screen) is built across the following frames, a slice of at most
// buildBudget() real seconds a frame, when its scene-list entry can build in
// slices; every other load is built at the end of the frame it was asked in.
// Either way the scene stays dormant and out of every lookup until it
// activates, at the end of a frame with its gate open.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Scene.h"
#include "platform/time/AsyncOperation.h"

namespace platform {

class Engine;

enum class LoadSceneMode { Single, Additive };

// progress stops at 0.9 while the gate is closed.
struct LoadHandle : AsyncOperation {
    int32_t sceneIndex = -1;
    LoadSceneMode mode = LoadSceneMode::Single;
    bool allowActivation = true;   // the activation gate
    bool failed = false;
    std::string error;
};

// Builds a scene's objects (dormant). Returns false with a message when the
// scene cannot be built; nothing of it is kept then.
using SceneBuilder = std::function<bool(Scene&, std::string& error)>;

// A scene build done in slices: each Continue does some of the work into the
// (dormant) scene and returns once `budgetSeconds` of real time have passed,
// always after at least one step, so a zero budget is one step a call.
// Destroying an unfinished job abandons it; the service then throws the
// half-built scene away.
class SceneBuildJob {
public:
    enum class Status { Working, Done, Failed };
    virtual ~SceneBuildJob() = default;
    virtual Status Continue(Scene& scene, double budgetSeconds, std::string& error) = 0;
    // How far the build is, 0 ... 1.
    virtual float progress() const = 0;
};
using SceneJobMaker = std::function<std::unique_ptr<SceneBuildJob>()>;

struct SceneEntry {
    SceneEntry(std::string n, SceneBuilder b, SceneJobMaker j = {})
        : name(std::move(n)), build(std::move(b)), job(std::move(j)) {}
    std::string name;
    SceneBuilder build;
    SceneJobMaker job;  // optional: builds the same scene in slices
};

class SceneService {
public:
    explicit SceneService(Engine& engine);
    ~SceneService();

    // ---- The scene list
    void SetSceneList(std::vector<SceneEntry> list);
    int32_t sceneCount() const { return int32_t(list_.size()); }
    const std::string& SceneName(int32_t index) const;
    int32_t IndexOf(std::string_view name) const;

    // ---- Loading: the scene is built and activated at the end of the frame.
    // A single load destroys the loaded scenes first; while their objects go,
    // the scenes stay listed and the active one active, so deactivation
    // handlers still see their scene (a save made on leaving it).
    std::shared_ptr<LoadHandle> LoadScene(int32_t index, LoadSceneMode mode = LoadSceneMode::Single);
    std::shared_ptr<LoadHandle> LoadScene(std::string_view name,
                                          LoadSceneMode mode = LoadSceneMode::Single);
    // Loads and activates at once (start-up and tests). False when it failed.
    bool LoadSceneNow(int32_t index, LoadSceneMode mode = LoadSceneMode::Single,
                      std::string* error = nullptr);
    // Drops a load that has not activated yet: what it built so far goes
    // (dormant, no moments ran), the handle reports done and failed.
    void CancelLoad(const std::shared_ptr<LoadHandle>& handle);
    // Real seconds a frame given to builds spread over frames.
    double buildBudget() const { return budget_; }
    void buildBudget(double seconds) { budget_ = seconds > 0 ? seconds : 0; }
    // Unloads every loaded instance of the scene at the end of the frame.
    void UnloadScene(int32_t index);
    void UnloadScene(Scene* scene);

    // ---- Loaded scenes
    Scene* activeScene() const { return active_; }
    int32_t activeSceneIndex() const { return active_ ? active_->buildIndex() : -1; }
    bool SetActiveScene(Scene* scene);
    bool IsLoaded(int32_t index) const;
    Scene* GetLoadedScene(int32_t index) const;
    const std::vector<std::unique_ptr<Scene>>& loadedScenes() const { return loaded_; }
    Scene& persistentScene() { return *persistent_; }

    // Each scene built (or being built) and waiting for its gate, dormant:
    // what a loading screen's frames may prepare for its first frame.
    template <typename F>
    void VisitDormant(F&& visit) const {
        for (const Pending& p : pending_)
            if (p.scene) visit(static_cast<const Scene&>(*p.scene));
    }

    // A detached scene for objects created while nothing is loaded.
    Scene& EnsureActiveScene();

    // Called by the engine at the end of each frame.
    void ProcessEndOfFrame();
    // Destroys every scene (engine shutdown).
    void Shutdown();

private:
    struct Pending {
        std::shared_ptr<LoadHandle> handle;
        std::unique_ptr<Scene> scene;  // built (or being built), waiting for the gate
        std::unique_ptr<SceneBuildJob> job;  // while built across frames
    };
    bool Build(Pending& p);
    // One slice of a build across frames; false when it is not finished yet.
    bool Continue(Pending& p, bool& failed);
    void Fail(Pending& p, const std::string& error);
    void Activate(Pending& p);
    void DestroyScene(Scene* scene);
    void DestroyLoadedScenes(bool newestFirst);

    Engine& engine_;
    std::vector<SceneEntry> list_;
    std::vector<std::unique_ptr<Scene>> loaded_;
    std::unique_ptr<Scene> persistent_;
    Scene* active_ = nullptr;
    std::vector<Pending> pending_;
    std::vector<Scene*> unloads_;
    double budget_ = 0.004;
};

}  // namespace platform
