/*
 * Compares a horse's stored level with the one the economy table gives for its XP, and pays for
 * each level in between. Raise does the work and is reached from OnStart for the selected horse,
 * from AfterXPGrant, or through the LevelRaiser interface. It gathers the totals in lastRise_,
 * which ShowCard then hands to a card cloned once and kept in card_.
 */
#include "progress/HorseLevels.h"

#include "horse/GameManager.h"
#include "horse/GameUtils.h"
#include "horse/HorseDataSO.h"
#include "horse/StatsUIManager.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"
#include "platform/scene/Engine.h"
#include "progress/Rewards.h"

namespace Game {

// With no engine or no HorseLevels nothing is lost: the XP stays on the record, and a later Raise
// compares it with the level afresh.
void HorseLevels::AfterXPGrant(HorseDataSO& record) {
    platform::Engine* engine = platform::Engine::Current();
    if (!engine) return;
    if (HorseLevels* levels = engine->FindFirst<HorseLevels>()) levels->Raise(record);
}

bool HorseLevels::Raise(HorseDataSO& record) {
    if (!economy) return false;
    const int32_t from = record.level();
    const int32_t to = economy->LevelForXP(record.xp());
    // Levels only go up: XP worth less than the stored level changes nothing, and lastRise_ keeps
    // the previous rise.
    if (to <= from) return false;

    lastRise_ = LevelRise{from, to, 0, 0, false};
    platform::ui::Sprite icon;
    // A rise from 2 to 4 pays steps 3 and 4, never step 2 again.
    for (int32_t level = from + 1; level <= to; ++level) {
        record.level(level);  // before its reward: a stored level has been paid
        const LevelStep* step = economy->Level(level);
        // A level without a step in the table still counts as reached; it just pays nothing.
        if (!step) continue;
        PayWallet(step->coins, step->gems);
        lastRise_.coins = SaturatingAdd(lastRise_.coins, step->coins);
        lastRise_.gems = SaturatingAdd(lastRise_.gems, step->gems);
        // Unlock stands first so that it runs for each step; the other way round, one unlocked
        // item would short-circuit the later ones.
        lastRise_.item = Unlock(*step, icon) || lastRise_.item;
    }
    if (auto* stats = platform::Engine::Get().FindFirst<StatsUIManager>()) stats->UpdateUI();  // the level
    // A first rise from 0 to 1 is paid without a card.
    if (to > 1) ShowCard(record, lastRise_.item ? &icon : nullptr);
    return true;
}

bool HorseLevels::Unlock(const LevelStep& step, platform::ui::Sprite& icon) {
    // Two separate calls, because joining them with || would skip the colour whenever the model
    // unlocked.
    const bool model = UnlockItem(tackModels.get(), step.tackModel, icon);
    const bool colour = UnlockItem(tackColours.get(), step.tackColour, icon);
    return model || colour;
}

void HorseLevels::ShowCard(const HorseDataSO& record, const platform::ui::Sprite* icon) {
    if (!card_ && cardTemplate)
        if (platform::SceneObject* clone =
                platform::Engine::Get().Instantiate(*cardTemplate->sceneObject())) {
            clone->name(cardTemplate->sceneObject()->name());  // one card a scene: its own name
            card_ = clone->GetComponent<LevelUpCard>();
        }
    if (card_) card_->Show(record.horseName, lastRise_, icon);
}

void HorseLevels::OnStart() {
    GameManager* manager = platform::Engine::Get().FindFirst<GameManager>();
    if (HorseDataSO* record = manager ? manager->selectedHorseData() : nullptr) Raise(*record);
}

namespace {
using L = HorseLevels;
}  // namespace

void RegisterHorseLevels(platform::TypeRegistry& registry) {
    // lastRise_ and card_ are left out: they are filled in at run time.
    platform::RegisterType<L>(registry, "Game::HorseLevels")
        .Base<platform::Component>()
        .Field("economy", &L::economy)
        .Field("tackModels", &L::tackModels)
        .Field("tackColours", &L::tackColours)
        .Field("cardTemplate", &L::cardTemplate)
        .Done();
}

}  // namespace Game
