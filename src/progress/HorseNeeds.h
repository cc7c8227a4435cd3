// HorseNeeds: what an owned horse needs, growing with real time. Each owned
// horse gets hungry and dirty and gets its energy back by the calendar clock
// (WallClock), also while the game is closed: each value keeps the time
// stamp of its last whole point, and the time since counts up to the table's
// cap. A clock set back gives and takes nothing (the stamp stays where it
// was until the clock passes it again). Health and love never change here.
//
// It sits on the statistics bar (prefabs/ui/StatsBar.json), so every scene
// with a horse keeps the needs going; the care scenes wire their outcomes to
// MeetHunger / MeetCleanliness, which lower the need of the selected horse
// and, when the need was real, pay the table's care coins and love.
//
// Stored beside the record's five statistics, keyed by the record name:
// ints "<name>hunger" (0 fed .. 100) and "<name>cleanliness" (100 clean .. 0),
// strings "<name>hungerSince", "<name>cleanlinessSince", "<name>energySince"
// (seconds since 1970).
#pragma once

#include <cstdint>
#include <string>

#include "platform/scene/Component.h"
#include "progress/EconomySO.h"

namespace Game {

class HorseDataSO;

// ---- The stored needs of one record
int32_t Hunger(const HorseDataSO& record);
void Hunger(const HorseDataSO& record, int32_t value);  // kept within 0..100
int32_t Cleanliness(const HorseDataSO& record);
void Cleanliness(const HorseDataSO& record, int32_t value);

// One value moving a point per `secondsPerPoint` up or down to `target`
// since `stamp`, counting at most `cap` seconds; the stamp moves on by the
// whole points taken, or to `now` while the value is at its target (so time
// spent full is not banked beyond the point under way). An unset stamp (0) starts at `now`; a `now`
// before the stamp changes nothing. A value past its target (energy above
// the refill limit) stays.
enum class NeedDirection { Up, Down };
int32_t AdvanceNeed(int32_t value, NeedDirection direction, int32_t target, int64_t& stamp,
                    int64_t now, int64_t secondsPerPoint, int64_t cap);

class HorseNeeds : public platform::Component {
  public:
    platform::Ref<EconomySO> economy;
    float checkSeconds = 1;  // real seconds between two looks at the clock

    // Brings every owned horse up to the calendar clock now.
    void Tick();
    // The selected horse eats / is cleaned: the need falls by `points`, and
    // pays the care coins and love when it was at least needPaysFrom.
    void MeetHunger(int32_t points);
    void MeetCleanliness(int32_t points);

    void OnStart() override { Tick(); }
    void Update() override;

  private:
    // Pays for a need met; true when it paid.
    bool PayCare(int32_t need);
    float sinceCheck_ = 0;
};

}  // namespace Game
