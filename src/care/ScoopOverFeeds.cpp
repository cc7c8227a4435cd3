/*
 * Turns the slider's value into a point on the line through the feeds and puts the scoop there at
 * each LateUpdate.
 */
#include "care/ScoopOverFeeds.h"

#include <algorithm>
#include <cmath>

#include "platform/core/TypeRegistry.h"

namespace Game {

platform::Vector3 ScoopOverFeeds::PositionFor(float value) const {
    platform::SceneObject* self = sceneObject();
    const platform::Vector3 here = self ? self->position() : platform::Vector3{};
    // Also keeps size() - 1 below from wrapping round. The position comes back without offset, or
    // the scoop would climb at every update.
    if (feeds.empty()) return here;
    const float v = std::clamp(value, 0.0f, float(feeds.size() - 1));
    const size_t i = std::min(size_t(std::floor(v)), feeds.size() - 1);
    const size_t j = std::min(i + 1, feeds.size() - 1);
    if (!feeds[i] || !feeds[j]) return here;  // a feed left out of the scene
    const platform::Vector3 a = feeds[i]->position(), b = feeds[j]->position();
    // With three feeds, 1.25 lies a quarter of the way from feeds[1] to feeds[2]; at 2, i and j
    // are both 2 and the difference is zero.
    return a + (b - a) * (v - float(i)) + offset;
}

void ScoopOverFeeds::LateUpdate() {
    platform::SceneObject* scoop = sceneObject();
    if (!scoop || !slider) return;
    scoop->position(PositionFor(slider->value()));
}

void RegisterScoopOverFeeds(platform::TypeRegistry& registry) {
    platform::RegisterType<ScoopOverFeeds>(registry, "Game::ScoopOverFeeds")
        .Base<platform::Component>()
        .Field("slider", &ScoopOverFeeds::slider)
        .Field("feeds", &ScoopOverFeeds::feeds)
        .Field("offset", &ScoopOverFeeds::offset)
        .Done();
}

}  // namespace Game
