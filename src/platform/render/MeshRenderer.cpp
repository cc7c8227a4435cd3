/*
 * Resolves which mesh and which material an object is drawn with, loading a mesh file only when it
 * is first asked for, and registers the fields of both components.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/core/TypeRegistry.h"

namespace platform {

std::shared_ptr<const Mesh> MeshFilter::mesh() const {
    if (override_) return override_;
    if (meshFile.empty()) return Mesh::Primitive(primitive);
    // The path is stored before loading, so a failed load is remembered as nullptr and not retried
    // until meshFile names a different file.
    if (loadedFile_ != meshFile) {
        loadedFile_ = meshFile;
        loaded_ = Mesh::Load(meshFile);
    }
    return loaded_;
}

void MeshRenderer::material(Material* m) {
    if (materials_.empty())
        materials_.emplace_back(m);
    else
        materials_[0] = m;
}

Material* MeshRenderer::MaterialForSubMesh(size_t subMesh) const {
    if (materials_.empty()) return nullptr;
    // With two slots, sub-mesh 5 gets slot 1. The empty check above keeps size() - 1 from wrapping
    // round.
    return materials_[std::min(subMesh, materials_.size() - 1)].get();
}

void RegisterMeshRenderer(platform::TypeRegistry& registry) {
    RegisterType<MeshFilter>(registry, "Render::MeshFilter")
        .Base<Component>()
        .Field("primitive", &MeshFilter::primitive)
        .Field("meshFile", &MeshFilter::meshFile)
        .ContentFile("meshes/")
        .Done();
    RegisterType<MeshRenderer>(registry, "Render::MeshRenderer")
        .Base<Component>()
        .Field("materials", &MeshRenderer::materials_)
        .Field("castShadows", &MeshRenderer::castShadows)
        .Field("receiveShadows", &MeshRenderer::receiveShadows)
        .Done();
}

}  // namespace platform
