// Scene: a loaded (or loading) set of root objects with its index in the
// game's scene list. The persistent set is a scene of its own.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/scene/SceneObject.h"

namespace platform {

class Scene {
public:
    Scene(int32_t buildIndex, std::string name) : buildIndex_(buildIndex), name_(std::move(name)) {}
    ~Scene();

    int32_t buildIndex() const { return buildIndex_; }
    const std::string& name() const { return name_; }
    bool isLoaded() const { return loaded_; }
    bool isPersistent() const { return persistent_; }
    const std::vector<std::unique_ptr<SceneObject>>& roots() const { return roots_; }
    size_t rootCount() const { return roots_.size(); }

    // Adds a root object. While the scene is being built its objects are
    // dormant: moments run when the scene is activated.
    SceneObject* CreateRoot(std::string name = "GameObject");
    SceneObject* AddRoot(std::unique_ptr<SceneObject> object);
    SceneObject* FindRoot(std::string_view name) const;
    // "/Root/Child" or "Root/Child".
    SceneObject* Find(std::string_view path) const;

private:
    friend class Engine;
    friend class SceneService;
    friend class SceneObject;
    std::unique_ptr<SceneObject> DetachRoot(SceneObject* root);

    int32_t buildIndex_;
    std::string name_;
    bool loaded_ = false;
    bool persistent_ = false;
    std::vector<std::unique_ptr<SceneObject>> roots_;
};

}  // namespace platform
