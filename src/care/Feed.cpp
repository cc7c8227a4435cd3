/*
 * Registers a feed item's target amount and refusal text as fields; FeedSystem reads both.
 */
#include "care/Feed.h"

#include "platform/core/TypeRegistry.h"

void RegisterFeed(platform::TypeRegistry& registry) {
    platform::RegisterType<Game::Feed>(registry, "Game::Feed")
        .Base<platform::Component>()
        .Field("targetValue", &Game::Feed::targetValue)
        .Field("notHereText", &Game::Feed::notHereText)
        .Done();
}
