// SceneObject: a node of a scene with name, tag, layer, active flag, hide
// flags, a transform (local position, quaternion rotation, scale; world values
// through the parent chain), a parent, ordered children and ordered components.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace platform {

class Component;
class Scene;
class Engine;

class SceneObject : public Object {
public:
    explicit SceneObject(std::string name = "GameObject");
    ~SceneObject() override;

    // ---- Identity
    const std::string& tag() const { return tag_; }
    void tag(std::string t) { tag_ = std::move(t); }
    bool CompareTag(std::string_view t) const { return tag_ == t; }
    int32_t layer() const { return layer_; }
    void layer(int32_t l) { layer_ = l; }

    // ---- Activation
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool active);

    // ---- Transform: local values
    const Vector3& localPosition() const { return localPosition_; }
    void localPosition(const Vector3& p) { localPosition_ = p, ++transformRevision_; }
    const Quaternion& localRotation() const { return localRotation_; }
    void localRotation(const Quaternion& q) { localRotation_ = glm::normalize(q), ++transformRevision_; }
    const Vector3& localScale() const { return localScale_; }
    void localScale(const Vector3& s) { localScale_ = s, ++transformRevision_; }
    Vector3 localEulerAngles() const;
    void localEulerAngles(const Vector3& degrees);

    // ---- Transform: world values
    Vector3 position() const;
    void position(const Vector3& p);
    Quaternion rotation() const;
    void rotation(const Quaternion& q);
    Vector3 eulerAngles() const;
    void eulerAngles(const Vector3& degrees);
    Vector3 lossyScale() const;
    Matrix4 localToWorldMatrix() const;
    Matrix4 worldToLocalMatrix() const;
    Vector3 TransformPoint(const Vector3& p) const;
    Vector3 InverseTransformPoint(const Vector3& p) const;
    Vector3 TransformDirection(const Vector3& d) const;
    Vector3 InverseTransformDirection(const Vector3& d) const;
    Vector3 forward() const { return rotation() * Vector3(0, 0, 1); }
    Vector3 right() const { return rotation() * Vector3(1, 0, 0); }
    Vector3 up() const { return rotation() * Vector3(0, 1, 0); }
    void Translate(const Vector3& worldDelta) { position(position() + worldDelta); }
    void Rotate(const Vector3& eulerDegrees);  // about local axes
    void LookAt(const Vector3& worldTarget, const Vector3& worldUp = Vector3(0, 1, 0));
    // Moves on with every transform or parent change of any object, so services
    // that mirror transforms (physics) skip their sync when nothing moved.
    static uint64_t transformRevision() { return transformRevision_; }

    // ---- Hierarchy
    SceneObject* parent() const { return parent_; }
    // Keeps the world position, rotation and scale unless worldPositionStays is false.
    void SetParent(SceneObject* newParent, bool worldPositionStays = true);
    size_t childCount() const { return children_.size(); }
    SceneObject* child(size_t i) const { return i < children_.size() ? children_[i].get() : nullptr; }
    const std::vector<std::unique_ptr<SceneObject>>& children() const { return children_; }
    // Takes ownership of a new child (for example a freshly built or copied tree).
    SceneObject* AddChild(std::unique_ptr<SceneObject> child);
    size_t siblingIndex() const;
    void SetSiblingIndex(size_t index);
    SceneObject* root();
    // "A/B/C" below this object.
    SceneObject* Find(std::string_view path) const;
    // "/Root/A/B" style path from the scene root, for messages.
    std::string path() const;
    bool IsChildOf(const SceneObject* ancestor) const;
    Scene* scene() const { return scene_; }

    // ---- Components
    template <typename T, typename... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        AttachComponent(std::move(c));
        return raw;
    }
    Component* AttachComponent(std::unique_ptr<Component> c);
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    template <typename T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // This object and its descendants; inactive ones only when asked.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto& ch : children_)
            if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }
    // This object and its ancestors.
    template <typename T>
    T* GetComponentInParent() const {
        for (const SceneObject* o = this; o; o = o->parent_)
            if (auto* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponentsInParent() const {
        std::vector<T*> out;
        for (const SceneObject* o = this; o; o = o->parent_)
            for (auto* t : o->GetComponents<T>()) out.push_back(t);
        return out;
    }

    // Whether the engine runs moments for this object (it belongs to a loaded scene).
    bool live() const { return live_; }

private:
    friend class Engine;
    friend class Scene;
    friend class Component;

    template <typename T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (auto& ch : children_) ch->CollectInChildren(out, includeInactive);
    }
    std::unique_ptr<SceneObject> DetachChild(SceneObject* child);
    void SetSceneRecursive(Scene* scene, bool live);

    static inline uint64_t transformRevision_ = 0;

    std::string tag_ = "Untagged";
    int32_t layer_ = 0;
    bool activeSelf_ = true;
    bool live_ = false;
    bool destroying_ = false;
    Vector3 localPosition_{0, 0, 0};
    Quaternion localRotation_{1, 0, 0, 0};
    Vector3 localScale_{1, 1, 1};
    SceneObject* parent_ = nullptr;
    Scene* scene_ = nullptr;
    std::vector<std::unique_ptr<SceneObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace platform
