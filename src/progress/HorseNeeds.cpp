/*
 * Moves hunger, cleanliness and energy along with the calendar clock and pays the player for
 * tending to them. Update calls Tick at intervals; Tick runs each value of each unlocked horse
 * through AdvanceNeed, which also moves the value's time stamp, and stores both. MeetHunger and
 * MeetCleanliness call Tick first, then change the selected horse's value and pass the need as it
 * was before to PayCare. Values and stamps live in BrixPlayerPrefs under the record's name, except
 * energy, which the record holds itself.
 */
#include "progress/HorseNeeds.h"

#include <algorithm>
#include <charconv>

#include "foundation/BrixPlayerPrefs.h"
#include "horse/GameManager.h"
#include "horse/GameUtils.h"
#include "horse/Horse.h"
#include "horse/HorseDataSO.h"
#include "horse/StatsUIManager.h"
#include "platform/core/TypeRegistry.h"
#include "platform/scene/Engine.h"
#include "platform/time/Time.h"
#include "platform/time/WallClock.h"
#include "progress/Rewards.h"

namespace Game {

using ZAROZURIV::DataManagement::BrixPlayerPrefs;

namespace {

// The fallback serves a horse with nothing stored yet: Tick's readers pass 0 for hunger and 100
// for cleanliness, so a new horse starts fed and clean.
int32_t LoadNeed(const HorseDataSO& record, const char* what, int32_t fallback) {
    const std::string key = record.name() + what;
    return BrixPlayerPrefs::HasInt(key) ? BrixPlayerPrefs::LoadInt(key) : fallback;
}

// A stamp that does not read as a number counts as unset: it starts again now.
int64_t LoadStamp(const HorseDataSO& record, const char* what) {
    const std::string text = BrixPlayerPrefs::LoadString(record.name() + what);
    int64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up: "12x" parses as 12 but stops early, so it gives 0, as do an
    // empty text and a zero or negative number.
    return error == std::errc() && end == text.data() + text.size() && value > 0 ? value : 0;
}

void SaveStamp(const HorseDataSO& record, const char* what, int64_t stamp) {
    BrixPlayerPrefs::SaveString(std::to_string(stamp), record.name() + what);
}

HorseDataSO* Selected() {
    GameManager* manager = platform::Engine::Get().FindFirst<GameManager>();
    return manager ? manager->selectedHorseData() : nullptr;
}

}  // namespace

int32_t Hunger(const HorseDataSO& record) {
    // Clamped on reading as well as on writing, so a stored number outside 0..100 cannot reach the
    // callers.
    return std::clamp(LoadNeed(record, "hunger", 0), 0, 100);
}
void Hunger(const HorseDataSO& record, int32_t value) {
    BrixPlayerPrefs::SaveInt(std::clamp(value, 0, 100), record.name() + "hunger");
}
int32_t Cleanliness(const HorseDataSO& record) {
    return std::clamp(LoadNeed(record, "cleanliness", 100), 0, 100);
}
void Cleanliness(const HorseDataSO& record, int32_t value) {
    BrixPlayerPrefs::SaveInt(std::clamp(value, 0, 100), record.name() + "cleanliness");
}

// Example: value 40 going up to 100, 60 seconds per point, stamp 1000, now 1150. The 150 seconds
// give 2 points, so it returns 42 and the stamp becomes 1120; the 30 seconds left over count
// towards the next point.
int32_t AdvanceNeed(int32_t value, NeedDirection direction, int32_t target, int64_t& stamp,
                    int64_t now, int64_t secondsPerPoint, int64_t cap) {
    // Also keeps a zero or negative rate from the table away from the division below; such a value
    // stands still.
    if (stamp <= 0 || secondsPerPoint <= 0) {
        stamp = now;
        return value;
    }
    if (now < stamp) return value;  // the clock was set back
    const bool up = direction == NeedDirection::Up;
    // Widened to 64 bits before subtracting. Energy 90 with a refill limit of 80 gives a distance
    // of -10 and stays 90.
    const int64_t distance = up ? int64_t(target) - value : int64_t(value) - target;
    if (distance <= 0) {  // at (or past) the target: nothing builds up meanwhile
        // Moved on a point's time at once, so a full value is not written every look.
        if (now - stamp >= secondsPerPoint) stamp = now;
        return value;
    }
    // Moving the stamp itself drops the time beyond the cap for good; otherwise the next look
    // would count it again. A negative cap acts as 0.
    if (now - stamp > cap) stamp = now - std::max<int64_t>(cap, 0);
    const int64_t points = (now - stamp) / secondsPerPoint;
    // Compared before narrowing to 32 bits, so a long absence ends exactly at the target and the
    // casts below only see counts short of it.
    if (points >= distance) {
        stamp = now;
        return target;
    }
    // Adds only the time of whole points. Setting the stamp to now would lose the remainder at
    // each look, and with looks more frequent than points the value would never move.
    stamp += points * secondsPerPoint;
    return up ? value + int32_t(points) : value - int32_t(points);
}

void HorseNeeds::Tick() {
    if (!economy) return;
    GameManager* manager = platform::Engine::Get().FindFirst<GameManager>();
    Horse* roster = manager ? manager->horse.get() : nullptr;
    if (!roster) return;
    const int64_t now = platform::WallClock::Now();
    const int64_t cap = economy->awaySecondsCap;
    bool energyChanged = false;
    for (const auto& ref : roster->horses) {
        HorseDataSO* record = ref.get();
        // A locked horse is passed over and gets no stamp here; the first look after unlocking
        // finds it unset and starts counting from then.
        if (!record || !record->isUnlocked) continue;
        int64_t stamp = LoadStamp(*record, "hungerSince");
        const int64_t hungerWas = stamp;
        Hunger(*record, AdvanceNeed(Hunger(*record), NeedDirection::Up, 100, stamp, now,
                                    economy->hungerSecondsPerPoint, cap));
        if (stamp != hungerWas) SaveStamp(*record, "hungerSince", stamp);

        stamp = LoadStamp(*record, "cleanlinessSince");
        const int64_t cleanWas = stamp;
        Cleanliness(*record, AdvanceNeed(Cleanliness(*record), NeedDirection::Down, 0, stamp, now,
                                         economy->cleanlinessSecondsPerPoint, cap));
        if (stamp != cleanWas) SaveStamp(*record, "cleanlinessSince", stamp);

        stamp = LoadStamp(*record, "energySince");
        const int64_t energyWas = stamp;
        const int32_t energy = record->energy();
        // The same call with a different target: energy refills only up to the table's limit,
        // while hunger runs to 100 and cleanliness to 0.
        const int32_t refilled = AdvanceNeed(energy, NeedDirection::Up, economy->energyRefillLimit, stamp, now,
                                             economy->energySecondsPerPoint, cap);
        if (refilled != energy) {
            record->energy(refilled);
            // Only the selected horse's energy calls for a redraw of the bar, done once after the
            // loop.
            energyChanged = energyChanged || record == manager->selectedHorseData();
        }
        if (stamp != energyWas) SaveStamp(*record, "energySince", stamp);
    }
    if (energyChanged)
        if (auto* stats = platform::Engine::Get().FindFirst<StatsUIManager>()) stats->UpdateUI();
}

void HorseNeeds::Update() {
    // Unscaled time keeps the looks coming when game time is slowed or stopped. Resetting to 0
    // loses nothing, since Tick measures by the stamps and not by this counter.
    sinceCheck_ += platform::Time::unscaledDeltaTime();
    if (sinceCheck_ < checkSeconds) return;
    sinceCheck_ = 0;
    Tick();
}

bool HorseNeeds::PayCare(int32_t need) {
    HorseDataSO* record = Selected();
    // `need` is the value from before the care. With needPaysFrom at 30, a need of 30 pays and 29
    // does not.
    if (!economy || !record || need < economy->needPaysFrom) return false;
    record->love(SaturatingAdd(record->love(), economy->careLove));
    if (auto* stats = platform::Engine::Get().FindFirst<StatsUIManager>()) stats->PlayLoveAnimation();
    // Comes after the love is set, as PayWallet ends by updating the bar.
    PayWallet(economy->careCoins, 0);
    return true;
}

void HorseNeeds::MeetHunger(int32_t points) {
    // Brings the hunger up to date first; otherwise the time already passed would be added after
    // the meal and the payment judged on an old value.
    Tick();
    HorseDataSO* record = Selected();
    if (!record) return;
    const int32_t need = Hunger(*record);
    // Negative points count as 0, and the setter stops at 0: hunger 35 less 50 points is stored as
    // 0, while PayCare still sees 35.
    Hunger(*record, need - std::max(points, 0));
    PayCare(need);
}

void HorseNeeds::MeetCleanliness(int32_t points) {
    Tick();
    HorseDataSO* record = Selected();
    if (!record) return;
    // Cleanliness runs the other way, so it is turned round to share PayCare's threshold:
    // cleanliness 30 is a need of 70.
    const int32_t need = 100 - Cleanliness(*record);
    Cleanliness(*record, Cleanliness(*record) + std::max(points, 0));
    PayCare(need);
}

namespace {
using N = HorseNeeds;
}  // namespace

void RegisterHorseNeeds(platform::TypeRegistry& registry) {
    // The operations give Tick and the two care methods names in the registry, for outcomes wired
    // up in scenes.
    platform::RegisterType<N>(registry, "Game::HorseNeeds")
        .Base<platform::Component>()
        .Field("economy", &N::economy)
        .Field("checkSeconds", &N::checkSeconds)
        .Operation("Tick", &N::Tick)
        .Operation("MeetHunger", &N::MeetHunger)
        .Operation("MeetCleanliness", &N::MeetCleanliness)
        .Done();
}

}  // namespace Game
