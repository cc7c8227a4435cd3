// MeshFilter picks the mesh an object shows; MeshRenderer draws it with an
// ordered list of material slots, slot i for sub-mesh i (the last material is
// reused for extra sub-meshes; a sub-mesh without any material is drawn plain
// white).
//
// The slot list is read as a copy and written back whole, so code that edits
// one slot takes the list, changes it and hands it back:
//     auto slots = renderer.materials();
//     slots[1] = hair;
//     renderer.materials(slots);
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/scene/Component.h"

namespace platform {

class MeshFilter : public Component {
  public:
    PrimitiveType primitive = PrimitiveType::Cube;  // used when meshFile is empty
    std::string meshFile;                           // OBJ under content/meshes

    // The mesh drawn: one set in code, else meshFile, else the primitive.
    // nullptr when meshFile cannot load.
    std::shared_ptr<const Mesh> mesh() const;
    void mesh(std::shared_ptr<const Mesh> m) { override_ = std::move(m); }

  private:
    std::shared_ptr<const Mesh> override_;
    mutable std::shared_ptr<const Mesh> loaded_;
    mutable std::string loadedFile_;
};

class MeshRenderer : public Component {
  public:
    bool castShadows = true;
    bool receiveShadows = true;

    // ---- Material slots
    std::vector<Ref<Material>> materials() const { return materials_; }
    void materials(std::vector<Ref<Material>> slots) { materials_ = std::move(slots); }
    size_t materialCount() const { return materials_.size(); }
    // The first slot (nullptr when there is none or it is empty).
    Material* material() const { return materials_.empty() ? nullptr : materials_[0].get(); }
    // Sets the first slot, adding it when the list is empty.
    void material(Material* m);
    // The material for sub-mesh i, following the rule above.
    Material* MaterialForSubMesh(size_t subMesh) const;

    // Registered storage of the slot list (authored as "materials").
    std::vector<Ref<Material>> materials_;
};

}  // namespace platform
