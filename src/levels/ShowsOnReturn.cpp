/*
 * Carries a panel name across a scene change in a shared asset and opens that panel when the
 * component starts.
 */
#include "levels/ShowsOnReturn.h"

#include "platform/core/TypeRegistry.h"

namespace Game {

std::string ReturnToShowsSO::Take() {
    std::string out;
    // The swap empties the request as it is read, so a later visit to the menu does not open the
    // panel again.
    out.swap(panel);
    return out;
}

void ShowsOnReturn::OnStart() {
    if (!request) return;
    const std::string panel = request->Take();
    // Without a request the screen stays as it was authored.
    if (!panel.empty()) Open(panel);
}

void ShowsOnReturn::Open(const std::string& panel) {
    bool found = false;
    // Runs on after a match, so that the other panels are hidden.
    for (const auto& p : panels) {
        if (!p) continue;
        const bool match = p->name() == panel;
        p->SetActive(match);
        found = found || match;
    }
    if (cards) cards->SetActive(!found);
    if (screen) screen->SetActive(true);
}

void RegisterShowsOnReturn(platform::TypeRegistry& registry) {
    platform::RegisterType<ReturnToShowsSO>(registry, "Game::ReturnToShowsSO")
        .Base<platform::DataAsset>()
        .Field("panel", &ReturnToShowsSO::panel)
        .Operation("Request", &ReturnToShowsSO::Request)
        .Done();
    platform::RegisterType<ShowsOnReturn>(registry, "Game::ShowsOnReturn")
        .Base<platform::Component>()
        .Field("request", &ShowsOnReturn::request)
        .Field("screen", &ShowsOnReturn::screen)
        .Field("cards", &ShowsOnReturn::cards)
        .Field("panels", &ShowsOnReturn::panels)
        .Operation("Open", &ShowsOnReturn::Open)
        .Done();
}

}  // namespace Game
