/*
 * Copies materials and registers their fields for content files.
 */
#include "platform/render/Material.h"

#include "platform/core/TypeRegistry.h"

namespace platform {

std::unique_ptr<Material> Material::Clone() const {
    // Fields are copied one by one, so a field added to Material must be added here too, or clones
    // silently keep its default. The texture is a path, so the clone names the same image file.
    auto m = std::make_unique<Material>();
    m->name(name() + " (Instance)");
    m->color = color;
    m->texture = texture;
    m->textureTiling = textureTiling;
    m->textureOffset = textureOffset;
    m->transparent = transparent;
    m->smoothness = smoothness;
    return m;
}

void RegisterMaterial(platform::TypeRegistry& registry) {
    RegisterType<Material>(registry, "Render::Material")
        .Base<DataAsset>()
        .Field("color", &Material::color)
        .Field("texture", &Material::texture)
        .ContentFile("textures/")
        .Field("textureTiling", &Material::textureTiling)
        .Field("textureOffset", &Material::textureOffset)
        .Field("transparent", &Material::transparent)
        .Field("smoothness", &Material::smoothness)
        .Done();
}

}  // namespace platform
