// SkinnedMeshRenderer ("Render::SkinnedMeshRenderer"): draws a SkinnedModel
// (a .glb below content/models) bent by its skeleton. The bones are scene
// objects below rootBone (this object when unset) named like the model's
// bones; whatever moves them (HorseGait, a pose component, a timeline) poses
// the mesh, and the renderer skins it on the GPU each frame. When the model
// is set (from content or by model(path), say when a horse changes breed)
// each bone object is put at that model's rest place and turn, so one
// skeleton in a prefab serves every model built on it; bones the model has
// but the scene lacks stay at rest.
// Material slots are the MeshRenderer's, one per sub-mesh (skin, hair, ...).
// Far away (under farPixels tall on screen) the model's next level of detail
// is drawn.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/render/MeshRenderer.h"
#include "platform/render/SkinnedModel.h"

namespace platform {

class SkinnedMeshRenderer : public MeshRenderer {
  public:
    Ref<SceneObject> rootBone;
    float farPixels = 110;  // screen height below which the coarser level is drawn

    // The model file (below content/models); setting it loads the model and
    // puts the skeleton at its rest pose.
    const std::string& model() const { return model_; }
    void model(const std::string& path);
    // The model drawn (nullptr when the file cannot load); set one in code for tests.
    std::shared_ptr<const SkinnedModel> skinnedModel() const;
    void skinnedModel(std::shared_ptr<const SkinnedModel> m);

    // The bones' skinning matrices now (bind pose -> this object's space) and
    // the box around the posed mesh in this object's space. Cheap enough for
    // every frame: one matrix product per bone and eight corners per bone.
    void Pose(std::vector<Matrix4>& palette, Vector3& boundsMin, Vector3& boundsMax) const;
    // The scene object posing bone i (nullptr when the scene lacks it).
    SceneObject* BoneObject(size_t i) const;
    // A bone object's local transform as authored, before any model put it
    // at its rest: what parts authored beside the model (tack) are measured
    // from. False when o is not a bone of this renderer.
    bool AuthoredLocal(const SceneObject& o, Matrix4& local) const;

    void OnCreate() override;

    std::string model_;  // registered storage ("model")

  private:
    void Bind() const;
    mutable std::shared_ptr<const SkinnedModel> loaded_;
    mutable std::string loadedPath_;
    mutable std::vector<Ref<SceneObject>> boneObjects_;
    mutable std::vector<Matrix4> pose_;
    mutable std::vector<std::pair<Ref<SceneObject>, Matrix4>> authored_;
    bool fromCode_ = false;
};

}  // namespace platform
