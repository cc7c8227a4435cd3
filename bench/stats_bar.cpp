// The statistics bar: a full refresh (seven values read from the preference
// store, two queries each, and written into labels) and a grant (a stored
// write, the reward animation shown, then a full refresh), on the file store
// the game uses, so the figures include SQLite.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "RegisteredTypes.h"
#include "horse/GameManager.h"
#include "horse/GameUtils.h"
#include "horse/Horse.h"
#include "horse/HorseDataSO.h"
#include "horse/StatsUIManager.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Text.h"

namespace {

namespace fs = std::filesystem;
using namespace Game;

struct Menu {
    fs::path folder =
        fs::temp_directory_path() / ("horse-bench-stats-" + std::to_string(::getpid()));
    std::unique_ptr<platform::PreferenceStore> previous;
    std::unique_ptr<platform::Engine> engine;
    StatsUIManager* stats = nullptr;
    GameUtils* utils = nullptr;

    Menu() {
        fs::remove_all(folder);
        fs::create_directories(folder);
        std::string error;
        previous = platform::PreferenceStore::SetCurrent(
            platform::PreferenceStore::Open((folder / "preferences.sqlite").string(), error));
        engine = std::make_unique<platform::Engine>();
        auto record = std::make_unique<HorseDataSO>();
        record->name("Thunder");
        record->setKeys();
        record->isUnlocked = true;
        HorseDataSO* thunder = engine->assets().Add("horses/Thunder", std::move(record));

        // Activated at once, as a loaded scene is, so every search finds its service.
        platform::SceneObject* root = engine->CreateObject("Menu");
        root->SetActive(false);
        platform::SceneObject* managers = engine->CreateObject("Managers", root);
        auto* manager = managers->AddComponent<GameManager>();
        utils = managers->AddComponent<GameUtils>();
        auto* horse = managers->AddComponent<Horse>();
        horse->horses.emplace_back(thunder);
        manager->horse = horse;
        platform::SceneObject* bar = engine->CreateObject("Stats", root);
        stats = bar->AddComponent<StatsUIManager>();
        for (auto* item : {&stats->coins, &stats->gems, &stats->health, &stats->love,
                           &stats->energy, &stats->level, &stats->xp}) {
            platform::SceneObject* o = engine->CreateObject("Item", bar);
            auto* ui = o->AddComponent<StatItemUI>();
            ui->statText = o->AddComponent<platform::ui::Text>();
            *item = ui;
        }
        platform::SceneObject* reward = engine->CreateObject("CoinReward", bar);
        reward->SetActive(false);
        stats->coinAnim = reward->AddComponent<UIFollowAnimation>();
        root->SetActive(true);
    }
    ~Menu() {
        engine.reset();
        platform::PreferenceStore::SetCurrent(std::move(previous));
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
};

void BM_StatsBarFullRefresh(benchmark::State& state) {
    Menu menu;
    for (auto _ : state) menu.stats->UpdateUI();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_StatsBarFullRefresh);

void BM_CoinGrant(benchmark::State& state) {
    Menu menu;
    int32_t sign = 1;
    for (auto _ : state) {
        menu.utils->AddCoins(sign);  // +1, -1: the balance stays put
        sign = -sign;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CoinGrant);

}  // namespace
