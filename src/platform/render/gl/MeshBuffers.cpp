/*
 * Turns a Mesh into a vertex array with one interleaved float buffer and one 32-bit index buffer,
 * and draws ranges of those indices. The cache uploads a mesh on the first Get for its id and
 * returns the same GPU copy afterwards, stamping it with the current frame number. EndFrame
 * advances that number and frees copies whose stamp is too old. Destructors issue GL calls too, so
 * the context must still be current when copies are freed.
 */
#include "platform/render/gl/MeshBuffers.h"

#include <algorithm>

namespace platform::gl {

GpuMesh::~GpuMesh() {
    if (ibo_) glDeleteBuffers(1, &ibo_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

void GpuMesh::Upload(const Mesh& d) {
    if (!vao_) {
        glGenVertexArrays(1, &vao_);
        glGenBuffers(1, &vbo_);
        glGenBuffers(1, &ibo_);
    }
    // Interleaved position, normal, uv (and for skinned meshes bone indices and weights).
    const size_t n = d.vertices.size();
    // Both bone arrays must match the vertex count; otherwise the mesh is uploaded unskinned, with
    // 8 floats per vertex instead of 16.
    const bool skinned = d.boneWeights.size() == n && d.boneIndices.size() == n && n > 0;
    std::vector<float> v;
    v.reserve(n * (skinned ? 16 : 8));
    for (size_t i = 0; i < n; ++i) {
        const Vector3& p = d.vertices[i];
        const Vector3 nn = i < d.normals.size() ? d.normals[i] : Vector3(0, 1, 0);
        const Vector2 uv = i < d.uv.size() ? d.uv[i] : Vector2(0);
        v.insert(v.end(), {p.x, p.y, p.z, nn.x, nn.y, nn.z, uv.x, uv.y});
        if (!skinned) continue;
        const glm::u8vec4 b = d.boneIndices[i];
        const Vector4 w = d.boneWeights[i];
        v.insert(v.end(), {float(b.x), float(b.y), float(b.z), float(b.w), w.x, w.y, w.z, w.w});
    }
    // Indices pointing past the vertices would read out of bounds on the GPU;
    // they become degenerate triangles so sub-mesh ranges keep their places.
    std::vector<uint32_t> idx(d.indices);
    for (uint32_t& i : idx)
        if (i >= n) i = 0;
    // Without vertices even index 0 would be out of range.
    if (n == 0) idx.clear();
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(v.size() * sizeof(float)), v.data(), GL_STATIC_DRAW);
    // The vertex array records this binding, so it must be bound first; Draw then needs to bind
    // only vao_.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(idx.size() * sizeof(uint32_t)), idx.data(),
                 GL_STATIC_DRAW);
    if (skinned)
        InterleavedFloatAttributes({3, 3, 2, 4, 4});
    else
        InterleavedFloatAttributes({3, 3, 2});
    glBindVertexArray(0);
    count_ = int32_t(idx.size());
}

void GpuMesh::Draw(uint32_t start, uint32_t count) const {
    if (start >= uint32_t(count_)) return;
    // Subtracting avoids the wrap that start + count could cause: of 300 indices, start 240 and
    // count 100 draw 60.
    count = std::min(count, uint32_t(count_) - start);
    if (!count) return;
    glBindVertexArray(vao_);
    glDrawElements(GL_TRIANGLES, GLsizei(count), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(uintptr_t(start) * sizeof(uint32_t)));
}

GpuMesh& MeshCache::Get(const Mesh& mesh) {
    Entry& e = meshes_[mesh.id()];
    if (!e.mesh) {
        e.mesh = std::make_unique<GpuMesh>();
        e.mesh->Upload(mesh);
    }
    e.lastUsed = frame_;
    return *e.mesh;
}

void MeshCache::EndFrame(int32_t framesUnused) {
    ++frame_;
    // Erasing an entry destroys its GpuMesh, so a reference from Get ends here.
    std::erase_if(meshes_, [&](auto& kv) { return frame_ - kv.second.lastUsed > framesUnused; });
}

}  // namespace platform::gl
