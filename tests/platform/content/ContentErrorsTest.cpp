// Bad content: each kind of problem gets its own message naming the file, the
// JSON location and the object; a file with any error creates nothing.
#include <gtest/gtest.h>

#include "ContentTypes.h"
#include "platform/content/ContentLoader.h"
#include "platform/core/Log.h"

using namespace platform;
using namespace ContentTest;

namespace {

// A valid prefab whose root carries a Stats and whose child Fill carries no component. Both
// override cases lean on this: one names Stats on Fill and must fail for the component, the other
// names Nope and must fail for the object. Giving Fill a Stats would remove the problem that the
// first one waits for.
const char* kBar = R"({"name": "Bar", "components": [{"type": "ContentTest::Stats"}],
                       "children": [{"name": "Fill"}]})";
// A valid asset, so the case that puts its path into an object field fails for the kind of
// reference and not because the file is absent.
const char* kThunder = R"({"type": "ContentTest::HorseSO", "fields": {"price": 5}})";

// Builds a fresh source on each call, so a test can add files with Set without other tests seeing
// them. The keys carry folder and extension, while content refers to the same files as "ui/Bar"
// and "horses/Thunder".
std::shared_ptr<MemorySource> Files() {
    auto files = std::make_shared<MemorySource>();
    files->Set("prefabs/ui/Bar.json", kBar);
    files->Set("assets/horses/Thunder.json", kThunder);
    return files;
}

// One object "A" with the given components, beside a root "B" holding a Receiver.
std::string SceneWith(const std::string& components, const std::string& extraRoots = "") {
    // A must stay first and B second: the expected locations count on A being /objects/0, and the
    // wiring cases use "/B" as their target. extraRoots is pasted in right after B's closing
    // brace, so a non-empty one must begin with a comma, as in the AmbiguousPath case, which adds
    // a second root named B.
    return R"({"objects": [{"name": "A", "components": [)" + components +
           R"(]}, {"name": "B", "components": [{"type": "ContentTest::Receiver"}]})" + extraRoots +
           "]}";
}
// fields is the inside of a JSON object without its braces, for example "coins": 1.5. The Stats is
// A's one component, which puts that field at /objects/0/components/0/fields/coins.
std::string StatsWith(const std::string& fields, const std::string& extraRoots = "") {
    return SceneWith(R"({"type": "ContentTest::Stats", "fields": {)" + fields + "}}", extraRoots);
}
// call is one complete JSON object and becomes entry 0 of the list. onClick passes no value, so a
// call wired here that asks for eventValue is an error.
std::string ClickWith(const std::string& call) {
    return SceneWith(R"({"type": "ContentTest::Button", "fields": {"onClick": [)" + call + "]}}");
}
// Same shape as ClickWith, but on an event that passes a string. This lets a case hand the event's
// value to an operation that takes another kind.
std::string TextWith(const std::string& call) {
    return SceneWith(R"({"type": "ContentTest::Button", "fields": {"onText": [)" + call + "]}}");
}

// One row of the table: a scene with a single mistake and what its error must say. A scene that
// yields two errors fails at the size check, so a new row must be valid apart from its own
// mistake.
struct BadCase {
    // Also becomes the end of the gtest test name, so it must be unique in the table and hold only
    // letters, digits and underscores.
    const char* name;
    std::string scene;
    // A slash-separated path of keys and list indices into the JSON, except for text that does not
    // parse, where it is a line and a column.
    std::string location;    // exact
    // Object names from the root down, such as /Bar/Fill for a child of a prefab instance. It is
    // empty where the error names no object, as for a missing prefab or a key written twice.
    std::string objectPath;  // exact
    // One unbroken fragment of the text, so a row can pin the telling part without repeating the
    // full message.
    std::string message;     // contained
};

// gtest finds this by argument-dependent lookup when it describes a parameter, so it must stay in
// the namespace of BadCase. Without it a failure would show the struct's raw bytes.
void PrintTo(const BadCase& c, std::ostream* os) {
    *os << c.name;
}

class BadContent : public ::testing::TestWithParam<BadCase> {};

// Builds the row's scene straight into a Scene of its own, then checks in turn that the build
// refuses, that nothing was created, and that the one error matches the row part by part.
TEST_P(BadContent, YieldsItsOwnClearMessageAndCreatesNothing) {
    const BadCase& c = GetParam();
    Engine engine;
    ContentLoader& loader = ContentLoader::Install(engine, Files());
    Scene scene(0, "Test");
    std::vector<ContentError> errors;
    // The counter is shared by the whole test program, so what earlier tests left in it is cleared
    // before the build. Its check complements rootCount, which looks only at what is still in the
    // scene.
    constructed = 0;
    LogCapture log;
    EXPECT_FALSE(loader.BuildSceneFromText(c.scene, "scenes/Test.json", scene, errors));
    EXPECT_EQ(scene.rootCount(), 0u);
    EXPECT_EQ(constructed, 0);
    // Ends the test when the count differs, since errors[0] below would read past the end of an
    // empty list. The streamed text shows which errors did come.
    ASSERT_EQ(errors.size(), 1u) << FormatErrors(errors);
    const ContentError& e = errors[0];
    EXPECT_EQ(e.file, "scenes/Test.json");
    EXPECT_EQ(e.location, c.location) << e.ToString();
    EXPECT_EQ(e.objectPath, c.objectPath) << e.ToString();
    EXPECT_NE(e.message.find(c.message), std::string::npos) << e.ToString();
}

// Ends in a slash so that a row can append the path below the Stats fields, such as "steps/1/txet"
// for a key in the second record of the list.
const std::string kStatsFields = "/objects/0/components/0/fields/";
// Has no closing slash, because a problem of the call as a whole is reported at exactly this
// place. One that belongs to a single key adds it, as in kClick + "/argument".
const std::string kClick = "/objects/0/components/0/fields/onClick/0";

// Some rows depend on exact numbers. 3000000000 is above 2147483647, the largest 32-bit int, and
// 1e39 is above the largest float, about 3.4e38, though both are valid JSON. In MalformedJson the
// first comma of the second line stands in column 15 and the stray one in column 16, so changing
// the spacing moves the expected column. The lambda at the end makes the row's name the test's
// suffix, as in Kinds/BadContent.YieldsItsOwnClearMessageAndCreatesNothing/UnknownType.
INSTANTIATE_TEST_SUITE_P(
    Kinds, BadContent,
    ::testing::Values(
        BadCase{"UnknownType", SceneWith(R"({"type": "ContentTest::Nope"})"),
                "/objects/0/components/0/type", "/A", "unknown component type 'ContentTest::Nope'"},
        BadCase{"NotAComponent", SceneWith(R"({"type": "ContentTest::HorseSO"})"),
                "/objects/0/components/0/type", "/A",
                "ContentTest::HorseSO is a data-asset type, not a component"},
        BadCase{"UnknownField", StatsWith(R"("coinz": 1)"), kStatsFields + "coinz", "/A",
                "ContentTest::Stats has no field 'coinz'; its fields are: coins, speed"},
        BadCase{"WrongValueKind", StatsWith(R"("speed": "fast")"), kStatsFields + "speed", "/A",
                "field 'speed' of ContentTest::Stats: expected a number (float), got a string "
                "(\"fast\")"},
        BadCase{"FractionForAnInt", StatsWith(R"("coins": 1.5)"), kStatsFields + "coins", "/A",
                "expected a whole number (32-bit int), got a number (1.5)"},
        BadCase{"IntOutOfRange", StatsWith(R"("coins": 3000000000)"), kStatsFields + "coins", "/A",
                "expected a whole number (32-bit int)"},
        BadCase{"WrongArraySize", StatsWith(R"("slots": [1, 2])"), kStatsFields + "slots", "/A",
                "expected a list of exactly 3, got a list of 2"},
        BadCase{"BadEnumMember", StatsWith(R"("mood": "Angry")"), kStatsFields + "mood", "/A",
                "'Angry' is not a member of ContentTest::Mood; expected one of: Calm, Wild"},
        BadCase{"UnknownRecordField", StatsWith(R"("steps": [{"text": "a"}, {"txet": "b"}])"),
                kStatsFields + "steps/1/txet", "/A",
                "record ContentTest::Step has no field 'txet'"},
        BadCase{"DanglingObjectPath", StatsWith(R"("target": "/A/Missing")"),
                kStatsFields + "target", "/A",
                "no object at '/A/Missing': /A has no child 'Missing'"},
        BadCase{"MissingComponent", StatsWith(R"("receiver": "/A")"), kStatsFields + "receiver",
                "/A",
                "object /A has no component ContentTest::Receiver (it has: ContentTest::Stats)"},
        BadCase{"AmbiguousPath", StatsWith(R"("target": "/B")", R"(, {"name": "B"})"),
                kStatsFields + "target", "/A",
                "the path is ambiguous: 2 objects at the root are named 'B'"},
        BadCase{"MissingAsset", StatsWith(R"("horse": "horses/Nobody")"), kStatsFields + "horse",
                "/A",
                "no data asset 'horses/Nobody' (expected the file assets/horses/Nobody.json)"},
        BadCase{"AssetWhereAnObjectGoes", StatsWith(R"("target": "horses/Thunder")"),
                kStatsFields + "target", "/A",
                "expected platform::SceneObject in the scene (an object path starts with '/')"},
        BadCase{"PathOutsideTheContent", StatsWith(R"("horse": "../../etc/passwd")"),
                kStatsFields + "horse", "/A", "bad asset path '../../etc/passwd'"},
        BadCase{"MissingPrefab", R"({"objects": [{"prefab": "ui/Nope"}]})", "/objects/0/prefab", "",
                "no prefab 'ui/Nope' (expected the file prefabs/ui/Nope.json)"},
        BadCase{
            "OverrideOfAMissingObject",
            R"({"objects": [{"prefab": "ui/Bar", "overrides": [{"path": "Nope", "active": false}]}]})",
            "/objects/0/overrides/0/path", "/Bar", "no object 'Nope' in this prefab instance"},
        BadCase{
            "OverrideOfAMissingComponent",
            R"({"objects": [{"prefab": "ui/Bar", "overrides": [{"path": "Fill", "component": "ContentTest::Stats"}]}]})",
            "/objects/0/overrides/0/component", "/Bar/Fill",
            "the object has no component ContentTest::Stats"},
        BadCase{"UnknownOperation", ClickWith(R"({"target": "/B", "operation": "Fly"})"), kClick,
                "/A",
                "platform::SceneObject has no operation 'Fly'; its operations are: SetActive"},
        BadCase{"WrongArgumentKind",
                ClickWith(R"({"target": "/B", "operation": "SetActive", "argument": "yes"})"),
                kClick + "/argument", "/A",
                "argument of platform::SceneObject.SetActive: expected true or false, got a string "
                "(\"yes\")"},
        BadCase{
            "NoOverloadForTheArgument",
            ClickWith(
                R"({"target": "/B", "component": "ContentTest::Receiver", "operation": "Take", "argument": 1.5})"),
            kClick, "/A", "has no overload taking a number (1.5); it takes an int, a string"},
        BadCase{
            "MissingArgument",
            ClickWith(
                R"({"target": "/B", "component": "ContentTest::Receiver", "operation": "SetScale"})"),
            kClick, "/A", "operation ContentTest::Receiver.SetScale needs an argument: a float"},
        BadCase{
            "EventValueOfTheWrongKind",
            TextWith(
                R"({"target": "/B", "component": "ContentTest::Receiver", "operation": "SetScale", "eventValue": true})"),
            "/objects/0/components/0/fields/onText/0", "/A",
            "operation ContentTest::Receiver.SetScale takes a float, but the event passes a "
            "string"},
        BadCase{
            "EventValueFromAnEventWithout",
            ClickWith(
                R"({"target": "/B", "component": "ContentTest::Receiver", "operation": "Ping", "eventValue": true})"),
            kClick + "/eventValue", "/A", "this event passes no value to hand on"},
        BadCase{"UnknownKey", R"({"objects": [{"name": "A", "compnents": []}]})",
                "/objects/0/compnents", "/A",
                "unknown key 'compnents' in an object; expected one of: name, tag, layer"},
        // A generated file names its script at its top, and only there.
        BadCase{"GeneratedByNotAString", R"({"generated by": 3, "objects": []})",
                "/generated by", "", "\"generated by\" names the script that wrote the file"},
        BadCase{"GeneratedByInsideAnObject",
                R"({"objects": [{"name": "A", "generated by": "scripts/make-x"}]})",
                "/objects/0/generated by", "/A", "unknown key 'generated by' in an object"},
        BadCase{"MalformedJson", "{\"objects\": [\n  {\"name\": \"A\",, }\n]}", "line 2, column 16",
                "", "malformed JSON: syntax error"},
        BadCase{"KeyWrittenTwice", R"({"objects": [{"name": "A", "name": "B"}]})",
                "/objects/0/name", "", "the key 'name' is written twice in one object"},
        // A float cannot hold the number: said so, not "must be [x, y, z]".
        BadCase{"PositionOutOfRange",
                R"({"objects": [{"name": "A", "transform": {"position": [0, 1e39, 0]}}]})",
                "/objects/0/transform/position", "/A",
                "\"position\" holds a number (1e+39), out of range"},
        BadCase{"VectorFieldOutOfRange", StatsWith(R"("offset": [1, 2, -1e300])"),
                kStatsFields + "offset", "/A", "holds a number (-1e+300), out of range"},
        BadCase{"NotASceneFile", "[1, 2]", "/", "",
                "a scene file holds an object {\"objects\": [...]}"}),
    [](const ::testing::TestParamInfo<BadCase>& info) { return std::string(info.param.name); });

// Shows that validation carries on past a mistake. Two bad fields in one component, an unknown
// component type in a child and a number for "active" add up to four errors.
TEST(BadContentFile, EveryErrorOfTheFileIsReportedWithItsOwnObject) {
    Engine engine;
    ContentLoader& loader = ContentLoader::Install(engine, Files());
    const std::string text = R"({"objects": [
        {"name": "A", "components": [{"type": "ContentTest::Stats", "fields": {"speed": "x", "mood": "Nope"}}]},
        {"name": "B", "children": [{"name": "C", "components": [{"type": "Missing::Type"}]}]},
        {"name": "D", "active": 1}
    ]})";
    // Validation needs the text and a name but no Scene. The source holds no scenes/Test.json; the
    // name serves to label the errors.
    const auto errors = loader.ValidateSceneText(text, "scenes/Test.json");
    ASSERT_EQ(errors.size(), 4u) << FormatErrors(errors);
    std::vector<std::string> objects;
    for (auto& e : errors) objects.push_back(e.objectPath);
    // /A stands twice because each of its bad fields is an error of its own, and C is named
    // through its parent.
    EXPECT_EQ(objects, (std::vector<std::string>{"/A", "/A", "/B/C", "/D"}));
    // In file order, each naming file, location, object, problem and what was expected.
    EXPECT_EQ(
        errors[0].ToString(),
        "scenes/Test.json at /objects/0/components/0/fields/speed (object /A): field 'speed' of "
        "ContentTest::Stats: expected a number (float), got a string (\"x\")");
    // The text has speed before mood, while sorted keys would put mood first, so this pins the
    // order of the file.
    EXPECT_EQ(errors[1].location, "/objects/0/components/0/fields/mood");
}

// A broken prefab placed twice gives three errors: the cause in the prefab's own file, then one
// for each placement in the scene file.
TEST(BadContentFile, ErrorsInsideAPrefabNameThePrefabFileAndThePlacement) {
    Engine engine;
    auto files = Files();
    files->Set("prefabs/ui/Broken.json",
               R"({"name": "Broken", "components": [{"type": "ContentTest::Stats",
                                          "fields": {"coins": "many"}}]})");
    ContentLoader& loader = ContentLoader::Install(engine, files);
    const auto errors = loader.ValidateSceneText(
        R"({"objects": [{"prefab": "ui/Broken"}, {"name": "X", "children": [{"prefab": "ui/Broken"}]}]})",
        "scenes/Test.json");
    ASSERT_EQ(errors.size(), 3u) << FormatErrors(
        errors);  // the prefab's error once, and each placement
    EXPECT_EQ(errors[0].file, "prefabs/ui/Broken.json");
    EXPECT_EQ(errors[0].location, "/components/0/fields/coins");
    // Within the prefab's file the object path starts at the prefab's root object, not at the spot
    // where a scene places it.
    EXPECT_EQ(errors[0].objectPath, "/Broken");
    EXPECT_EQ(errors[1].file, "scenes/Test.json");
    EXPECT_EQ(errors[1].location, "/objects/0/prefab");
    EXPECT_EQ(errors[2].location, "/objects/1/children/0/prefab");
    // The error of a placement names the object that holds it, here X. At the root there is no
    // such object, which is why the MissingPrefab row expects an empty path.
    EXPECT_EQ(errors[2].objectPath, "/X");
}

// A generated file names its script at its top ("generated by"): a scene, a
// prefab and a data asset load with it just as without it, and the prefab
// placed in a scene builds the same objects.
TEST(GeneratedContent, TheScriptNamedAtTheTopIsAcceptedAndChangesNothing) {
    Engine engine;
    auto files = Files();
    files->Set("prefabs/ui/Gen.json",
               R"({"generated by": "scripts/make-x", "name": "Gen", "children": [{"name": "In"}]})");
    files->Set("assets/horses/Gen.json",
               R"({"generated by": "scripts/make-x", "type": "ContentTest::HorseSO",
                   "fields": {"price": 5}})");
    ContentLoader& loader = ContentLoader::Install(engine, files);
    // The ValidatePrefab call in the streamed text runs only if the check fails, as gtest skips
    // that part of a passing assertion.
    EXPECT_TRUE(loader.ValidatePrefab("ui/Gen").empty()) << FormatErrors(loader.ValidatePrefab("ui/Gen"));
    EXPECT_TRUE(loader.ValidateAsset("horses/Gen").empty())
        << FormatErrors(loader.ValidateAsset("horses/Gen"));
    // Uses all three generated files at once: the scene names the script itself, places the Gen
    // prefab and refers to the Gen asset. A refusal of the key in one of them would surface as an
    // error here.
    const std::string scene = R"({"generated by": "scripts/make-x", "objects": [
        {"prefab": "ui/Gen"}, {"name": "A", "components": [{"type": "ContentTest::Stats",
         "fields": {"horse": "horses/Gen"}}]}]})";
    const auto errors = loader.ValidateSceneText(scene, "scenes/Gen.json");
    EXPECT_TRUE(errors.empty()) << FormatErrors(errors);
}

// Each prefab holds the other, so expanding one without tracking which prefabs are already open
// would never end. Starting from a, the check meets b and then a again, which gives a chain with
// the repeated name at both ends.
TEST(BadContentFile, PrefabsThatContainThemselvesAreACycleNotAHang) {
    Engine engine;
    auto files = Files();
    files->Set("prefabs/a.json", R"({"name": "A", "children": [{"prefab": "b"}]})");
    files->Set("prefabs/b.json", R"({"name": "B", "children": [{"prefab": "a"}]})");
    ContentLoader& loader = ContentLoader::Install(engine, files);
    const std::string all = FormatErrors(loader.ValidatePrefab("a"));
    EXPECT_NE(all.find("prefab cycle: a -> b -> a"), std::string::npos) << all;
    // A prefab with errors has no template, so a caller must be ready for null.
    EXPECT_EQ(loader.PrefabTemplate("a"), nullptr);
}

TEST(BadContentFile, ASceneThatFailsToLoadLeavesTheCurrentSceneAndSaysWhy) {
    Engine engine;
    auto files = Files();
    // The position in this list is the scene's index, so Good is 0 and Bad is 1 in the
    // LoadSceneNow calls below.
    files->Set("scenes/scenes.json", R"({"scenes": ["Good", "Bad"]})");
    files->Set("scenes/Good.json", R"({"objects": [{"name": "Keeper"}]})");
    files->Set("scenes/Bad.json", StatsWith(R"("coins": "lots")"));
    ContentLoader& loader = ContentLoader::Install(engine, files);
    std::vector<ContentError> errors;
    // Must come before the loads, because they take indices into the list that this call installs.
    ASSERT_TRUE(loader.InstallSceneList(errors)) << FormatErrors(errors);
    ASSERT_TRUE(engine.scenes().LoadSceneNow(0));
    // Cleared after Good has loaded and just before the failing attempt, so the count covers Bad
    // alone.
    constructed = 0;
    LogCapture log;
    std::string error;
    // Single mode replaces the current scene when a load succeeds, so this is the mode in which a
    // late failure would cost the player the old scene.
    EXPECT_FALSE(engine.scenes().LoadSceneNow(1, LoadSceneMode::Single, &error));
    EXPECT_NE(error.find("scenes/Bad.json at /objects/0/components/0/fields/coins (object /A)"),
              std::string::npos)
        << error;
    EXPECT_TRUE(log.Contains("field 'coins' of ContentTest::Stats: expected a whole number"));
    EXPECT_EQ(constructed, 0);
    EXPECT_EQ(engine.scenes().activeSceneIndex(), 0);
    // The index alone would not show that the scene kept its objects, so one of them is looked up
    // as well.
    EXPECT_NE(engine.scenes().activeScene()->Find("/Keeper"), nullptr);
}

// Entry 0 is good. Entry 1 repeats its name, entry 2 is an object without a name and entry 3 is a
// number, which leaves three errors.
TEST(BadContentFile, ABadSceneListNamesEachProblem) {
    Engine engine;
    auto files = Files();
    files->Set("scenes/scenes.json", R"({"scenes": ["Menu", "Menu", {"file": "x.json"}, 3]})");
    files->Set("scenes/Menu.json", R"({"objects": []})");
    ContentLoader& loader = ContentLoader::Install(engine, files);
    std::vector<SceneEntry> list;
    std::vector<ContentError> errors;
    EXPECT_FALSE(loader.ReadSceneList(list, errors));
    // One bad entry withholds the whole list, even the good Menu, so a caller never works with
    // part of it.
    EXPECT_TRUE(list.empty());
    ASSERT_EQ(errors.size(), 3u) << FormatErrors(errors);
    EXPECT_EQ(errors[0].location, "/scenes/1");
    EXPECT_NE(errors[0].message.find("listed twice"), std::string::npos);
    // Points at the key the entry lacks, a place that does not exist in the text.
    EXPECT_EQ(errors[1].location, "/scenes/2/name");
    EXPECT_EQ(errors[2].location, "/scenes/3");
}

TEST(BadContentFile, ABrokenAssetFailsTheSceneThatRefersToIt) {
    Engine engine;
    auto files = Files();
    files->Set("assets/horses/Lame.json",
               R"({"type": "ContentTest::HorseSO", "fields": {"price": true}})");
    files->Set("assets/horses/Loop1.json",
               R"({"type": "ContentTest::HorseSO", "fields": {"rival": "horses/Loop2"}})");
    files->Set("assets/horses/Loop2.json",
               R"({"type": "ContentTest::HorseSO", "fields": {"rival": "horses/Loop1"}})");
    ContentLoader& loader = ContentLoader::Install(engine, files);
    // The asset's own error comes first with its file and field, then the scene's error for the
    // reference, so the cause is read before its effect.
    auto errors =
        loader.ValidateSceneText(StatsWith(R"("horse": "horses/Lame")"), "scenes/Test.json");
    ASSERT_EQ(errors.size(), 2u) << FormatErrors(errors);
    EXPECT_EQ(errors[0].file, "assets/horses/Lame.json");
    EXPECT_EQ(errors[0].location, "/fields/price");
    EXPECT_NE(errors[1].message.find("data asset 'horses/Lame' has errors"), std::string::npos);

    // Checking an asset follows its references, so Loop1 meets itself again by way of Loop2.
    const std::string loop = FormatErrors(loader.ValidateAsset("horses/Loop1"));
    EXPECT_NE(loop.find("cycle: horses/Loop1 -> horses/Loop2 -> horses/Loop1"), std::string::npos)
        << loop;
    LogCapture log;
    // The database reports the same file and field as validation does, but through the log, and
    // the caller gets null.
    EXPECT_EQ(engine.assets().Load("horses/Lame"), nullptr);
    EXPECT_TRUE(log.Contains("assets/horses/Lame.json at /fields/price"));
}

}  // namespace
