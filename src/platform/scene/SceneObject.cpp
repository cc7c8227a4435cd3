/*
 * Maintains a tree in which a parent, or the scene for roots, owns each placed object, and
 * computes world transforms on demand by walking up the parents from stored local values. Moving
 * an object hands its unique_ptr from one owner to the next, then stamps the new scene and live
 * flag over its subtree. Changes to live objects end with a call to the current engine, which
 * brings the moments in line; dormant ones only record their state.
 */
#include "platform/scene/SceneObject.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/scene/Component.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"

namespace platform {

SceneObject::SceneObject(std::string n) { name(std::move(n)); }

SceneObject::~SceneObject() {
    // Children and components go with their owner; moments ran before.
    components_.clear();
    // Cleared after the components, so component destructors run while the child objects still
    // exist.
    children_.clear();
}

bool SceneObject::activeInHierarchy() const {
    for (const SceneObject* o = this; o; o = o->parent_)
        if (!o->activeSelf_) return false;
    return true;
}

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    if (live_)
        if (Engine* e = Engine::Current()) e->RefreshActivation(*this);
}

// ---- Transform ------------------------------------------------------------

Vector3 SceneObject::localEulerAngles() const { return ToEulerDegrees(localRotation_); }
void SceneObject::localEulerAngles(const Vector3& d) { localRotation(EulerDegrees(d)); }

Matrix4 SceneObject::localToWorldMatrix() const {
    // Read right to left: scale, then rotate, then translate. With position (1,0,0), no rotation
    // and scale 2, local point (1,0,0) lands at (3,0,0) in the parent's space.
    Matrix4 local = glm::translate(Matrix4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                    glm::scale(Matrix4(1.0f), localScale_);
    return parent_ ? parent_->localToWorldMatrix() * local : local;
}

Matrix4 SceneObject::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

Vector3 SceneObject::position() const {
    // The local position is expressed in the parent's space, so the parent's matrix applies and
    // not this object's own.
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void SceneObject::position(const Vector3& p) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
    ++transformRevision_;
}

Quaternion SceneObject::rotation() const {
    return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

void SceneObject::rotation(const Quaternion& q) {
    // World rotation is parent * local, so the parent's inverse goes on the left; normalizing
    // keeps rounding errors from building up.
    localRotation_ = glm::normalize(parent_ ? glm::inverse(parent_->rotation()) * q : q);
    ++transformRevision_;
}

Vector3 SceneObject::eulerAngles() const { return ToEulerDegrees(rotation()); }
void SceneObject::eulerAngles(const Vector3& d) { rotation(EulerDegrees(d)); }

Vector3 SceneObject::lossyScale() const {
    // Multiplies per axis and ignores rotation, so under a rotated parent with uneven scale it
    // only approximates the true world scale.
    return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

Vector3 SceneObject::TransformPoint(const Vector3& p) const {
    return Vector3(localToWorldMatrix() * Vector4(p, 1.0f));
}
Vector3 SceneObject::InverseTransformPoint(const Vector3& p) const {
    return Vector3(worldToLocalMatrix() * Vector4(p, 1.0f));
}
Vector3 SceneObject::TransformDirection(const Vector3& d) const { return rotation() * d; }
Vector3 SceneObject::InverseTransformDirection(const Vector3& d) const {
    return glm::inverse(rotation()) * d;
}

void SceneObject::Rotate(const Vector3& eulerDegrees) {
    // Multiplying on the right turns the object about its own axes rather than the parent's.
    localRotation_ = glm::normalize(localRotation_ * EulerDegrees(eulerDegrees));
    ++transformRevision_;
}

void SceneObject::LookAt(const Vector3& target, const Vector3& worldUp) {
    Vector3 dir = target - position();
    if (glm::length(dir) < 1e-6f) return;
    dir = glm::normalize(dir);
    Vector3 up = worldUp;
    // An up vector nearly parallel to the view direction leaves the roll undefined. Looking
    // straight up with up (0,1,0) gives a dot product of 1, so +z takes over.
    if (std::abs(glm::dot(dir, glm::normalize(up))) > 0.9999f) up = Vector3(0, 0, 1);
    // Our forward is +z.
    rotation(glm::quatLookAtLH(dir, up));
}

// ---- Hierarchy --------------------------------------------------------------

std::unique_ptr<SceneObject> SceneObject::DetachChild(SceneObject* c) {
    for (size_t i = 0; i < children_.size(); ++i)
        if (children_[i].get() == c) {
            auto owned = std::move(children_[i]);
            children_.erase(children_.begin() + ptrdiff_t(i));
            // Only the parent link is cleared; scene and live flag keep their old values until the
            // caller stamps new ones.
            owned->parent_ = nullptr;
            ++transformRevision_;
            return owned;
        }
    return nullptr;
}

void SceneObject::SetSceneRecursive(Scene* s, bool live) {
    scene_ = s;
    live_ = live;
    for (auto& c : children_) c->SetSceneRecursive(s, live);
}

void SceneObject::SetParent(SceneObject* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    // A cycle would make the objects own each other and the walks up the parents endless.
    if (newParent && (newParent == this || newParent->IsChildOf(this))) {
        Log::Error("Cannot make an object a child of itself or of its own descendant", this);
        return;
    }
    // World values must be read before detaching, which clears the parent they are computed from.
    const Vector3 wp = position();
    const Quaternion wr = rotation();
    const Vector3 ws = lossyScale();

    // Holds the only ownership of this object during the move, so it must reach a new list before
    // the function returns.
    std::unique_ptr<SceneObject> self;
    if (parent_)
        self = parent_->DetachChild(this);
    else if (scene_)
        self = scene_->DetachRoot(this);
    if (!self) {
        Log::Error("SetParent on an object that nobody owns", this);
        return;
    }
    Scene* targetScene = newParent ? newParent->scene_ : scene_;
    const bool live = newParent ? newParent->live_ : live_;
    if (newParent) {
        parent_ = newParent;
        newParent->children_.push_back(std::move(self));
    } else {
        targetScene->roots_.push_back(std::move(self));
    }
    SetSceneRecursive(targetScene, live);
    ++transformRevision_;

    if (worldPositionStays) {
        position(wp);
        rotation(wr);
        const Vector3 ps = parent_ ? parent_->lossyScale() : Vector3(1);
        // Divides the old world scale by the new parent's: world 6 under a parent of 2 gives local
        // 3. An axis where the parent's scale is zero takes the world value undivided.
        localScale_ = Vector3(ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y,
                              ps.z != 0 ? ws.z / ps.z : ws.z);
    }
    // Comes last so that moments run with the final parent, scene and transform in place.
    if (live_)
        if (Engine* e = Engine::Current()) e->RefreshActivation(*this);
}

SceneObject* SceneObject::AddChild(std::unique_ptr<SceneObject> c) {
    if (!c) return nullptr;
    SceneObject* raw = c.get();
    raw->parent_ = this;
    ++transformRevision_;
    children_.push_back(std::move(c));
    // The subtree must carry this object's scene and live flag before the refresh below can run
    // its moments.
    raw->SetSceneRecursive(scene_, live_);
    if (live_)
        if (Engine* e = Engine::Current()) e->RefreshActivation(*raw);
    return raw;
}

size_t SceneObject::siblingIndex() const {
    // Without parent or scene it searches its own children, finds no match and returns 0.
    const auto& list = parent_ ? parent_->children_ : (scene_ ? scene_->roots_ : children_);
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return i;
    return 0;
}

void SceneObject::SetSiblingIndex(size_t index) {
    auto* list = parent_ ? &parent_->children_ : (scene_ ? &scene_->roots_ : nullptr);
    if (!list) return;
    const size_t from = siblingIndex();
    // The list contains this object, so size - 1 cannot wrap, and a too large index means last
    // place.
    index = std::min(index, list->size() - 1);
    auto owned = std::move((*list)[from]);
    list->erase(list->begin() + ptrdiff_t(from));
    // The index counts positions after removal: moving A to 1 in [A, B, C] gives [B, A, C].
    list->insert(list->begin() + ptrdiff_t(index), std::move(owned));
}

SceneObject* SceneObject::root() {
    SceneObject* o = this;
    while (o->parent_) o = o->parent_;
    return o;
}

SceneObject* SceneObject::Find(std::string_view p) const {
    const SceneObject* cur = this;
    // Consumes one path part per pass. From A, "../B" steps to the parent and then to its first
    // child named B. An empty path returns this object; a missing name, or ".." above a root, ends
    // the walk with null.
    while (!p.empty() && cur) {
        const size_t slash = p.find('/');
        const std::string_view part = p.substr(0, slash);
        const SceneObject* next = nullptr;
        if (part.empty() || part == ".") {
            next = cur;
        } else if (part == "..") {
            next = cur->parent_;
        } else {
            for (auto& c : cur->children_)
                if (c->name() == part) {
                    next = c.get();
                    break;
                }
        }
        cur = next;
        p = slash == std::string_view::npos ? std::string_view() : p.substr(slash + 1);
    }
    return const_cast<SceneObject*>(cur);
}

std::string SceneObject::path() const {
    std::string out = parent_ ? parent_->path() : std::string();
    // Every level adds its own slash, giving "/Root/Child", a form Scene::Find accepts.
    return out + "/" + name();
}

bool SceneObject::IsChildOf(const SceneObject* ancestor) const {
    // Starts at the parent, so an object is not its own child; SetParent tests that case
    // separately.
    for (const SceneObject* o = parent_; o; o = o->parent_)
        if (o == ancestor) return true;
    return false;
}

// ---- Components -------------------------------------------------------------

Component* SceneObject::AttachComponent(std::unique_ptr<Component> c) {
    if (!c) return nullptr;
    // The owner must be set before the refresh, since moments may already use it.
    c->owner_ = this;
    Component* raw = c.get();
    components_.push_back(std::move(c));
    if (live_)
        if (Engine* e = Engine::Current()) e->RefreshComponent(*raw);
    return raw;
}

}  // namespace platform
