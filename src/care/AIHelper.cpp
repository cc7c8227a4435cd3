/*
 * Forwards a call without arguments to the linked horse as a fixed behaviour state, and does
 * nothing while no horse is set.
 */
#include "care/AIHelper.h"

#include "platform/core/TypeRegistry.h"

namespace Game {

void AIHelper::FollowTarget() {
    if (horseAI) horseAI->ChangeState(AIState::FollowTarget);
}

void AIHelper::Roar() {
    if (horseAI) horseAI->ChangeState(AIState::Drink);
}

}  // namespace Game

namespace {
using Game::AIHelper;
}  // namespace

// The operation stays registered as "Roar", although the state it sends is Drink.
void RegisterAIHelper(platform::TypeRegistry& registry) {
    platform::RegisterType<AIHelper>(registry, "Game::AIHelper")
        .Base<platform::Component>()
        .Field("horseAI", &AIHelper::horseAI)
        .Operation("FollowTarget", &AIHelper::FollowTarget)
        .Operation("Roar", &AIHelper::Roar)
        .Done();
}
