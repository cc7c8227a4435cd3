/*
 * Keeps a scene's list of owned root objects and resolves slash-separated paths, handing over to
 * SceneObject::Find once the root is chosen.
 */
#include "platform/scene/Scene.h"

namespace platform {

Scene::~Scene() { roots_.clear(); }

SceneObject* Scene::CreateRoot(std::string n) {
    return AddRoot(std::make_unique<SceneObject>(std::move(n)));
}

SceneObject* Scene::AddRoot(std::unique_ptr<SceneObject> object) {
    SceneObject* raw = object.get();
    raw->parent_ = nullptr;
    // Marks the whole subtree dormant, whatever its state was before, so no moments run here.
    raw->SetSceneRecursive(this, false);
    roots_.push_back(std::move(object));
    return raw;
}

std::unique_ptr<SceneObject> Scene::DetachRoot(SceneObject* root) {
    for (size_t i = 0; i < roots_.size(); ++i)
        if (roots_[i].get() == root) {
            auto owned = std::move(roots_[i]);
            roots_.erase(roots_.begin() + ptrdiff_t(i));
            return owned;
        }
    return nullptr;
}

SceneObject* Scene::FindRoot(std::string_view n) const {
    for (auto& r : roots_)
        if (r->name() == n) return r.get();
    return nullptr;
}

SceneObject* Scene::Find(std::string_view path) const {
    if (!path.empty() && path.front() == '/') path.remove_prefix(1);
    const size_t slash = path.find('/');
    SceneObject* root = FindRoot(path.substr(0, slash));
    // For "/A/B/C" the root is A and "B/C" goes to its Find; without a slash the root itself is
    // the result.
    if (!root || slash == std::string_view::npos) return root;
    return root->Find(path.substr(slash + 1));
}

}  // namespace platform
