/*
 * Fills the statistics bar from the wallet and the selected horse's record, and shows reward
 * animations on request. Activation refreshes at once, and starting the component schedules one
 * more refresh through a routine. UpdateUI rereads every value from the GameManager each time, so
 * calling it repeatedly does no harm to the stored numbers.
 */
#include "horse/StatsUIManager.h"

#include "horse/GameManager.h"
#include "horse/HorseDataSO.h"
#include "platform/core/TypeRegistry.h"
#include "platform/time/RoutineScheduler.h"

namespace Game {

namespace {
// A counter that is not assigned is skipped, so a bar may carry only some of the seven.
void ShowValue(StatItemUI* item, int32_t value) {
    if (item) item->UpdateStatValue(value);
}
}  // namespace

void StatsUIManager::UpdateUI() {
    GameManager* manager = GameManager::Instance();
    // Without a manager every counter keeps its last number.
    if (!manager) return;
    ShowValue(coins.get(), manager->currentCoins());
    ShowValue(gems.get(), manager->currentGems());
    // The record selected at this moment; without one the horse's counters keep their numbers.
    HorseDataSO* record = manager->selectedHorseData();
    if (!record) return;
    ShowValue(health.get(), record->health());
    ShowValue(energy.get(), record->energy());
    ShowValue(love.get(), record->love());
    ShowValue(level.get(), record->level());
    ShowValue(xp.get(), record->xp());
}

// An unassigned animation, or one without an object, is silently passed over.
void StatsUIManager::Show(const platform::Ref<UIFollowAnimation>& animation) {
    if (UIFollowAnimation* a = animation.get())
        if (platform::SceneObject* o = a->sceneObject()) o->SetActive(true);
}

void StatsUIManager::OnStart() {
    StartRoutine(RefreshLater());
}

platform::Routine StatsUIManager::RefreshLater() {
    // Suspends this routine only, for 0.2 seconds of real time. The full refresh that follows
    // replaces the numbers shown on activation.
    co_await platform::WaitRealSeconds{kLateRefreshSeconds};
    UpdateUI();
}

namespace {
using M = StatsUIManager;
}  // namespace

void RegisterStatsUIManager(platform::TypeRegistry& registry) {
    // The registered base is Component, so destroyOnLoad and Instance, which come from the
    // Singleton base, are listed here with the bar's own fields.
    platform::RegisterType<M>(registry, "Game::StatsUIManager")
        .Base<platform::Component>()
        .Field("destroyOnLoad", &M::destroyOnLoad)
        .Field("coins", &M::coins)
        .Field("gems", &M::gems)
        .Field("health", &M::health)
        .Field("love", &M::love)
        .Field("energy", &M::energy)
        .Field("level", &M::level)
        .Field("xp", &M::xp)
        .Field("coinAnim", &M::coinAnim)
        .Field("gemAnim", &M::gemAnim)
        .Field("xpAnim", &M::xpAnim)
        .Field("healthAnim", &M::healthAnim)
        .Field("loveAnim", &M::loveAnim)
        .Field("energyAnim", &M::energyAnim)
        .Property("Instance", &M::Instance)
        .Operation("UpdateUI", &M::UpdateUI)
        .Operation("PlayCoinAnimation", &M::PlayCoinAnimation)
        .Operation("PlayGemAnimation", &M::PlayGemAnimation)
        .Operation("PlayXPAnimation", &M::PlayXPAnimation)
        .Operation("PlayHealthAnimation", &M::PlayHealthAnimation)
        .Operation("PlayLoveAnimation", &M::PlayLoveAnimation)
        .Operation("PlayEnergyAnimation", &M::PlayEnergyAnimation)
        .Done();
}

}  // namespace Game
