#include "care/FeedSystem.h"

#include <cmath>

#include "platform/core/TypeRegistry.h"
#include "platform/time/Time.h"

namespace Game {

// The scene is expected to set every reference and at least one feed; what
// it leaves out is skipped rather than followed.

void FeedSystem::OnActivate() {
    if (feedContainerSlider) feedContainerSlider->maxValue(float(feeds.size()) - 1.0f);
    SetCurrentFeedIndex(0);
}

void FeedSystem::Update() {
    // The slider clamps to its own maximum; pouring ends only on release.
    if (isFeeding && feedValueSlider)
        feedValueSlider->value(feedValueSlider->value() + feedSpeed * platform::Time::deltaTime());
}

bool FeedSystem::IsCurrent(const Game::Feed* feed) const {
    return feed && currentFeedIndex >= 0 && size_t(currentFeedIndex) < feeds.size() &&
           feed == feeds[size_t(currentFeedIndex)].get();
}

void FeedSystem::Feed(Game::Feed* feed) {
    if (!IsCurrent(feed) || !feedContainerSlider) return;
    if (std::abs(feedContainerSlider->value() - float(currentFeedIndex)) > kContainerTolerance) {
        onCannotPour.Invoke(feed->notHereText);  // the container is not at this feed
        return;
    }
    feedContainerSlider->value(float(currentFeedIndex));
    // Nothing more goes into a full bar: say so rather than pour into nothing.
    if (feedValueSlider && feedValueSlider->value() >= feedValueSlider->maxValue()) {
        onCannotPour.Invoke(barFullText);
        return;
    }
    // The bar is not reset: pouring again after an early release adds to it.
    isFeeding = true;
    if (feedAnim) feedAnim->Play();
    onPouring.Invoke();
}

void FeedSystem::SetNextFeed(Game::Feed* feed) {
    StopFeeding();
    if (!IsCurrent(feed) || !feedValueSlider) return;
    const float v = feedValueSlider->value();
    const float t = feeds[size_t(currentFeedIndex)]->targetValue;
    if (v < t - kTolerance) return;  // too little: the player may pour on
    if (v > t + kTolerance) {
        onFailed.Invoke();
        return;
    }
    onCorrectAmount.Invoke();
    if (size_t(currentFeedIndex) + 1 < feeds.size())
        SetCurrentFeedIndex(currentFeedIndex + 1);
    else
        onWin.Invoke();
}

void FeedSystem::StopFeeding() {
    isFeeding = false;
    if (feedAnim) feedAnim->Stop();
}

void FeedSystem::SetCurrentFeedIndex(int32_t index) {
    if (index < 0 || size_t(index) >= feeds.size()) return;  // the index stays valid
    currentFeedIndex = index;
    if (feedValueSlider) feedValueSlider->value(0);
    if (targetValue && feeds[size_t(index)]) targetValue->value(feeds[size_t(index)]->targetValue);
}

void FeedSystem::ResetFeed() {
    if (feedContainerSlider) feedContainerSlider->value(0);
    SetCurrentFeedIndex(0);
}

}  // namespace Game

namespace {
using Game::FeedSystem;
}  // namespace

void RegisterFeedSystem(platform::TypeRegistry& registry) {
    platform::RegisterType<FeedSystem>(registry, "Game::FeedSystem")
        .Base<platform::Component>()
        .Field("feeds", &FeedSystem::feeds)
        .Field("feedValueSlider", &FeedSystem::feedValueSlider)
        .Field("feedContainerSlider", &FeedSystem::feedContainerSlider)
        .Field("targetValue", &FeedSystem::targetValue)
        .Field("feedSpeed", &FeedSystem::feedSpeed)
        .Field("currentFeedIndex", &FeedSystem::currentFeedIndex)
        .Field("isFeeding", &FeedSystem::isFeeding)
        .Field("feedAnim", &FeedSystem::feedAnim)
        .Field("onFailed", &FeedSystem::onFailed)
        .Field("onWin", &FeedSystem::onWin)
        .Field("onCorrectAmount", &FeedSystem::onCorrectAmount)
        .Field("onPouring", &FeedSystem::onPouring)
        .Field("onCannotPour", &FeedSystem::onCannotPour)
        .Field("barFullText", &FeedSystem::barFullText)
        .Operation("Feed", &FeedSystem::Feed)
        .Operation("SetNextFeed", &FeedSystem::SetNextFeed)
        .Operation("StopFeeding", &FeedSystem::StopFeeding)
        .Operation("SetCurrentFeedIndex", &FeedSystem::SetCurrentFeedIndex)
        .Operation("ResetFeed", &FeedSystem::ResetFeed)
        .Done();
}
