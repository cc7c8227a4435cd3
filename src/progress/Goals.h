// Goals: a list of things to reach (content/assets/economy/Goals.json), each
// paying its reward once. GoalTracker sits on the statistics bar, so a goal
// is noticed in whatever scene it is reached: it looks at the goals once a
// second (and at once after Count), pays a goal as soon as its progress
// reaches its target, stores it as done and shows a toast
// (prefabs/ui/GoalToast.json, cloned on the scene's first). The trophy
// cabinet lists the goals with their progress (GoalsListUI).
//
// Stored: bool "goalDone<id>" once a goal has paid; int "goalCount<key>" for
// the counters scenes add to with Count (the Grooming scene counts "groom").
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "levels/LevelsData.h"
#include "platform/scene/Component.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Game {

enum class GoalKind : int32_t {
    RoundsWon = 0,       // rounds won across the championships
    ThreeStarsAll = 1,   // rounds of `levels` with three stars (target: all of them)
    HorsesOwned = 2,     // horses of the roster owned
    Counter = 3,         // the stored counter `counter`
    ChampionshipWon = 4, // `levels`' last round (its Grand Prix) won: 0 or 1
    HorseLevel = 5,      // the highest level of an owned horse
};

struct Goal {
    std::string id;  // part of its stored key: never renamed
    std::string text;
    GoalKind kind = GoalKind::RoundsWon;
    int32_t target = 1;
    platform::Ref<ZAROZURIV::LevelManagement::LevelsData> levels;
    std::string counter;
    int32_t coins = 0;
    int32_t gems = 0;
    bool operator==(const Goal&) const = default;
};

class GoalsSO : public platform::DataAsset {
  public:
    std::vector<Goal> goals;
    // Every championship, for the rounds won.
    std::vector<platform::Ref<ZAROZURIV::LevelManagement::LevelsData>> championships;

    // How far a goal has come now, 0..target.
    int32_t Progress(const Goal& goal) const;
    static bool Done(const Goal& goal);
};

// The toast that says a goal was reached.
class GoalToast : public platform::Component {
  public:
    platform::Ref<platform::ui::Text> label;
    std::string format = "Goal reached: {0}!";
    void Show(const Goal& goal);
};

class GoalTracker : public platform::Component {
  public:
    platform::Ref<GoalsSO> goals;
    platform::Ref<GoalToast> toastTemplate;
    float checkSeconds = 1;

    // Pays every goal reached and not paid yet; returns how many it paid.
    int32_t Check();
    // Adds one to a stored counter and looks at the goals.
    void Count(const std::string& key);
    static int32_t Counted(const std::string& key);

    GoalToast* toast() const { return toast_.get(); }

    void OnStart() override { Check(); }
    void Update() override;

  private:
    platform::Ref<GoalToast> toast_;
    float sinceCheck_ = 0;
};

// The goals screen's list: one row per goal, cloned from `rowTemplate` into
// `content` when shown, with its text, progress and reward, ticked when done.
class GoalRowUI : public platform::Component {
  public:
    platform::Ref<platform::ui::Text> text;
    platform::Ref<platform::ui::Text> progress;
    platform::Ref<platform::ui::Text> reward;
    platform::Ref<platform::SceneObject> done;
};

class GoalsListUI : public platform::Component {
  public:
    platform::Ref<GoalsSO> goals;
    platform::Ref<GoalRowUI> rowTemplate;
    platform::Ref<platform::ui::RectTransform> content;
    float rowHeight = 52;
    std::string progressFormat = "{0}/{1}";
    std::string coinsFormat = "+{0} coins";
    std::string gemsFormat = "+{0} gems";

    void Refresh();
    void OnActivate() override { Refresh(); }

    const std::vector<platform::Ref<GoalRowUI>>& rows() const { return rows_; }

  private:
    std::vector<platform::Ref<GoalRowUI>> rows_;
};

}  // namespace Game
