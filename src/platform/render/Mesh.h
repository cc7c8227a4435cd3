// Mesh: triangle geometry the renderer uploads as it is: positions, normals,
// texture coordinates and indices, split into sub-meshes (one per material
// slot of a MeshRenderer). Meshes are immutable once shared; the renderer may
// cache its buffers by id().
//
// Conventions (the engine's world: x right, y up, z forward, as a camera sees it):
// - Triangles wind so that cross(v1 - v0, v2 - v0) points along the outward
//   normal. The camera's view transform mirrors z, so on screen front faces run
//   clockwise: cull with glFrontFace(GL_CW).
// - uv (0, 0) is the bottom-left of a texture, v up.
// - Primitives: Cube 1 x 1 x 1; Sphere radius 0.5; Capsule and Cylinder radius
//   0.5, height 2 along y; Plane 10 x 10 in x-z facing +y; Quad 1 x 1 in x-y
//   facing -z (towards a default camera looking along +z). All centred on the origin.
//
// Loaded meshes come from Wavefront OBJ files under content/meshes: v, vt, vn
// and f (polygons are fanned); each usemtl starts a sub-mesh. OBJ files are
// right-handed, so x is mirrored on import.
//
// A skinned mesh (SkinnedModel, from a .glb) also has, per vertex, up to four
// bone indices with weights summing to 1; the renderer skins it on the GPU.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/type_precision.hpp>

#include "platform/core/Math.h"

namespace platform {

enum class PrimitiveType : int32_t {
    Sphere = 0,
    Capsule = 1,
    Cylinder = 2,
    Cube = 3,
    Plane = 4,
    Quad = 5
};

struct SubMesh {
    uint32_t indexStart = 0;  // first index in Mesh::indices
    uint32_t indexCount = 0;  // a multiple of 3
    std::string name;         // the OBJ material name, if any
};

class Mesh {
  public:
    Mesh();

    std::string name;
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;  // one per vertex
    std::vector<Vector2> uv;       // one per vertex
    std::vector<uint32_t> indices;
    std::vector<SubMesh> subMeshes;
    // Skinned meshes only (else empty): one entry per vertex.
    std::vector<glm::u8vec4> boneIndices;
    std::vector<Vector4> boneWeights;
    Vector3 boundsMin{0, 0, 0};
    Vector3 boundsMax{0, 0, 0};

    // Unique per mesh object for the whole run; never reused.
    uint64_t id() const { return id_; }
    size_t triangleCount() const { return indices.size() / 3; }
    bool skinned() const { return !boneWeights.empty(); }

    void RecalculateBounds();
    // Per-vertex normals from the triangles (area weighted).
    void RecalculateNormals();
    // A single sub-mesh covering every index when none is set.
    void EnsureSubMesh();
    // Array lengths agree, indices are in range, sub-meshes cover whole triangles.
    bool Validate(std::string* error = nullptr) const;

    // ---- Generators
    static Mesh Box(const Vector3& size = {1, 1, 1});
    static Mesh Sphere(float radius = 0.5f, int32_t segments = 24, int32_t rings = 16);
    static Mesh Capsule(float radius = 0.5f, float height = 2.0f, int32_t segments = 24,
                        int32_t capRings = 8);
    static Mesh Cylinder(float radius = 0.5f, float height = 2.0f, int32_t segments = 24);
    static Mesh Plane(const Vector2& size = {10, 10}, int32_t subdivisions = 10);
    static Mesh Quad(const Vector2& size = {1, 1});

    // The engine's shared primitive of a kind, built once.
    static std::shared_ptr<const Mesh> Primitive(PrimitiveType type);
    // The same primitive with fewer segments around its curve (Sphere, Capsule,
    // Cylinder; the others have one detail): detail 0 is Primitive(type), each
    // level up to kPrimitiveDetails - 1 coarser, PrimitiveSegments(detail)
    // round. The renderer draws a coarser one where the shape is too small on
    // screen for the difference to show.
    static constexpr int32_t kPrimitiveDetails = 4;
    static std::shared_ptr<const Mesh> Primitive(PrimitiveType type, int32_t detail);
    static int32_t PrimitiveSegments(int32_t detail);

    // Parses OBJ text; on failure returns nullptr with a message naming the line.
    static std::unique_ptr<Mesh> ParseObj(std::string_view text, std::string& error);
    // A mesh file below content/meshes ("horse.obj"), loaded once per run and
    // shared; nullptr with a logged error naming the file when it cannot load.
    static std::shared_ptr<const Mesh> Load(const std::string& path);

  private:
    uint64_t id_;
};

}  // namespace platform
