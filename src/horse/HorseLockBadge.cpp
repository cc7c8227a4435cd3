/*
 * Shows a price label while a horse is locked and hides it otherwise. LateUpdate polls the record
 * each frame, and Refresh compares lock state and price with what it last showed, so the label is
 * touched only on a change.
 */
#include "horse/HorseLockBadge.h"

#include "platform/core/TypeRegistry.h"
#include "platform/scene/SceneObject.h"

namespace Game {

void RegisterHorseLockBadge(platform::TypeRegistry& registry) {
    platform::RegisterType<HorseLockBadge>(registry, "Game::HorseLockBadge")
        .Base<platform::Component>()
        .Field("record", &HorseLockBadge::record)
        .Field("label", &HorseLockBadge::label)
        .Field("format", &HorseLockBadge::format)
        .Operation("Refresh", &HorseLockBadge::Refresh)
        .Done();
}

void HorseLockBadge::OnActivate() {
    // Forgets the last shown state, so the first Refresh with a label sets it whatever it
    // displayed before.
    known_ = false;
    Refresh();
}

void HorseLockBadge::LateUpdate() {
    Refresh();
}

void HorseLockBadge::Refresh() {
    platform::ui::Text* text = label.get();
    if (!text) return;
    HorseDataSO* r = record.get();
    // Without a record there is nothing to sell: no badge.
    const bool locked = r && !r->isUnlocked;
    const int32_t price = r ? r->price : 0;
    if (known_ && locked == shownLocked_ && price == shownPrice_) return;

    if (locked) {
        const std::string key = "{price}", number = std::to_string(price);
        std::string line = format;
        // Fills in every occurrence of the key and continues behind the inserted number. With a
        // price of 500, "{price} coins" becomes "500 coins".
        for (size_t at = line.find(key); at != std::string::npos; at = line.find(key, at)) {
            line.replace(at, key.size(), number);
            at += number.size();
        }
        text->text(line);
    }
    if (platform::SceneObject* o = text->sceneObject()) o->SetActive(locked);
    shownLocked_ = locked;
    shownPrice_ = price;
    known_ = true;
}

}  // namespace Game
