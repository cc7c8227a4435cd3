// The scene object a collider belongs to: the only thing the trigger
// components ask of the collider the engine hands them. The physics module
// installs the accessor; until one is installed a collider belongs to no
// object and the triggers ignore it.
#pragma once

namespace platform {
class Collider;
class SceneObject;
}  // namespace platform

namespace ZAROZURIV::Events {

using ColliderObjectAccessor = platform::SceneObject* (*)(platform::Collider&);

// Installs the accessor (nullptr removes it) and returns the previous one.
ColliderObjectAccessor SetColliderObjectAccessor(ColliderObjectAccessor accessor);

platform::SceneObject* ColliderObject(platform::Collider& collider);

}  // namespace ZAROZURIV::Events
