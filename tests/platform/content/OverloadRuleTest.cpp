// One rule chooses among an operation's overloads for every caller: a content
// file's event call, a scenario's call step and a Value passed at run time
// reach the same overload for the same argument (an int also goes to a float
// or an enumeration, text to a string before an enumeration member).
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/app/Scenario.h"
#include "platform/content/ContentLoader.h"
#include "platform/content/Members.h"
#include "platform/core/BindableEvent.h"
#include "platform/core/TypeRegistry.h"
#include "platform/scene/Component.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"

using namespace platform;

namespace OverloadTest {

enum class Gait : int32_t { Walk = 0, Gallop = 2 };

std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

class Rider : public Component {
  public:
    BindableEvent<> onCue;

    void Set() { Calls().push_back("Set()"); }
    void SetInt(int32_t v) { Calls().push_back("Set(int " + std::to_string(v) + ")"); }
    void SetFloat(float v) { Calls().push_back(fmt::format("Set(float {:g})", v)); }
    void SetText(std::string v) { Calls().push_back("Set(string " + v + ")"); }
    void SetGait(Gait g) { Calls().push_back("Set(Gait " + EnumName(g) + ")"); }
    void Go(float v) { Calls().push_back(fmt::format("Go(float {:g})", v)); }
    void Pace(Gait g) { Calls().push_back("Pace(Gait " + EnumName(g) + ")"); }
};

const bool registered =
    RegisterEnum<Gait>(platform::TypeRegistry::Instance(), "OverloadTest::Gait",
                       {{"Walk", Gait::Walk}, {"Gallop", Gait::Gallop}}) &&
    RegisterType<Rider>(platform::TypeRegistry::Instance(), "OverloadTest::Rider")
        .Base<Component>()
        .Field("onCue", &Rider::onCue)
        .Operation("Set", &Rider::Set)
        .Operation("Set", &Rider::SetInt)
        .Operation("Set", &Rider::SetFloat)
        .Operation("Set", &Rider::SetText)
        .Operation("Set", &Rider::SetGait)
        .Operation("Go", &Rider::Go)
        .Operation("Pace", &Rider::Pace)
        .Done();

}  // namespace OverloadTest

namespace {

using OverloadTest::Calls;
using OverloadTest::Rider;

struct Case {
    const char* operation;
    const char* argument;  // JSON, or nullptr for none
    const char* call;      // what the chosen overload records; nullptr: refused
    // Content files name enumeration members: the overload is the same, but
    // the content loader then refuses the number it was given.
    bool contentNeedsAName = false;
};

const Case kCases[] = {
    {"Set", nullptr, "Set()"},
    {"Set", "3", "Set(int 3)"},
    {"Set", "2.5", "Set(float 2.5)"},
    {"Set", "\"Gallop\"", "Set(string Gallop)"},  // text is a string first
    {"Go", "3", "Go(float 3)"},
    {"Pace", "2", "Pace(Gait Gallop)", true},  // an int goes to an enumeration too
    {"Pace", "\"Gallop\"", "Pace(Gait Gallop)"},
    {"Pace", "\"Trot\"", nullptr},  // names no member
    {"Go", "true", nullptr},
    {"Pace", nullptr, nullptr},
};

// The call a content file's event wiring makes, or "refused: ..." with the loader's error.
std::string ContentCall(const Case& c) {
    Engine engine;
    auto& loader = ContentLoader::Install(engine, std::make_shared<MemorySource>());
    std::string call = std::string(R"({"target": "/R", "component": "OverloadTest::Rider", )") +
                       R"("operation": ")" + c.operation + "\"" +
                       (c.argument ? std::string(R"(, "argument": )") + c.argument : "") + "}";
    Scene scene{0, "T"};
    std::vector<ContentError> errors;
    if (!loader.BuildSceneFromText(
            R"({"objects": [{"name": "R", "components": [{"type": "OverloadTest::Rider",
                 "fields": {"onCue": [)" +
                call + "]}}]}]}",
            "scenes/T.json", scene, errors))
        return "refused: " + (errors.empty() ? std::string() : errors[0].message);
    Calls().clear();
    scene.Find("/R")->GetComponent<Rider>()->onCue.Invoke();
    return Calls().empty() ? "no call" : Calls()[0];
}

// The call a scenario's call step makes, or "refused: ..." with its check's error.
std::string ScenarioCall(const Case& c) {
    nlohmann::json body = {{"type", "OverloadTest::Rider"}, {"operation", c.operation}};
    if (c.argument) body["arg"] = nlohmann::json::parse(c.argument);
    std::vector<std::string> errors;
    auto scenario = Scenario::Parse(nlohmann::json::array({{{"call", body}}}).dump(), errors);
    if (!scenario) return "refused: " + (errors.empty() ? std::string() : errors[0]);
    Engine engine;
    Scene& scene = engine.scenes().EnsureActiveScene();
    scene.CreateRoot("R")->AddComponent<Rider>();
    engine.ActivateScene(scene);
    Calls().clear();
    const auto failures = scenario->Run(engine, {});
    if (!failures.empty()) return "failed: " + failures[0].reason;
    return Calls().empty() ? "no call" : Calls()[0];
}

TEST(OverloadRule, ContentScenariosAndTheRuntimeChooseTheSameOverload) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.operation) + " " + (c.argument ? c.argument : "(none)"));
        const std::string content = ContentCall(c), scenario = ScenarioCall(c);
        if (c.contentNeedsAName) {
            EXPECT_NE(content.find("expected a member name of OverloadTest::Gait"),
                      std::string::npos)
                << content;
            EXPECT_EQ(scenario, c.call);
        } else if (c.call) {
            EXPECT_EQ(content, c.call);
            EXPECT_EQ(scenario, c.call);
        } else {
            EXPECT_EQ(content.rfind("refused: ", 0), 0u) << content;
            EXPECT_EQ(scenario.rfind("refused: ", 0), 0u) << scenario;
        }
    }
}

TEST(OverloadRule, APassedValueTakesTheFirstOverloadItsKindAllows) {
    Engine engine;
    SceneObject* o = engine.scenes().EnsureActiveScene().CreateRoot("R");
    Rider* rider = o->AddComponent<Rider>();
    const std::pair<const char*, Value> calls[] = {
        {"Set", Value()},
        {"Set", Value(int32_t(3))},
        {"Go", Value(int32_t(3))},
        {"Pace", Value(int32_t(2))},
        {"Set", Value(std::string("Walk"))},
    };
    Calls().clear();
    for (auto& [op, value] : calls) EXPECT_TRUE(CallMember(*rider, op, value)) << op;
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Set()", "Set(int 3)", "Go(float 3)",
                                                 "Pace(Gait Gallop)", "Set(string Walk)"}));
    std::string error;
    EXPECT_FALSE(CallMember(*rider, "Pace", Value(std::string("Gallop")), &error));
    EXPECT_NE(error.find("takes no string argument"), std::string::npos) << error;
}

// The dotted path grammar the scenario checks and Members share.
TEST(OverloadRule, MemberPathsSplitIntoNamesAndIndices) {
    std::vector<MemberPathSegment> segs;
    std::string error;
    ASSERT_TRUE(ParseMemberPath("levels[2][0].score.Count", segs, error)) << error;
    ASSERT_EQ(segs.size(), 3u);
    EXPECT_EQ(segs[0].name, "levels");
    EXPECT_EQ(segs[0].indices, (std::vector<size_t>{2, 0}));
    EXPECT_EQ(segs[2].name, "Count");
    const std::pair<const char*, const char*> bad[] = {
        {"", "the path is empty"},      {"a..b", "has an empty name"},
        {"a.[1]", "has an empty name"}, {"a[x]", "bad index in 'a[x]'"},
        {"a[1", "bad index in 'a[1'"},  {"a[1]b", "bad index in 'a[1]b'"},
    };
    for (auto& [path, message] : bad) {
        segs.clear();
        error.clear();
        EXPECT_FALSE(ParseMemberPath(path, segs, error)) << path;
        EXPECT_NE(error.find(message), std::string::npos) << path << ": " << error;
    }
}

TEST(OverloadRule, ShortTypeNamesCountOnlyWhenTheyNameOneType) {
    bool ambiguous = true;
    EXPECT_EQ(TypeRegistry::FindByName("Rider", &ambiguous),
              TypeRegistry::Find("OverloadTest::Rider"));
    EXPECT_FALSE(ambiguous);
    EXPECT_EQ(TypeRegistry::FindByName("OverloadTest.Rider"),
              TypeRegistry::Find("OverloadTest::Rider"));
    EXPECT_EQ(TypeRegistry::FindByName("Nobody", &ambiguous), nullptr);
    EXPECT_FALSE(ambiguous);
    // The game's hub and the toolkit's service holder share their class name.
    EXPECT_EQ(TypeRegistry::FindByName("GameManager", &ambiguous), nullptr);
    EXPECT_TRUE(ambiguous);
}

}  // namespace
