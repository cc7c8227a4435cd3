// Field values as content writes them, read back by name: every kind, the
// shapes each kind accepts, and the registry checks of the test's own types.
#include <gtest/gtest.h>

#include "ContentTypes.h"
#include "platform/content/ContentLoader.h"
#include "platform/content/Members.h"
#include "platform/content/RegistryCheck.h"

using namespace platform;
using namespace ContentTest;

namespace {

// Builds one object "A" with a Stats component holding the given fields, plus a root "B".
class OneStats {
  public:
    // fields is the inside of a JSON object without braces. It is spliced into A's Stats, so each
    // instance is a complete build with its own engine, files and scene.
    explicit OneStats(const std::string& fields, std::vector<ContentError>* errors = nullptr) {
        auto files = std::make_shared<MemorySource>();
        // Thunder names Storm as its rival, so a single reference on Stats leads through a list, a
        // record and a second asset: horse.rival.price ends at Storm's 7.
        files->Set(
            "assets/horses/Thunder.json",
            R"({"type": "ContentTest::HorseSO", "fields": {"price": 5, "stats": [{"key": "Health"}],
                       "rival": "horses/Storm"}})");
        files->Set("assets/horses/Storm.json",
                   R"({"type": "ContentTest::HorseSO", "fields": {"price": 7}})");
        loader = &ContentLoader::Install(engine, files);
        std::vector<ContentError> local;
        // Errors go to the caller's list if one was given and otherwise to a local one that is
        // dropped, so a test that wants to print them must pass its own.
        ok = loader->BuildSceneFromText(
            R"({"objects": [{"name": "A", "components": [{"type": "ContentTest::Stats",
                                            "fields": {)" +
                fields + R"(}}]}, {"name": "B"}]})",
            "scenes/T.json", scene, errors ? *errors : local);
        // The lookup is dereferenced without a null check, which holds because a successful build
        // has created A.
        if (ok) stats = scene.Find("/A")->GetComponent<Stats>();
    }
    // Folds value and failure into one string, so a test can compare either with a single check.
    // It dereferences stats, so ok must be checked first.
    std::string Read(const std::string& path) {
        Value v;
        std::string error;
        if (!ReadMember(*stats, path, v, &error)) return "error: " + error;
        return v.ToString();
    }

    // Members are destroyed in reverse order, so the scene and its objects go before the engine.
    // Keep engine declared first.
    Engine engine;
    ContentLoader* loader = nullptr;
    Scene scene{0, "T"};
    bool ok = false;
    // Stays null after a failed build. Otherwise it points at a component of scene, so it must not
    // be used after this OneStats is gone.
    Stats* stats = nullptr;
};

// A row holds the fields to author, the member path to read back and the text that the value must
// print as.
struct ValueCase {
    const char* fields;
    const char* path;
    const char* expected;
};

TEST(FieldValues, EachKindAcceptsItsDocumentedShapes) {
    // Several rows pin a default or a conversion. 4.0 is whole and so fits an int, a colour of
    // three numbers gets alpha 1, and a step without a delay reads 1. In "#FF000000" the first
    // pair is red and the last pair is alpha, which gives red 1 and alpha 0.
    const ValueCase cases[] = {
        {R"("coins": 3)", "coins", "3"},
        {R"("coins": 4.0)", "coins", "4"},
        {R"("speed": 2)", "speed", "2"},
        {R"("speed": -0.25)", "speed", "-0.25"},
        {R"("shown": true)", "shown", "true"},
        {R"("label": "Coins")", "label", "Coins"},
        {R"("mood": "Wild")", "mood", "Wild"},
        {R"("size": [1, 2])", "size", "(1, 2)"},
        {R"("size": {"x": 3, "y": 4})", "size", "(3, 4)"},
        {R"("offset": [1, 2, 3])", "offset", "(1, 2, 3)"},
        {R"("tint": [0.5, 0.25, 0])", "tint", "RGBA(0.5, 0.25, 0, 1)"},
        {R"("tint": "#FF000000")", "tint", "RGBA(1, 0, 0, 0)"},
        {R"("tint": {"r": 0, "g": 1, "b": 0, "a": 0.5})", "tint", "RGBA(0, 1, 0, 0.5)"},
        {R"("turn": [0, 0, 0, 1])", "turn", "(0, 0, 0, 1)"},
        {R"("turn": {"euler": [0, 0, 0]})", "turn", "(0, 0, 0, 1)"},
        {R"("slots": [4, 5, 6])", "slots[2]", "6"},
        {R"("cell": {"x": 3, "y": -1})", "cell.y", "-1"},
        {R"("names": ["a", "b"])", "names[1]", "b"},
        {R"("names": ["a", "b"])", "names.Count", "2"},
        {R"("steps": [{"text": "x"}])", "steps[0].delay", "1"},
        {R"("target": "/B")", "target.name", "B"},
        {R"("target": null)", "target", "null"},
        {R"("anything": "/B")", "anything", "B"},
        {R"("anything": {"path": "/A", "component": "ContentTest::Stats"})", "anything.coins", "0"},
        {R"("horse": {"asset": "horses/Thunder"})", "horse.rival.price", "7"},
    };
    // Each row gets a OneStats of its own, so no value carries over from the row before.
    for (const auto& c : cases) {
        std::vector<ContentError> errors;
        OneStats s(c.fields, &errors);
        ASSERT_TRUE(s.ok) << c.fields << "\n" << FormatErrors(errors);
        EXPECT_EQ(s.Read(c.path), c.expected) << c.fields;
    }
}

TEST(FieldValues, RotationsAreEulerDegreesOrQuaternions) {
    OneStats euler(R"("turn": [30, 90, 10])");
    ASSERT_TRUE(euler.ok);
    // For unit quaternions a dot product of 1 means the same rotation, which allows for rounding
    // without comparing four components.
    EXPECT_NEAR(glm::dot(euler.stats->turn, EulerDegrees(Vector3(30, 90, 10))), 1.0f, 1e-5f);
    // The length is 2, so dividing by it turns y from 2 into 1.
    OneStats quat(R"("turn": [0, 2, 0, 0])");  // normalised on the way in
    ASSERT_TRUE(quat.ok);
    EXPECT_NEAR(quat.stats->turn.y, 1.0f, 1e-6f);
    std::vector<ContentError> errors;
    // A quaternion of length zero cannot be normalised and gives no direction to turn in, so the
    // build refuses it.
    OneStats zero(R"("turn": [0, 0, 0, 0])", &errors);
    EXPECT_FALSE(zero.ok);
}

// A path is walked step by step from the component, through references, records and list indices.
// Total reads 42 for 21 coins, which shows that the property is computed and not a stored field.
TEST(Members, ReadFollowsReferencesRecordsListsPropertiesAndComponentsByType) {
    OneStats s(R"("coins": 21, "horse": "horses/Thunder", "receiver": null, "target": "/B")");
    ASSERT_TRUE(s.ok);
    EXPECT_EQ(s.Read("Total"), "42");  // a property
    EXPECT_EQ(s.Read("horse.price"), "5");
    EXPECT_EQ(s.Read("horse.stats[0].key"), "Health");
    EXPECT_EQ(s.Read("horse.stats.Count"), "1");
    EXPECT_EQ(s.Read("target.activeSelf"), "true");
    SceneObject& a = *s.scene.Find("/A");
    Value v;
    // When the walk starts at an object, the first step picks a component by its type, either by
    // the full name, as here, or by the short one, as in "Stats.horse.name" below.
    ASSERT_TRUE(ReadMember(a, "ContentTest::Stats.coins", v));
    EXPECT_EQ(v.AsInt(), 21);
    ASSERT_TRUE(ReadMember(a, "Stats.horse.name", v));
    EXPECT_EQ(v.AsString(), "Thunder");

    // The messages quote the part of the path that was reached, such as "horse.stats has 1
    // elements", so a long path shows which step failed.
    const std::pair<const char*, const char*> bad[] = {
        {"nothing", "ContentTest::Stats has no field or property 'nothing'"},
        {"receiver.Ping", "receiver is empty (no object)"},
        {"horse.stats[3].key", "horse.stats has 1 elements; there is no [3]"},
        {"coins.value", "coins is int; it has no members"},
        {"steps", "steps is list; name one of its members (or Count for a list)"},
        {"horse.stats[x]", "bad index in 'stats[x]'"},
        {"", "the path is empty"},
    };
    for (auto& [path, message] : bad)
        EXPECT_EQ(s.Read(path), std::string("error: ") + message) << path;
}

TEST(Members, WriteSetsFieldsOfTheirOwnKindOnly) {
    OneStats s(R"("horse": "horses/Thunder")");
    ASSERT_TRUE(s.ok);
    std::string error;
    EXPECT_TRUE(WriteMember(*s.stats, "coins", Value(int32_t(9))));
    EXPECT_TRUE(WriteMember(*s.stats, "speed", Value(int32_t(2))));  // an int fits a float
    // The write follows the reference and changes the record in the asset that horse points to, as
    // the check through s.stats->horse confirms.
    EXPECT_TRUE(WriteMember(*s.stats, "horse.stats[0].defaultValue", Value(int32_t(80))));
    EXPECT_EQ(s.stats->coins, 9);
    EXPECT_EQ(s.stats->speed, 2.0f);
    EXPECT_EQ(s.stats->horse->stats[0].defaultValue, 80);
    EXPECT_FALSE(WriteMember(*s.stats, "coins", Value("many"), &error));
    EXPECT_EQ(error, "coins is int; cannot set it to string many");
    // Total can be read but not written, so the write is refused although the value is of a
    // fitting kind.
    EXPECT_FALSE(WriteMember(*s.stats, "Total", Value(int32_t(1)), &error));
    EXPECT_EQ(error, "Total is not a field that can be written");
}

TEST(Members, CallPicksTheOverloadByArgumentKind) {
    OneStats s(R"("horse": "horses/Thunder")");
    ASSERT_TRUE(s.ok);
    // B is built without components, so the receiver is added here and wired into the field by
    // hand, which lets the paths below go through "receiver".
    Receiver* r = s.scene.Find("/B")->AddComponent<Receiver>();
    s.stats->receiver = r;
    // Clears what earlier tests recorded, since the comparison below is with the complete list.
    Calls().clear();
    EXPECT_TRUE(CallMember(*s.stats, "AddCoins", Value(int32_t(3))));
    EXPECT_TRUE(CallMember(*s.scene.Find("/A"), "Stats.AddCoins", Value(int32_t(2))));
    EXPECT_TRUE(CallMember(*s.stats, "receiver.Take", Value("x")));
    EXPECT_TRUE(CallMember(*s.stats, "receiver.Take", Value(int32_t(1))));
    EXPECT_TRUE(CallMember(*s.stats, "horse.Neigh"));
    // SetActive belongs to the object itself and records nothing, so six calls leave five entries.
    // Its effect is checked through activeSelf instead.
    EXPECT_TRUE(CallMember(*s.scene.Find("/B"), "SetActive", Value(false)));
    EXPECT_EQ(Calls(),
              (std::vector<std::string>{"/A.AddCoins(3)", "/A.AddCoins(2)", "/B.Take(\"x\")",
                                        "/B.Take(1)", "Thunder.Neigh()"}));
    EXPECT_FALSE(s.scene.Find("/B")->activeSelf());
    std::string error;
    EXPECT_FALSE(CallMember(*s.stats, "Fly", {}, &error));
    EXPECT_EQ(error, "ContentTest::Stats has no operation 'Fly'");
    // The operation exists but has no overload for a string, so the message differs from the one
    // for an unknown name.
    EXPECT_FALSE(CallMember(*s.stats, "AddCoins", Value("x"), &error));
    EXPECT_EQ(error, "ContentTest::Stats.AddCoins takes no string argument");
}

// Wires two events from JSON and invokes them from code, so the calls pass through the loader's
// wiring and not through CallMember.
TEST(Registry, EventsWireToStaticOperationsAndRecordValues) {
    auto files = std::make_shared<MemorySource>();
    Engine engine;
    ContentLoader& loader = ContentLoader::Install(engine, files);
    Scene scene(0, "T");
    std::vector<ContentError> errors;
    ASSERT_TRUE(loader.BuildSceneFromText(R"({"objects": [{"name": "A", "components": [
        {"type": "ContentTest::Receiver"},
        {"type": "ContentTest::Button", "fields": {
          "onClick": [{"target": {"path": "/A", "component": "ContentTest::Receiver"}, "operation": "Announce"}],
          "onStep": [{"target": "/A", "operation": "SetActive", "argument": false}]}}]}]})",
                                          "scenes/T.json", scene, errors))
        << FormatErrors(errors);
    Calls().clear();
    Button* b = scene.Find("/A")->GetComponent<Button>();
    b->onClick.Invoke();
    // The event passes a Step, but the wired call has a fixed argument of false, and that is what
    // SetActive receives.
    b->onStep.Invoke(Step{});
    // Announce is static and has no object to name, so its entry carries the class name where
    // others carry a path.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Receiver::Announce()"}));
    EXPECT_FALSE(scene.Find("/A")->activeSelf());
}

// The size and the element kind described here are what a check of a list needs: an array of three
// ints is a List with fixedSize 3 and Int elements.
TEST(Registry, FieldTypesDescribeArraysAndPointers) {
    const FieldType& array = FieldTypeFor<std::array<int32_t, 3>>();
    EXPECT_EQ(array.kind, ValueKind::List);
    EXPECT_EQ(array.fixedSize, 3u);
    EXPECT_EQ(array.element->kind, ValueKind::Int);
    const FieldType& pointer = FieldTypeFor<SceneObject*>();
    EXPECT_EQ(pointer.kind, ValueKind::Object);
    EXPECT_EQ(pointer.set, nullptr);  // read, never authored
    EXPECT_EQ(BindableEvent<SceneObject*>::ArgKinds(), (std::vector<ValueKind>{ValueKind::Object}));
}

// Registrations with the mistakes the registry check exists for.
enum class Unregistered { A };
struct Loose {};
// Derives from Component in C++, but its registration leaves out Base, which is the first of the
// mistakes the check must find.
class NoBase : public Component {
  public:
    Unregistered kind = Unregistered::A;
    std::vector<Loose> loose;
    void Set(Unregistered) {}
};
// Goes into the same registry as the sound types, so code that walks the whole registry in this
// program meets it too.
const bool registeredNoBase =
    RegisterType<NoBase>(platform::TypeRegistry::Instance(), "ContentTest::NoBase")
        .Field("kind", &NoBase::kind)
        .Field("loose", &NoBase::loose)
        .Operation("Set", &NoBase::Set)
        .Done();

// Problems come in a fixed order: the missing base, then the fields as registered, then the
// operation.
TEST(Registry, TheCheckNamesRegistrationsContentCannotUse) {
    const auto problems = CheckRegisteredType(*TypeRegistry::Find("ContentTest::NoBase"));
    ASSERT_EQ(problems.size(), 4u);
    EXPECT_EQ(problems[0],
              "ContentTest::NoBase is a component, but its registration has no Base<> chain to "
              "platform::Component");
    EXPECT_EQ(problems[1],
              "ContentTest::NoBase field 'kind': its enumeration Unregistered is not registered "
              "(RegisterEnum)");
    EXPECT_EQ(problems[2],
              "ContentTest::NoBase field 'loose': its record type Loose is not registered "
              "(RegisterRecord)");
    EXPECT_NE(problems[3].find("operation 'Set'"), std::string::npos);
    // Sound registrations must give an empty list, or the check would be reporting false problems.
    for (const char* good : {"ContentTest::Stats", "ContentTest::HorseSO", "platform::SceneObject"})
        EXPECT_TRUE(CheckRegisteredType(*TypeRegistry::Find(good)).empty()) << good;
}

}  // namespace
