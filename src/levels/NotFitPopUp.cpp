/*
 * Tells the player which stat keeps the selected horse out of a level and leads to the scene that
 * restores it. Show finds the component on the pop-up and ShowFor remembers the level; from then
 * on LateUpdate runs Refresh, which works out the shortfall anew and compares the resulting line
 * with shown_ before it touches a widget. GoToCare does not rely on what is displayed but asks
 * Current again.
 */
#include "levels/NotFitPopUp.h"

#include "horse/GameManager.h"
#include "horse/HorseDataSO.h"
#include "levels/EntryCosts.h"
#include "platform/core/TypeRegistry.h"
#include "platform/scene/SceneObject.h"
#include "scenes/StuntSceneManager.h"

using ZAROZURIV::LevelManagement::EntryCosts;
using ZAROZURIV::LevelManagement::LevelData;

namespace Game {

namespace {
// Replaces each occurrence of key, which must not be empty. The search goes on behind the inserted
// value, so a value that contains the key cannot loop forever.
std::string Replace(std::string line, const std::string& key, const std::string& value) {
    for (size_t at = line.find(key); at != std::string::npos; at = line.find(key, at)) {
        line.replace(at, key.size(), value);
        at += value.size();
    }
    return line;
}

void SetText(const platform::Ref<platform::ui::Text>& label, const std::string& text) {
    if (platform::ui::Text* t = label.get(); t && t->text() != text) t->text(text);
}

void SetActive(platform::SceneObject* o, bool active) {
    if (o && o->activeSelf() != active) o->SetActive(active);
}
}  // namespace

void NotFitPopUp::Show(platform::SceneObject* popUp, const LevelData* level) {
    if (!popUp) return;
    if (NotFitPopUp* p = popUp->GetComponent<NotFitPopUp>())
        p->ShowFor(level);
    else
        popUp->SetActive(true);
}

void NotFitPopUp::ShowFor(const LevelData* level) {
    // The cast is needed because the reference holds a non-const LevelData; this class only reads
    // the level.
    level_ = const_cast<LevelData*>(level);
    // Forgetting the last line makes the Refresh below set the widgets again, even if the new line
    // reads the same as at the last opening.
    shown_.clear();
    if (platform::SceneObject* o = sceneObject()) o->SetActive(true);
    Refresh();
}

// The first entry for a stat wins. The pointer leads into `ways`, so it must not be kept across a
// change of that list.
const RestoreWay* NotFitPopUp::WayFor(StatType stat) const {
    for (const RestoreWay& way : ways)
        if (way.stat == stat) return &way;
    return nullptr;
}

// Also empty without a game manager, a selected horse or a level; Refresh then shows readyText, as
// it does when nothing is short.
std::optional<ZAROZURIV::LevelManagement::Shortfall> NotFitPopUp::Current() const {
    GameManager* game = GameManager::Instance();
    const HorseDataSO* horse = game ? game->selectedHorseData() : nullptr;
    const LevelData* level = level_.get();
    if (!horse || !level) return std::nullopt;
    return EntryCosts::FirstShortfall(*level, *horse);
}

void NotFitPopUp::Refresh() {
    const auto shortfall = Current();
    const RestoreWay* way = shortfall ? WayFor(shortfall->stat) : nullptr;
    std::string line = readyText;
    if (shortfall) {
        // With the default format, Energy, 7 and 10, the steps give "Energy {have} of {need}",
        // "Energy 7 of {need}" and "Energy 7 of 10". A stat without an authored way leaves its
        // name blank.
        line = Replace(format, "{stat}", way ? way->name : "");
        line = Replace(line, "{have}", std::to_string(shortfall->have));
        line = Replace(line, "{need}", std::to_string(shortfall->need));
    }
    // Only what changed is touched: the pop-up follows the horse every frame.
    if (line == shown_) return;
    shown_ = line;
    SetText(shortLabel, line);
    SetText(adviceLabel, way ? way->advice : "");
    if (platform::ui::Image* image = icon.get(); image && way) image->sprite(way->icon);
    if (platform::ui::Button* care = careButton.get()) SetActive(care->sceneObject(), way != nullptr);
    SetText(careLabel, way ? way->careText : "");
    // Tests the stat and not the way, so the video is offered even if no way is authored for
    // energy.
    SetActive(energyVideo.get(), shortfall && shortfall->stat == StatType::Energy);
}

// Does nothing if the horse has become fit since the last refresh, if the stat has no way, or
// while a scene load runs. The scene manager's fields are filled in before ShowLoadingScreen is
// called.
void NotFitPopUp::GoToCare() {
    const auto shortfall = Current();
    const RestoreWay* way = shortfall ? WayFor(shortfall->stat) : nullptr;
    StuntSceneManager* scenes = StuntSceneManager::Instance();
    if (!way || !scenes || scenes->IsLoading()) return;
    scenes->isFakeLoading = false;
    scenes->loadSceneMode = platform::LoadSceneMode::Single;
    scenes->sceneToLoad = way->careScene;
    scenes->currentLoadingIndex = loadingIndex;
    scenes->ShowLoadingScreen(true);
}

void RegisterNotFitPopUp(platform::TypeRegistry& registry) {
    platform::RegisterRecord<RestoreWay>(registry, "Game::RestoreWay")
        .Field("stat", &RestoreWay::stat)
        .Field("name", &RestoreWay::name)
        .Field("advice", &RestoreWay::advice)
        .Field("careScene", &RestoreWay::careScene)
        .Field("careText", &RestoreWay::careText)
        .Field("icon", &RestoreWay::icon)
        .Done();
    platform::RegisterType<NotFitPopUp>(registry, "Game::NotFitPopUp")
        .Base<platform::Component>()
        .Field("format", &NotFitPopUp::format)
        .Field("readyText", &NotFitPopUp::readyText)
        .Field("ways", &NotFitPopUp::ways)
        .Field("shortLabel", &NotFitPopUp::shortLabel)
        .Field("adviceLabel", &NotFitPopUp::adviceLabel)
        .Field("icon", &NotFitPopUp::icon)
        .Field("careButton", &NotFitPopUp::careButton)
        .Field("careLabel", &NotFitPopUp::careLabel)
        .Field("energyVideo", &NotFitPopUp::energyVideo)
        .Field("loadingIndex", &NotFitPopUp::loadingIndex)
        .Operation("Refresh", &NotFitPopUp::Refresh)
        .Operation("GoToCare", &NotFitPopUp::GoToCare)
        .Done();
}

}  // namespace Game
