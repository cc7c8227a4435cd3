/*
 * Chooses between two end cards by comparing the list's current index with its last one. The index
 * is read during the call, so Show must run before the list moves on.
 */
#include "levels/FinishCards.h"

#include "levels/LevelsData.h"
#include "levels/PrisonLevelManager.h"
#include "platform/core/TypeRegistry.h"
#include "platform/scene/Engine.h"

namespace Game {

bool FinishCards::PlayingLastLevel() {
    platform::Engine* engine = platform::Engine::Current();
    auto* manager = engine ? engine->FindFirst<PrisonLevelManager>() : nullptr;
    const auto* list = manager ? manager->levelsData.get() : nullptr;
    // Indices start at zero: in a list of 5, index 4 is the last round.
    return list && list->count() > 0 && list->CurrentLevelIndex() >= list->count() - 1;
}

void FinishCards::Show() {
    // A last round without a final card falls back to the round card.
    platform::SceneObject* card = PlayingLastLevel() && finalCard ? finalCard.get() : roundCard.get();
    if (card) card->SetActive(true);
}

void RegisterFinishCards(platform::TypeRegistry& registry) {
    platform::RegisterType<FinishCards>(registry, "Game::FinishCards")
        .Base<platform::Component>()
        .Field("roundCard", &FinishCards::roundCard)
        .Field("finalCard", &FinishCards::finalCard)
        .Operation("Show", &FinishCards::Show)
        .Done();
}

}  // namespace Game
