#include "horse/OwnedHorse.h"

#include <algorithm>

#include "foundation/BrixPlayerPrefs.h"
#include "platform/core/TypeRegistry.h"
#include "platform/scene/SceneObject.h"

namespace Game {

void RegisterOwnedHorse(platform::TypeRegistry& registry) {
    platform::RegisterType<OwnedHorse>(registry, "Game::OwnedHorse")
        .Base<platform::Component>()
        .Field("roster", &OwnedHorse::roster)
        .Field("rank", &OwnedHorse::rank)
        .Field("skinMaterialChanger", &OwnedHorse::skinMaterialChanger)
        .Field("hairMaterialChanger", &OwnedHorse::hairMaterialChanger)
        .Field("nameText", &OwnedHorse::nameText)
        .Field("format", &OwnedHorse::format)
        .Field("controls", &OwnedHorse::controls)
        .Operation("Refresh", &OwnedHorse::Refresh)
        .Done();
}

HorseDataSO* OwnedHorse::Record() const {
    Horse* h = roster.get();
    if (!h || rank < 0) return nullptr;
    // The saved selection, read anew: the roster's own horse may be disabled
    // (a stand-in model) or not yet activated.
    if (h->horses.empty()) return nullptr;
    // The empty list was ruled out above, so `last` is at least 0 and the clamp range is valid. A
    // saved 7 in a roster of 4 gives index 3.
    const int32_t last = int32_t(h->horses.size()) - 1;
    const int32_t index =
        std::clamp(ZAROZURIV::DataManagement::BrixPlayerPrefs::LoadInt("selectedHorse"), 0, last);
    HorseDataSO* selected = h->horses[size_t(index)].get();
    // Rank 0 returns the selection without looking at its unlock flag, and gives null if that
    // roster entry is empty.
    if (rank == 0) return selected;
    int32_t seen = 0;
    for (auto& r : h->horses) {
        if (!r || r.get() == selected) continue;
        // The stored flag is the truth; the authored one stands until a flag is stored.
        r->LoadHorseData();
        // Only unlocked horses advance the count. With 0, 2 and 3 owned and 2 selected, rank 1
        // gives horse 0, rank 2 gives horse 3 and rank 3 finds nothing.
        if (r->isUnlocked && ++seen == rank) return r.get();
    }
    return nullptr;
}

void OwnedHorse::Refresh() {
    HorseDataSO* record = Record();
    const bool shown = record != nullptr;
    // Controls are switched both on and off here, while the horse's own object is only ever
    // switched off.
    for (auto& c : controls)
        if (c) c->SetActive(shown);
    if (!shown) {
        sceneObject()->SetActive(false);
        return;
    }
    if (skinMaterialChanger) {
        skinMaterialChanger->ChangeModel(record->model);
        skinMaterialChanger->ChangeMaterial(record->skin.get());
    }
    if (hairMaterialChanger) hairMaterialChanger->ChangeMaterial(record->hair.get());
    if (nameText) {
        std::string text = format;
        const auto at = text.find("{name}");
        // Replaces the first "{name}" only, 6 being its length. A format without it is shown
        // unchanged.
        if (at != std::string::npos) text.replace(at, 6, record->horseName);
        nameText->text(text);
    }
}

}  // namespace Game
