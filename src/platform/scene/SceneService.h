// SceneService: the game's scene list, single and additive loads by index or
// name with load handles and an activation gate, unloading, the active scene.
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

struct SceneEntry {
    std::string name;
    SceneBuilder build;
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

    // A detached scene for objects created while nothing is loaded.
    Scene& EnsureActiveScene();

    // Called by the engine at the end of each frame.
    void ProcessEndOfFrame();
    // Destroys every scene (engine shutdown).
    void Shutdown();

private:
    struct Pending {
        std::shared_ptr<LoadHandle> handle;
        std::unique_ptr<Scene> scene;  // built, waiting for the gate
    };
    bool Build(Pending& p);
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
};

}  // namespace platform
