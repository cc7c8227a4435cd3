/*
 * Jumps are judged before the horse is over the fence, so JumpScored only queues them and Update
 * settles each one once the horse has passed the rail's plane. Land then turns the points into a
 * rub, a knock or nothing, and a knock feeds the fault count on the labels. The closing event
 * waits until the run is finished and the queue is empty, so that a knock at the last fence still
 * counts.
 */
#include "show/JumpShow.h"

#include <cmath>
#include <cstdio>

#include "horse/GameManager.h"
#include "horse/Horse.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"
#include "platform/time/Time.h"
#include "show/ShowFence.h"

namespace Game {

using platform::ParticleEffect;
using platform::Vector3;

// Both displays are written here so that they start from this run's values; shownTenths_ begins at
// -1, so the first ShowTime writes 0:00.0.
void JumpShow::OnStart() {
    game_ = GameManager::Instance();
    if (game_) game_->onJumpScored.AddListener(this, &JumpShow::JumpScored);
    ShowFaults();
    ShowTime();
}

// Clearing game_ also halts Update and JumpScored, which return at once without it.
void JumpShow::OnDeactivate() {
    if (game_) game_->onJumpScored.RemoveListener(this, &JumpShow::JumpScored);
    game_ = {};
}

void JumpShow::JumpScored(int32_t points) {
    GameManager* game = game_.get();
    if (!game) return;
    platform::SceneObject* zone = game->currentJumpZone();
    // The comparison is strict, so the earliest of equal jumps stays the best: scores of 1, 3 and
    // 3 keep the second jump's index.
    if (points > bestPoints_) bestPoints_ = points, bestJump_ = game->currentJumpZoneIndex;
    lastPoints_ = points;
    // A jump without a ShowFence is queued all the same; Update counts it as over at once, and
    // onJumpLanded still goes out.
    ShowFence* fence = zone ? zone->GetComponent<ShowFence>() : nullptr;
    pending_.push_back({platform::Ref<ShowFence>(fence), points});
}

// One point rubs the rail, none knocks it, and other scores leave it alone. A fence already down
// adds no second fault. Listeners of onJumpLanded run last, when the fault count is up to date.
void JumpShow::Land(const Pending& p) {
    if (ShowFence* fence = p.fence.get()) {
        if (p.points == 1) {
            fence->Rub();
            onRailRubbed.Invoke();
        } else if (p.points == 0 && !fence->knocked()) {
            fence->Knock();
            ++knocked_;
            ShowFaults();
            onRailKnocked.Invoke();
        }
    }
    onJumpLanded.Invoke(p.points);
}

void JumpShow::Update() {
    GameManager* game = game_.get();
    if (!game) return;
    const Horse* horse = game->horse.get();
    const Vector3 at = horse ? horse->sceneObject()->position() : Vector3(0);
    // The round's landings, the last one after its end among them, but not a replay's.
    if (horse && (game->isPlaying || airborne_)) WatchLanding(at);
    // The rail answers when the horse is over it, not when the tap came.
    if (!pending_.empty()) {
        for (size_t i = 0; i < pending_.size();) {
            // The dot product is the horse's distance past the rail along the fence's forward,
            // which must therefore point the way the course is ridden. With the rail at z = 10 and
            // forward +z, a horse at 9.5 gives -0.5 and waits; at 10.2 it gives 0.2 and lands.
            ShowFence* fence = pending_[i].fence.get();
            // At the end of the run the horse is past every fence.
            const bool over =
                !fence || !horse || game->runFinished() ||
                glm::dot(at - fence->railPosition(), fence->sceneObject()->forward()) >= 0;
            if (!over) {
                ++i;
                continue;
            }
            // Copied and erased before Land, because Land raises events and a listener may queue
            // another jump. The index stays put, since the next entry has moved into this slot.
            const Pending p = pending_[i];
            pending_.erase(pending_.begin() + std::ptrdiff_t(i));
            Land(p);
        }
    }
    if (game->isPlaying) {
        elapsed_ += platform::Time::deltaTime();
        ShowTime();
    }
    if (!ended_ && game->runFinished() && pending_.empty()) {
        // Set before the events, so that they go out once and their listeners already read the
        // right clearRound().
        ended_ = true;
        ShowFaults();
        if (knocked_ == 0)
            onClearRound.Invoke();
        else
            onFaultyRound.Invoke();
    }
}

void JumpShow::WatchLanding(const Vector3& horse) {
    // The course runs on flat ground, so height above it is the horse's y.
    if (horse.y > 0.3f) airborne_ = true;
    // Two heights keep small bounces from counting: between 0.05 and 0.3 the state holds. Heights
    // of 0.5, 0.2 and 0.04 make one landing, at 0.04.
    if (!airborne_ || horse.y > 0.05f) return;
    airborne_ = false;
    ++landings_;
    if (ParticleEffect* dust = landingDust.get()) {
        dust->Stop();
        dust->sceneObject()->position(horse);
        dust->Play();
    }
}

void JumpShow::ShowFaults() {
    const std::string count = platform::Log::Format(faultsFormat, faults());
    for (auto& t : faultsTexts)
        if (t) t->text(count);
    for (auto& t : titleTexts)
        if (t) t->text(knocked_ == 0 ? clearTitle : faultsTitle);
}

// Works in whole tenths and rewrites the label only when they change. 75.48 seconds become 754
// tenths: 754 / 600 is 1 minute, 75 % 60 is 15 seconds and 4 is left, giving 1:15.4.
void JumpShow::ShowTime() {
    const int32_t tenths = int32_t(std::floor(elapsed_ * 10.0f));
    if (!timeText || tenths == shownTenths_) return;
    shownTenths_ = tenths;
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%d:%02d.%d", tenths / 600, (tenths / 10) % 60,
                  tenths % 10);
    timeText->text(buffer);
}

void RegisterJumpShow(platform::TypeRegistry& registry) {
    platform::RegisterType<JumpShow>(registry, "Game::JumpShow")
        .Base<platform::Component>()
        .Field("faultsPerRail", &JumpShow::faultsPerRail)
        .Field("faultsTexts", &JumpShow::faultsTexts)
        .Field("faultsFormat", &JumpShow::faultsFormat)
        .Field("titleTexts", &JumpShow::titleTexts)
        .Field("clearTitle", &JumpShow::clearTitle)
        .Field("faultsTitle", &JumpShow::faultsTitle)
        .Field("timeText", &JumpShow::timeText)
        .Field("landingDust", &JumpShow::landingDust)
        .Field("onRailRubbed", &JumpShow::onRailRubbed)
        .Field("onRailKnocked", &JumpShow::onRailKnocked)
        .Field("onClearRound", &JumpShow::onClearRound)
        .Field("onFaultyRound", &JumpShow::onFaultyRound)
        .Field("onJumpLanded", &JumpShow::onJumpLanded)
        .Property("knockedRails", &JumpShow::knockedRails)
        .Property("faults", &JumpShow::faults)
        .Property("elapsedTime", &JumpShow::elapsedTime)
        .Property("clearRound", &JumpShow::clearRound)
        .Property("lastPoints", &JumpShow::lastPoints)
        .Property("bestJump", &JumpShow::bestJump)
        .Property("landings", &JumpShow::landings)
        .Operation("JumpScored", &JumpShow::JumpScored)
        .Done();
}

}  // namespace Game
