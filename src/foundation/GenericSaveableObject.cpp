/*
 * Saves an object's position and rotation as two vectors and puts them back. On restore each
 * vector is checked before it is applied, and a refused one is logged while the object keeps its
 * present value.
 */
#include "foundation/GenericSaveableObject.h"

#include <fmt/format.h>

#include <cmath>
#include <limits>

#include "foundation/SaveableEntity.h"
#include "foundation/SerializableVector3.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"
#include "platform/scene/SceneObject.h"

namespace ZAROZURIV::DataManagement::SaveSystem {

using platform::SaveValue;

platform::SaveValue GenericSaveableObject::CaptureState() {
    platform::SaveDictionary state;
    state.Set("position", SerializableVector3(object().position()));
    state.Set("rotation", SerializableVector3(object().eulerAngles()));
    return state;
}

namespace {

// The bound is inclusive and applies to both signs: with a bound of 10, (-10, 0, 10) passes and
// (0, 0, 10.5) does not.
bool Within(const platform::SaveVector3& v, float bound) {
    // Written so that NaN fails every comparison.
    return std::fabs(v.x) <= bound && std::fabs(v.y) <= bound && std::fabs(v.z) <= bound;
}

void Refuse(const platform::Component& c, const char* what, const platform::SaveVector3& v) {
    const auto* entity = c.object().GetComponent<SaveableEntity>();
    // The entity's identifier names the object in the log when it has one; otherwise the scene
    // object's name is used.
    const std::string name = entity ? entity->uniqueIdentifier : c.object().name();
    platform::Log::Error(fmt::format("The saved {} of \"{}\" is ({}, {}, {}), which no scene has; "
                                     "it keeps its {} from the scene",
                                     what, name, v.x, v.y, v.z, what),
                         &c);
}

}  // namespace

void GenericSaveableObject::RestoreState(const SaveValue& state) {
    const SaveValue& position = RequireEntry(state, "position", SaveValue::Kind::Vector3);
    // Judged apart from the rotation, so a refused position does not stop a good rotation from
    // being applied.
    if (Within(*position.AsVector3(), kMaxCoordinate))
        object().position(SerializableVector3(*position.AsVector3()).ToVector());
    else
        Refuse(*this, "position", *position.AsVector3());
    const SaveValue& rotation = RequireEntry(state, "rotation", SaveValue::Kind::Vector3);
    // The largest finite float as bound lets every finite angle through, such as 720, and refuses
    // only infinity and NaN.
    if (Within(*rotation.AsVector3(), std::numeric_limits<float>::max()))
        object().eulerAngles(SerializableVector3(*rotation.AsVector3()).ToVector());
    else
        Refuse(*this, "rotation", *rotation.AsVector3());
}

void RegisterGenericSaveableObject(platform::TypeRegistry& registry) {
    platform::RegisterType<GenericSaveableObject>(
        registry, "ZAROZURIV::DataManagement::SaveSystem::GenericSaveableObject")
        .Base<platform::Component>()
        .Done();
}

}  // namespace ZAROZURIV::DataManagement::SaveSystem
