/*
 * Each call passes one fixed state to HorseAI::ChangeState, which stops the agent and keeps the
 * state being left in lastState; while horseAI is unset, both calls do nothing.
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
const bool registered = platform::RegisterType<AIHelper>("Game::AIHelper")
                            .Base<platform::Component>()
                            .Field("horseAI", &AIHelper::horseAI)
                            .Operation("FollowTarget", &AIHelper::FollowTarget)
                            .Operation("Roar", &AIHelper::Roar)
                            .Done();
}  // namespace
