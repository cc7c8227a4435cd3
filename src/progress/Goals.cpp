/*
 * Measures goals from saved rounds, owned horses and counters, pays a goal once when its target is
 * met, and shows goals as toasts and list rows. GoalTracker::Check runs on a timer and right after
 * a Count; it asks GoalsSO::Progress for the value, stores the goal's done flag, pays the wallet
 * and then shows the toast. Flags and counters live in BrixPlayerPrefs under keys built from the
 * goal's id or counter name, which is how the tracker and the list see the same state. The list
 * only displays: refreshing it pays nothing.
 */
#include "progress/Goals.h"

#include <algorithm>

#include "foundation/BrixPlayerPrefs.h"
#include "horse/GameManager.h"
#include "horse/Horse.h"
#include "horse/HorseDataSO.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"
#include "platform/scene/Engine.h"
#include "platform/time/Time.h"
#include "progress/Rewards.h"

namespace Game {

using ZAROZURIV::DataManagement::BrixPlayerPrefs;
using ZAROZURIV::LevelManagement::LevelData;
using ZAROZURIV::LevelManagement::LevelsData;

namespace {

// The id is the goal's identity in storage. A changed id reads as not done, so a goal already met
// would pay again, and two goals with the same id share one flag.
std::string DoneKey(const Goal& goal) { return "goalDone" + goal.id; }

// A missing list gives no calls and empty entries are skipped, so the callback can rely on a real
// level.
template <typename Each>
void ForEachLevel(const LevelsData* list, Each each) {
    if (!list) return;
    for (const auto& level : list->levels)
        if (const LevelData* l = level.get()) each(*l);
}

// The roster's records the player owns.
template <typename Each>
void ForEachOwned(Each each) {
    // The roster is looked up through the scene's GameManager on each call. In a scene without one
    // the callback never runs, and the horse goals read as 0 there.
    GameManager* manager = platform::Engine::Get().FindFirst<GameManager>();
    Horse* roster = manager ? manager->horse.get() : nullptr;
    if (!roster) return;
    for (const auto& r : roster->horses)
        if (HorseDataSO* record = r.get(); record && record->isUnlocked) each(*record);
}

}  // namespace

// Computes the value afresh from saved data on each call and stores nothing. A kind without a case
// here would stay at 0 and so never be met.
int32_t GoalsSO::Progress(const Goal& goal) const {
    int32_t value = 0;
    switch (goal.kind) {
        case GoalKind::RoundsWon:
            for (const auto& list : championships)
                ForEachLevel(list.get(), [&](const LevelData& l) { value += l.HasCompleted(); });
            break;
        case GoalKind::ThreeStarsAll:
            // Counts the levels with three stars; it is the goal's target that decides how many
            // are enough. With a target of 8, seven such levels read as 7 of 8.
            ForEachLevel(goal.levels.get(), [&](const LevelData& l) { value += l.HighScore() >= 3; });
            break;
        case GoalKind::HorsesOwned:
            ForEachOwned([&](const HorseDataSO&) { ++value; });
            break;
        case GoalKind::Counter:
            value = GoalTracker::Counted(goal.counter);
            break;
        case GoalKind::ChampionshipWon:
            // Only the last level of the list decides; earlier rounds are not looked at. The
            // result is 0 or 1, so a target above 1 could not be reached.
            if (const LevelsData* list = goal.levels.get(); list && !list->levels.empty())
                if (const LevelData* last = list->levels.back().get())
                    value = last->HasCompleted() ? 1 : 0;
            break;
        case GoalKind::HorseLevel:
            // The best owned horse counts, not the sum: levels 2, 5 and 3 give 5.
            ForEachOwned([&](const HorseDataSO& r) { value = std::max(value, r.level()); });
            break;
    }
    // The cap keeps a display from passing the target: 12 wins for a target of 10 read as 10. The
    // inner max holds the upper bound at 0 or more, since std::clamp requires that it is not below
    // the lower one.
    return std::clamp(value, 0, std::max(goal.target, 0));
}

// Reads the stored flag, not the progress, so a paid goal stays done even if its measured value
// later drops.
bool GoalsSO::Done(const Goal& goal) { return BrixPlayerPrefs::LoadBool(DoneKey(goal)); }

void GoalToast::Show(const Goal& goal) {
    if (label) label->text(platform::Log::Format(format, goal.text));
    sceneObject()->SetActive(false);  // again from the start: its timer hides it
    sceneObject()->SetActive(true);
}

// Goes through the goals in table order and returns how many it paid in this pass, 0 without a
// table.
int32_t GoalTracker::Check() {
    if (!goals) return 0;
    int32_t paid = 0;
    for (const Goal& goal : goals->goals) {
        // A target of 0 or less is skipped first, because its progress of 0 would otherwise count
        // as met at once. The flag is tested before the progress, which spares finished goals the
        // walk over levels and horses.
        if (goal.target <= 0 || GoalsSO::Done(goal) || goals->Progress(goal) < goal.target)
            continue;
        BrixPlayerPrefs::SaveBool(true, DoneKey(goal));  // before it pays: once only
        PayWallet(goal.coins, goal.gems);
        ++paid;
        // The toast is cloned when a goal is first paid and then reused. If one pass pays several
        // goals, each Show replaces the text before it, so the last one stays visible.
        if (!toast_ && toastTemplate)
            if (platform::SceneObject* clone =
                    platform::Engine::Get().Instantiate(*toastTemplate->sceneObject())) {
                clone->name(toastTemplate->sceneObject()->name());
                toast_ = clone->GetComponent<GoalToast>();
            }
        if (toast_) toast_->Show(goal);
    }
    return paid;
}

// Counts even when no goals table is set. The check follows at once, so a goal met by this very
// count pays without waiting for the timer.
void GoalTracker::Count(const std::string& key) {
    const std::string stored = "goalCount" + key;
    // A negative stored value is lifted to 0 first: -3 becomes 1, and 4 becomes 5.
    BrixPlayerPrefs::SaveInt(std::max(BrixPlayerPrefs::LoadInt(stored), 0) + 1, stored);
    Check();
}

int32_t GoalTracker::Counted(const std::string& key) {
    return BrixPlayerPrefs::LoadInt("goalCount" + key);
}

void GoalTracker::Update() {
    // Unscaled time keeps the checks going while the game's time scale is 0.
    sinceCheck_ += platform::Time::unscaledDeltaTime();
    if (sinceCheck_ < checkSeconds) return;
    // Starts again from zero and drops the overshoot, so checks are at least checkSeconds apart
    // rather than on a fixed beat.
    sinceCheck_ = 0;
    Check();
}

void GoalsListUI::Refresh() {
    if (!goals || !rowTemplate || !content) return;
    const auto& list = goals->goals;
    // Rows are kept between refreshes and only the shortfall is cloned: with 4 rows and 6 goals,
    // two are added.
    while (rows_.size() < list.size()) {
        platform::SceneObject* clone =
            platform::Engine::Get().Instantiate(*rowTemplate->sceneObject(), content->sceneObject());
        // Leaving here keeps the loop below from indexing rows that were never made.
        if (!clone) return;
        clone->SetActive(true);
        // An entry is added even when the clone has no GoalRowUI; otherwise the loop would not
        // end. Such a row is skipped when filling.
        rows_.emplace_back(clone->GetComponent<GoalRowUI>());
    }
    for (size_t i = 0; i < list.size(); ++i) {
        GoalRowUI* row = rows_[i].get();
        if (!row) continue;
        const Goal& goal = list[i];
        if (auto* rect = row->GetComponent<platform::ui::RectTransform>())
            rect->anchoredPosition({0, -rowHeight * float(i)});
        if (row->text) row->text->text(goal.text);
        if (row->progress)
            row->progress->text(
                platform::Log::Format(progressFormat, goals->Progress(goal), goal.target));
        if (row->reward)
            row->reward->text(goal.gems > 0 ? platform::Log::Format(gemsFormat, goal.gems)
                                            : platform::Log::Format(coinsFormat, goal.coins));
        if (row->done) row->done->SetActive(GoalsSO::Done(goal));
    }
}

// A new GoalKind needs its name in this list as well as a case in GoalsSO::Progress.
void RegisterGoals(platform::TypeRegistry& registry) {
    platform::RegisterEnum<GoalKind>(registry, "Game::GoalKind",
                                     {{"RoundsWon", GoalKind::RoundsWon},
                                      {"ThreeStarsAll", GoalKind::ThreeStarsAll},
                                      {"HorsesOwned", GoalKind::HorsesOwned},
                                      {"Counter", GoalKind::Counter},
                                      {"ChampionshipWon", GoalKind::ChampionshipWon},
                                      {"HorseLevel", GoalKind::HorseLevel}});
    platform::RegisterRecord<Goal>(registry, "Game::Goal")
        .Field("id", &Goal::id)
        .Field("text", &Goal::text)
        .Field("kind", &Goal::kind)
        .Field("target", &Goal::target)
        .Field("levels", &Goal::levels)
        .Field("counter", &Goal::counter)
        .Field("coins", &Goal::coins)
        .Field("gems", &Goal::gems)
        .Done();
    platform::RegisterType<GoalsSO>(registry, "Game::GoalsSO")
        .Base<platform::DataAsset>()
        .Field("goals", &GoalsSO::goals)
        .Field("championships", &GoalsSO::championships)
        .Done();
    platform::RegisterType<GoalToast>(registry, "Game::GoalToast")
        .Base<platform::Component>()
        .Field("label", &GoalToast::label)
        .Field("format", &GoalToast::format)
        .Done();
    // Only the settings and the two operations are registered; the elapsed time and the toast
    // clone are running state and stay out.
    platform::RegisterType<GoalTracker>(registry, "Game::GoalTracker")
        .Base<platform::Component>()
        .Field("goals", &GoalTracker::goals)
        .Field("toastTemplate", &GoalTracker::toastTemplate)
        .Field("checkSeconds", &GoalTracker::checkSeconds)
        .Operation("Check", &GoalTracker::Check)
        .Operation("Count", &GoalTracker::Count)
        .Done();
    platform::RegisterType<GoalRowUI>(registry, "Game::GoalRowUI")
        .Base<platform::Component>()
        .Field("text", &GoalRowUI::text)
        .Field("progress", &GoalRowUI::progress)
        .Field("reward", &GoalRowUI::reward)
        .Field("done", &GoalRowUI::done)
        .Done();
    platform::RegisterType<GoalsListUI>(registry, "Game::GoalsListUI")
        .Base<platform::Component>()
        .Field("goals", &GoalsListUI::goals)
        .Field("rowTemplate", &GoalsListUI::rowTemplate)
        .Field("content", &GoalsListUI::content)
        .Field("rowHeight", &GoalsListUI::rowHeight)
        .Field("progressFormat", &GoalsListUI::progressFormat)
        .Field("coinsFormat", &GoalsListUI::coinsFormat)
        .Field("gemsFormat", &GoalsListUI::gemsFormat)
        .Operation("Refresh", &GoalsListUI::Refresh)
        .Done();
}

}  // namespace Game
