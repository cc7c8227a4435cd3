// GPU copies of meshes: vertex arrays built from CPU geometry and cached by the
// geometry's identity, rebuilt when its version changes, dropped when unused.
// Depends on: Gl.h.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/render/gl/Gl.h"

namespace platform::gl {

// Geometry as the renderer takes it: positions, normals and uvs per vertex,
// triangles as index triples (counter-clockwise faces are the front).
struct MeshData {
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;  // empty: flat normals are not made, lighting uses +y
    std::vector<Vector2> uvs;      // empty: zeros
    std::vector<uint32_t> indices;
    Vector3 boundsMin{0, 0, 0}, boundsMax{0, 0, 0};
    void ComputeBounds();
};

class GpuMesh {
public:
    GpuMesh() = default;
    ~GpuMesh();
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;
    void Upload(const MeshData& data);
    void Draw() const;
    int32_t indexCount() const { return count_; }

private:
    GLuint vao_ = 0, vbo_ = 0, ibo_ = 0;
    int32_t count_ = 0;
};

class MeshCache {
public:
    // The GPU copy of data, uploaded again when version differs from the last call.
    GpuMesh& Get(const void* key, const MeshData& data, uint64_t version);
    // Frees copies not asked for during the last framesUnused frames.
    void EndFrame(int32_t framesUnused = 300);
    void Forget(const void* key) { meshes_.erase(key); }
    size_t size() const { return meshes_.size(); }

private:
    struct Entry {
        std::unique_ptr<GpuMesh> mesh;
        uint64_t version = 0;
        int64_t lastUsed = 0;
    };
    std::unordered_map<const void*, Entry> meshes_;
    int64_t frame_ = 0;
};

}  // namespace platform::gl
