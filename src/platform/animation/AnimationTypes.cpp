/*
 * Runs the register function of each animation class file; FirstRegistration, keyed by the folder
 * path, turns a repeated call on the same registry into a no-op.
 */
#include "platform/animation/AnimationTypes.h"

#include "platform/core/TypeRegistry.h"

namespace platform {

void RegisterAnimationTypes(platform::TypeRegistry& registry) {
    if (!registry.FirstRegistration("src/platform/animation")) return;
    platform::RegisterAnimationController(registry);
    platform::RegisterControllers(registry);
    platform::RegisterHorseGait(registry);
    platform::RegisterParticleEffect(registry);
    platform::RegisterRiderPose(registry);
    platform::RegisterTimelinePlayer(registry);
}

}  // namespace platform
