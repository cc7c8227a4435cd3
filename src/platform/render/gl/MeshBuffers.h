// GPU copies of meshes: vertex arrays built from a Mesh and cached by its id
// (meshes do not change once shared), dropped when unused for a while.
// Depends on: Gl.h, render/Mesh.h.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/render/Mesh.h"
#include "platform/render/gl/Gl.h"

namespace platform::gl {

class GpuMesh {
  public:
    GpuMesh() = default;
    ~GpuMesh();
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;
    void Upload(const Mesh& mesh);
    // Indices [start, start + count) of the uploaded ones (a sub-mesh).
    void Draw(uint32_t start, uint32_t count) const;
    int32_t indexCount() const { return count_; }

  private:
    GLuint vao_ = 0, vbo_ = 0, ibo_ = 0;
    int32_t count_ = 0;
};

class MeshCache {
  public:
    GpuMesh& Get(const Mesh& mesh);
    // Frees copies not asked for during the last framesUnused frames.
    void EndFrame(int32_t framesUnused = 300);
    size_t size() const { return meshes_.size(); }

  private:
    struct Entry {
        std::unique_ptr<GpuMesh> mesh;
        int64_t lastUsed = 0;
    };
    std::unordered_map<uint64_t, Entry> meshes_;
    int64_t frame_ = 0;
};

}  // namespace platform::gl
