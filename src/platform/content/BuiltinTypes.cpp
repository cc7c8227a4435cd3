// Registrations of the engine's own types, so that content can refer to scene
// objects and data assets and wire events to an object's SetActive.
#include "platform/content/DataAsset.h"
#include "platform/core/TypeRegistry.h"
#include "platform/scene/SceneObject.h"

namespace platform {
void RegisterBuiltinTypes(platform::TypeRegistry& registry) {
    RegisterType<SceneObject>(registry, "platform::SceneObject")
        .Property("name", &SceneObject::name)
        .Property("tag", &SceneObject::tag)
        .Property("layer", &SceneObject::layer)
        .Property("activeSelf", &SceneObject::activeSelf)
        .Property("activeInHierarchy", &SceneObject::activeInHierarchy)
        .Property("localPosition", &SceneObject::localPosition)
        .Property("localScale", &SceneObject::localScale)
        .Property("position", &SceneObject::position)
        .Property("eulerAngles", &SceneObject::eulerAngles)
        .Operation("SetActive", &SceneObject::SetActive)
        .Done();
    RegisterType<DataAsset>(registry, "platform::DataAsset")
        .Abstract()
        .Property("name", &DataAsset::name)
        .Done();
    RegisterRecord<Vector2Int>(registry, "platform::Vector2Int")
        .Field("x", &Vector2Int::x)
        .Field("y", &Vector2Int::y)
        .Done();
}

}  // namespace platform
