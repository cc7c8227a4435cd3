// SkinnedModel: a character model from a glTF 2.0 binary file (.glb) under
// content/models: a skeleton of named bones with their rest pose, and the
// skinned mesh at one or more levels of detail (the file's mesh nodes in
// order, nearest first; each node's primitives are its sub-meshes, one per
// material slot). A scene shows it with a SkinnedMeshRenderer, which poses
// the skeleton from scene objects named like the bones.
//
// Model files are outside input: the file is checked before Assimp reads it
// (size, chunk layout, every accessor inside its buffer, vertex, triangle,
// bone and level counts bounded, joint and vertex indices in range, no
// external files), so a broken file fails with a message naming the fault.
// glTF is right-handed: x is mirrored on import, as for OBJ files.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Mesh.h"

namespace platform {

struct Bone {
    std::string name;
    int32_t parent = -1;  // an earlier bone, or -1 for a root
    // Rest pose relative to the parent bone (or to the model for a root).
    Vector3 position{0, 0, 0};
    Quaternion rotation{1, 0, 0, 0};
    Vector3 scale{1, 1, 1};
    Matrix4 inverseBind{1.0f};  // model space at rest -> the bone's space
    // The rest-pose box of the vertices the bone moves (empty when none).
    Vector3 boundsMin{0, 0, 0}, boundsMax{0, 0, 0};
    bool movesVertices = false;
};

class SkinnedModel {
  public:
    static constexpr size_t kMaxFileBytes = 8u << 20;
    static constexpr size_t kMaxBones = 48;  // the shaders' bone palette
    static constexpr size_t kMaxVertices = 65536;
    static constexpr size_t kMaxTriangles = 65536;
    static constexpr size_t kMaxLevels = 4;
    static constexpr size_t kMaxNodes = 512;

    std::string name;
    std::vector<Bone> bones;                        // parents before children
    std::vector<std::shared_ptr<const Mesh>> levels;  // nearest first

    int32_t FindBone(std::string_view boneName) const;
    // Each bone's model-space matrix at rest.
    std::vector<Matrix4> RestPose() const;
    // The skinning matrices (bind space -> model space) for bones placed at
    // model-space matrices `pose`.
    void Palette(const std::vector<Matrix4>& pose, std::vector<Matrix4>& palette) const;
    // The model-space box around the mesh posed by palette, from each bone's box.
    void PosedBounds(const std::vector<Matrix4>& palette, Vector3& lo, Vector3& hi) const;
    // A vertex of a mesh skinned by palette, on the CPU (tests, tools).
    static Vector3 SkinVertex(const Mesh& mesh, size_t vertex, const std::vector<Matrix4>& palette);

    // Reads a .glb; nullptr with a message naming the fault.
    static std::unique_ptr<SkinnedModel> Parse(std::span<const uint8_t> bytes, std::string& error);
    // The glTF container alone (what Parse checks before Assimp reads it);
    // empty when fine.
    static std::string CheckGlb(std::span<const uint8_t> bytes);
    // A model below content/models ("horses/Pebble.glb"), loaded once per run
    // and shared; nullptr with a logged error naming the file when it cannot load.
    static std::shared_ptr<const SkinnedModel> Load(const std::string& path);
    // Why the file below a content folder cannot load, or empty (validate).
    static std::string CheckFile(const std::string& file);
};

}  // namespace platform
