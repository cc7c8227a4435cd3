/*
 * Writes an object's position and rotation into a dictionary and applies them from one, with the
 * same two keys on both sides.
 */
#include "foundation/GenericSaveableObject.h"

#include "foundation/SerializableVector3.h"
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

void GenericSaveableObject::RestoreState(const SaveValue& state) {
    // Each entry is checked just before it is used, so a bad rotation throws after the position
    // has been set.
    const SaveValue& position = RequireEntry(state, "position", SaveValue::Kind::Vector3);
    // RequireEntry has settled the kind, so the result of AsVector3 is dereferenced without a
    // further check.
    object().position(SerializableVector3(*position.AsVector3()).ToVector());
    const SaveValue& rotation = RequireEntry(state, "rotation", SaveValue::Kind::Vector3);
    object().eulerAngles(SerializableVector3(*rotation.AsVector3()).ToVector());
}

static const bool registered = platform::RegisterType<GenericSaveableObject>(
                                   "ZAROZURIV::DataManagement::SaveSystem::GenericSaveableObject")
                                   .Base<platform::Component>()
                                   .Done();

}  // namespace ZAROZURIV::DataManagement::SaveSystem
