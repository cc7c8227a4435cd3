/*
 * Works out how many coins the shown horse still costs and reflects that in a button and a label.
 * Missing computes the amount from the current wallet and record, and Refresh compares it with
 * `shown_` and returns early when nothing changed.
 */
#include "horse/PriceShortfall.h"

#include "horse/GameManager.h"
#include "horse/Horse.h"
#include "platform/core/TypeRegistry.h"
#include "platform/scene/SceneObject.h"

namespace Game {

void RegisterPriceShortfall(platform::TypeRegistry& registry) {
    platform::RegisterType<PriceShortfall>(registry, "Game::PriceShortfall")
        .Base<platform::Component>()
        .Field("label", &PriceShortfall::label)
        .Field("button", &PriceShortfall::button)
        .Field("format", &PriceShortfall::format)
        .Field("formatOne", &PriceShortfall::formatOne)
        .Operation("Refresh", &PriceShortfall::Refresh)
        .Done();
}

int32_t PriceShortfall::Missing() const {
    GameManager* manager = GameManager::Instance();
    Horse* roster = manager ? manager->horse.get() : nullptr;
    HorseDataSO* record = roster ? roster->horseData.get() : nullptr;
    if (!record || record->isUnlocked) return 0;
    // Subtracted in 64 bits so the difference itself cannot overflow. A price of 500 with 380
    // coins gives 120, and with 600 coins gives -100, returned as 0.
    const int64_t missing = int64_t(record->price) - int64_t(manager->currentCoins());
    return missing > 0 ? int32_t(missing) : 0;
}

void PriceShortfall::OnActivate() {
    // Forgets the last amount, so the refresh below gets past its equality check even if the
    // amount is the same as before.
    shown_ = -1;
    Refresh();
}

void PriceShortfall::Refresh() {
    const int32_t missing = Missing();
    if (missing == shown_) return;
    shown_ = missing;
    if (platform::ui::Button* b = button.get()) b->interactable(missing == 0);
    platform::ui::Text* text = label.get();
    if (!text) return;
    if (missing > 0) {
        const std::string key = "{missing}", number = std::to_string(missing);
        std::string line = missing == 1 ? formatOne : format;
        for (size_t at = line.find(key); at != std::string::npos; at = line.find(key, at)) {
            line.replace(at, key.size(), number);
            // Continues after the inserted digits, so every "{missing}" in the line is replaced
            // and the new text is not searched again.
            at += number.size();
        }
        text->text(line);
    }
    if (platform::SceneObject* o = text->sceneObject()) o->SetActive(missing > 0);
}

}  // namespace Game
