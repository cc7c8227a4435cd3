/*
 * Routes every collider lookup through one replaceable function pointer.
 */
#include "events/ColliderObject.h"

#include <utility>

namespace ZAROZURIV::Events {
namespace {
ColliderObjectAccessor g_accessor = nullptr;
}  // namespace

// Keep the returned pointer to put the earlier accessor back later.
ColliderObjectAccessor SetColliderObjectAccessor(ColliderObjectAccessor accessor) {
    return std::exchange(g_accessor, accessor);
}

platform::SceneObject* ColliderObject(platform::Collider& collider) {
    return g_accessor ? g_accessor(collider) : nullptr;
}

}  // namespace ZAROZURIV::Events
