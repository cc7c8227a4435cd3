/*
 * Shows a horse's needs on its model and in a text label by reading the stored values again at
 * intervals. NeedsLook finds its record, compares it with the economy table's limits and switches
 * the mud, the icon and the head pose; NeedsLabel writes the numbers. Neither changes a need.
 */
#include "progress/NeedsLook.h"

#include "horse/Horse.h"
#include "horse/HorseDataSO.h"
#include "horse/OwnedHorse.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"
#include "platform/time/Time.h"
#include "progress/HorseNeeds.h"

namespace Game {

namespace {
// True once every `period` real seconds.
bool Due(float& since, float period) {
    // Each caller passes its own counter, so components keep separate rhythms, and unscaled time
    // keeps them going while game time is stopped.
    since += platform::Time::unscaledDeltaTime();
    if (since < period) return false;
    since = 0;
    return true;
}
}  // namespace

HorseDataSO* NeedsLook::Record() const {
    // An enabled Horse decides alone: if it has no data the result is null, and the companion is
    // not asked.
    if (auto* own = GetComponent<Horse>(); own && own->enabled()) return own->horseData.get();
    if (auto* companion = GetComponent<OwnedHorse>()) return companion->Record();
    return nullptr;
}

void NeedsLook::Refresh() {
    HorseDataSO* record = Record();
    // Without a record, ownership or a table both flags turn false, and the lines below take off
    // whatever was showing.
    const bool owned = record && record->isUnlocked && economy;
    // The limits differ at the edge: with dirtyBelow 40, cleanliness 40 is still clean; with
    // hungryFrom 60, hunger 60 is already hungry.
    dirty_ = owned && Cleanliness(*record) < economy->dirtyBelow;
    hungry_ = owned && Hunger(*record) >= economy->hungryFrom;
    if (dirt) dirt->SetActive(dirty_);
    if (hungryIcon) hungryIcon->SetActive(hungry_);
    // Written at each refresh, so 0 lifts the head again after a feed.
    if (gait) gait->headLow = hungry_ ? hungryHeadLow : 0;
}

void NeedsLook::Update() {
    if (Due(sinceCheck_, checkSeconds)) Refresh();
}

void NeedsLabel::Refresh() {
    if (!label) return;
    HorseDataSO* record = horse ? horse->horseData.get() : nullptr;
    const bool owned = record && record->isUnlocked;
    label->sceneObject()->SetActive(owned);
    // Hunger is turned round to read as fed: a stored hunger of 30 shows as 70%.
    if (owned)
        label->text(platform::Log::Format(format, 100 - Hunger(*record), Cleanliness(*record)));
}

void NeedsLabel::Update() {
    if (Due(sinceCheck_, checkSeconds)) Refresh();
}

void RegisterNeedsLook(platform::TypeRegistry& registry) {
    platform::RegisterType<NeedsLook>(registry, "Game::NeedsLook")
        .Base<platform::Component>()
        .Field("economy", &NeedsLook::economy)
        .Field("dirt", &NeedsLook::dirt)
        .Field("hungryIcon", &NeedsLook::hungryIcon)
        .Field("gait", &NeedsLook::gait)
        .Field("hungryHeadLow", &NeedsLook::hungryHeadLow)
        .Field("checkSeconds", &NeedsLook::checkSeconds)
        .Property("dirty", &NeedsLook::dirty)
        .Property("hungry", &NeedsLook::hungry)
        .Done();
    // Refresh is registered as an operation here, so the label can also be updated by name between
    // its timed looks.
    platform::RegisterType<NeedsLabel>(registry, "Game::NeedsLabel")
        .Base<platform::Component>()
        .Field("horse", &NeedsLabel::horse)
        .Field("label", &NeedsLabel::label)
        .Field("format", &NeedsLabel::format)
        .Field("checkSeconds", &NeedsLabel::checkSeconds)
        .Operation("Refresh", &NeedsLabel::Refresh)
        .Done();
}

}  // namespace Game
