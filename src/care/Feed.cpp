#include "care/Feed.h"

#include "platform/core/TypeRegistry.h"

namespace {
const bool registered = platform::RegisterType<Game::Feed>("Game::Feed")
                            .Base<platform::Component>()
                            .Field("targetValue", &Game::Feed::targetValue)
                            .Field("notHereText", &Game::Feed::notHereText)
                            .Done();
}  // namespace
