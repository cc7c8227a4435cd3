#include "platform/render/gl/MeshBuffers.h"

#include <algorithm>

namespace platform::gl {

void MeshData::ComputeBounds() {
    if (positions.empty()) {
        boundsMin = boundsMax = Vector3(0);
        return;
    }
    boundsMin = boundsMax = positions[0];
    for (auto& p : positions) {
        boundsMin = glm::min(boundsMin, p);
        boundsMax = glm::max(boundsMax, p);
    }
}

GpuMesh::~GpuMesh() {
    if (ibo_) glDeleteBuffers(1, &ibo_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

void GpuMesh::Upload(const MeshData& d) {
    if (!vao_) {
        glGenVertexArrays(1, &vao_);
        glGenBuffers(1, &vbo_);
        glGenBuffers(1, &ibo_);
    }
    // Interleaved position, normal, uv.
    const size_t n = d.positions.size();
    std::vector<float> v;
    v.reserve(n * 8);
    for (size_t i = 0; i < n; ++i) {
        const Vector3& p = d.positions[i];
        const Vector3 nn = i < d.normals.size() ? d.normals[i] : Vector3(0, 1, 0);
        const Vector2 uv = i < d.uvs.size() ? d.uvs[i] : Vector2(0);
        v.insert(v.end(), {p.x, p.y, p.z, nn.x, nn.y, nn.z, uv.x, uv.y});
    }
    // Indices pointing past the vertices would read out of bounds on the GPU.
    std::vector<uint32_t> idx;
    idx.reserve(d.indices.size());
    for (size_t i = 0; i + 2 < d.indices.size(); i += 3)
        if (d.indices[i] < n && d.indices[i + 1] < n && d.indices[i + 2] < n)
            idx.insert(idx.end(), {d.indices[i], d.indices[i + 1], d.indices[i + 2]});
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(v.size() * sizeof(float)), v.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(idx.size() * sizeof(uint32_t)), idx.data(),
                 GL_STATIC_DRAW);
    const GLsizei stride = 8 * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(12));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(24));
    glBindVertexArray(0);
    count_ = int32_t(idx.size());
}

void GpuMesh::Draw() const {
    if (!count_) return;
    glBindVertexArray(vao_);
    glDrawElements(GL_TRIANGLES, count_, GL_UNSIGNED_INT, nullptr);
}

GpuMesh& MeshCache::Get(const void* key, const MeshData& data, uint64_t version) {
    Entry& e = meshes_[key];
    if (!e.mesh || e.version != version) {
        if (!e.mesh) e.mesh = std::make_unique<GpuMesh>();
        e.mesh->Upload(data);
        e.version = version;
    }
    e.lastUsed = frame_;
    return *e.mesh;
}

void MeshCache::EndFrame(int32_t framesUnused) {
    ++frame_;
    std::erase_if(meshes_, [&](auto& kv) { return frame_ - kv.second.lastUsed > framesUnused; });
}

}  // namespace platform::gl
