/*
 * Two components end the game: ExitGame when its operation is called, Quit by checking the back
 * key every frame. Both can reach Application::Quit, but only ExitGame requests an interstitial on
 * the way.
 */
#include "utils/ExitGame.h"

#include "ads/VantrelAds.h"
#include "platform/app/Application.h"
#include "platform/core/TypeRegistry.h"
#include "ui/BackPanel.h"

namespace ZAROZURIV::Utils::MiniComponents {

void ExitGame::Exit() {
    // The interstitial request comes first; quitting does not wait for it.
    VantrelAds::ShowAdmobInterstitial();
    platform::Application::Quit();
}

}  // namespace ZAROZURIV::Utils::MiniComponents

void Quit::Update() {
    if (!Game::BackPanel::BackKeyUnclaimed()) return;
    // A null here means there is no question to show, so the game ends directly.
    if (platform::SceneObject* question = confirm.get())
        question->SetActive(true);
    else
        platform::Application::Quit();
}

// Exit is registered as an operation so that events can call it; Quit acts from Update and needs
// only its field.
void RegisterExitGame(platform::TypeRegistry& registry) {
    using ZAROZURIV::Utils::MiniComponents::ExitGame;
    platform::RegisterType<ExitGame>(registry, "ZAROZURIV::Utils::MiniComponents::ExitGame")
        .Base<platform::Component>()
        .Operation("Exit", &ExitGame::Exit)
        .Done();
    platform::RegisterType<Quit>(registry, "Quit")
        .Base<platform::Component>()
        .Field("confirm", &Quit::confirm)
        .Done();
}
