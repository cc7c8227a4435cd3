// Component, asset and record types registered for the content tests.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/content/DataAsset.h"
#include "platform/core/BindableEvent.h"
#include "platform/scene/Engine.h"

namespace ContentTest {

// Every wired or direct call appends "<who>.<Operation>(<argument>)" here.
std::vector<std::string>& Calls();
// Test components count their constructions, to show that a bad file creates nothing.
extern int constructed;

// The numbers have a gap, Calm being 0 and Wild 3, so an enumerator's position in this list is not
// its value.
enum class Mood : int32_t { Calm = 0, Wild = 3 };

struct Stat {
    std::string key;
    int32_t defaultValue = 0;
};

// A default-built Step has delay 1 and mood Calm, and content that leaves those out keeps them:
// {"text": "x"} still reads steps[0].delay as 1.
struct Step {
    std::string text;
    float delay = 1.0f;
    Mood mood = Mood::Calm;
    std::vector<int32_t> values;
};

class HorseSO : public platform::DataAsset {
  public:
    int32_t price = 0;
    std::vector<Stat> stats;
    // Lets one asset point at another, so a member path can cross two of them: horse.rival.price
    // goes from Thunder to Storm and reads 7.
    platform::Ref<HorseSO> rival;
    platform::Ref<platform::SceneObject> look;
    void Neigh() { Calls().push_back(name() + ".Neigh()"); }
};

class Receiver : public platform::Component {
  public:
    // The count only goes up here; destroying a component takes nothing off it.
    Receiver() { ++constructed; }
    std::string Who() const;
    void Ping() { Calls().push_back(Who() + ".Ping()"); }
    // Logs "Take", not its own name, and so does TakeString. The quotes that one adds keep the two
    // apart: Take(1) against Take("1").
    void TakeInt(int32_t v) { Calls().push_back(Who() + ".Take(" + std::to_string(v) + ")"); }
    void TakeString(std::string v) { Calls().push_back(Who() + ".Take(\"" + v + "\")"); }
    void SetScale(float v);
    void SetMood(Mood m);
    // Null is a legal argument and is logged as the word null, without being dereferenced.
    void SetTarget(platform::SceneObject* o) {
        Calls().push_back(Who() + ".SetTarget(" + (o ? o->path() : "null") + ")");
    }
    void SetHorse(HorseSO* h) {
        Calls().push_back(Who() + ".SetHorse(" + (h ? h->name() : "null") + ")");
    }
    // There is no object to ask for Who(), so the entry starts with the class name instead.
    static void Announce() { Calls().push_back("Receiver::Announce()"); }
};

class Stats : public platform::Component {
  public:
    Stats() { ++constructed; }
    int32_t coins = 0;
    float speed = 0;
    bool shown = false;
    std::string label;
    Mood mood = Mood::Calm;
    platform::Vector2 size{0, 0};
    platform::Vector3 offset{0, 0, 0};
    platform::Color tint;
    platform::Quaternion turn{1, 0, 0, 0};
    std::array<int32_t, 3> slots{};
    platform::Vector2Int cell{0, 0};
    std::vector<Step> steps;
    std::vector<std::string> names;
    platform::Ref<HorseSO> horse;
    platform::Ref<platform::SceneObject> target;
    platform::Ref<Receiver> receiver;
    platform::Ref<platform::SceneObject> templ;
    platform::Ref<platform::Object> anything;

    // Worked out from coins on each call, so 21 coins give 42. Nothing is stored, which is why a
    // write to Total has no field to land in.
    int32_t Total() const { return coins * 2; }
    // Adds before it logs, and logs the object's path rather than its name: "/A.AddCoins(3)".
    void AddCoins(int32_t n) {
        coins += n;
        Calls().push_back(sceneObject()->path() + ".AddCoins(" + std::to_string(n) + ")");
    }
};

class Button : public platform::Component {
  public:
    Button() { ++constructed; }
    platform::BindableEvent<> onClick;
    platform::BindableEvent<int32_t> onValue;
    platform::BindableEvent<std::string> onText;
    platform::BindableEvent<Step> onStep;
};

}  // namespace ContentTest
