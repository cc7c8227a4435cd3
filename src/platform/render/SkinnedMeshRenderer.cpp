/*
 * Ties a skinned model to the scene objects that pose it. Bind loads the model, looks up an object
 * for each bone by name and moves those it finds to the model's rest; Pose then reads where the
 * objects stand now and turns that into the palette and the box. A changed model path is picked up
 * on the next use.
 */
#include "platform/render/SkinnedMeshRenderer.h"

#include <deque>

#include "platform/core/TypeRegistry.h"
#include "platform/scene/SceneObject.h"

namespace platform {
namespace {

SceneObject* FindBelow(SceneObject& root, const std::string& name) {
    if (root.name() == name) return &root;
    for (auto& child : root.children())
        if (SceneObject* found = FindBelow(*child, name)) return found;
    return nullptr;
}

}  // namespace

void SkinnedMeshRenderer::model(const std::string& path) {
    model_ = path;
    fromCode_ = false;
    Bind();
}

std::shared_ptr<const SkinnedModel> SkinnedMeshRenderer::skinnedModel() const {
    // Content fills model_ without calling the setter, so a changed path is noticed here; a model
    // given in code skips this test.
    if (!fromCode_ && loadedPath_ != model_) Bind();
    return loaded_;
}

void SkinnedMeshRenderer::skinnedModel(std::shared_ptr<const SkinnedModel> m) {
    fromCode_ = true;
    loaded_ = std::move(m);
    loadedPath_ = model_;
    Bind();
}

void SkinnedMeshRenderer::OnCreate() {
    Bind();
}

void SkinnedMeshRenderer::Bind() const {
    if (!fromCode_) {
        // Recorded even when loading gives nothing, so a bad path is not tried again on each call
        // of skinnedModel().
        loadedPath_ = model_;
        loaded_ = model_.empty() ? nullptr : SkinnedModel::Load(model_);
    }
    boneObjects_.clear();
    if (!loaded_) return;
    SceneObject* root = rootBone ? rootBone.get() : &const_cast<SkinnedMeshRenderer*>(this)->object();
    for (const Bone& b : loaded_->bones) {
        SceneObject* o = FindBelow(*root, b.name);
        // A missing object is stored as null so that entry i still belongs to bone i.
        boneObjects_.emplace_back(o);
        if (!o) continue;
        Matrix4 unused;
        // Only the first transform is kept: when a second model is bound, the object already
        // stands at the first model's rest.
        if (!AuthoredLocal(*o, unused))
            authored_.emplace_back(o, glm::translate(Matrix4(1.0f), o->localPosition()) *
                                          glm::mat4_cast(o->localRotation()) *
                                          glm::scale(Matrix4(1.0f), o->localScale()));
        o->localPosition(b.position);
        o->localRotation(b.rotation);
        o->localScale(b.scale);
    }
}

SceneObject* SkinnedMeshRenderer::BoneObject(size_t i) const {
    return i < boneObjects_.size() ? boneObjects_[i].get() : nullptr;
}

bool SkinnedMeshRenderer::AuthoredLocal(const SceneObject& o, Matrix4& local) const {
    for (auto& [bone, m] : authored_)
        if (bone.get() == &o) {
            local = m;
            return true;
        }
    return false;
}

void SkinnedMeshRenderer::Pose(std::vector<Matrix4>& palette, Vector3& boundsMin,
                               Vector3& boundsMax) const {
    const std::shared_ptr<const SkinnedModel> m = skinnedModel();
    palette.clear();
    boundsMin = boundsMax = Vector3(0);
    if (!m) return;
    const Matrix4 toLocal = object().worldToLocalMatrix();
    pose_.resize(m->bones.size());
    for (size_t i = 0; i < m->bones.size(); ++i) {
        const Bone& b = m->bones[i];
        if (SceneObject* o = BoneObject(i)) {
            pose_[i] = toLocal * o->localToWorldMatrix();
            continue;
        }
        // A bone without an object keeps its rest offset and follows its parent's current pose,
        // which is ready because parents come first in the list.
        const Matrix4 local = glm::translate(Matrix4(1.0f), b.position) * glm::mat4_cast(b.rotation) *
                              glm::scale(Matrix4(1.0f), b.scale);
        pose_[i] = b.parent >= 0 ? pose_[size_t(b.parent)] * local : local;
    }
    m->Palette(pose_, palette);
    m->PosedBounds(palette, boundsMin, boundsMax);
}

void RegisterSkinnedMeshRenderer(platform::TypeRegistry& registry) {
    RegisterType<SkinnedMeshRenderer>(registry, "Render::SkinnedMeshRenderer")
        .Base<MeshRenderer>()
        .Field("model", &SkinnedMeshRenderer::model_)
        .ContentFile("models/")
        .Field("rootBone", &SkinnedMeshRenderer::rootBone)
        .Field("farPixels", &SkinnedMeshRenderer::farPixels)
        .Done();
}

}  // namespace platform
