// Scenario scripts: every problem of a file found before anything runs, with
// its step number; played steps that drive the UI, call operations and check
// the game; failed steps reported with their number and text while play goes on.
#include "platform/app/Scenario.h"

#include "platform/app/DataFolder.h"
#include "platform/app/WorldPicking.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/gl/ImageIO.h"
#include "support/Prefs.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <fstream>

#include "platform/ui/UiFixture.h"

namespace platform::ui::testing {
namespace {

// One rejected script and the text its error must contain. Both members are bare pointers, so a
// script built at run time has to stay in a named string that outlives the table, as deepFile and
// deepStep do below.
struct BadCase {
    const char* text;
    const char* message;  // part of the one error expected
};

// Runs Parse alone, with no engine, so a fault listed here has to be caught from the text itself.
// A new row must hold exactly one fault, because the loop below insists on a single error per
// script.
TEST(ScenarioCheck, EveryProblemIsReportedWithItsStepBeforeAnythingRuns) {
    // Steps are numbered from 1, so in a list whose second entry is wrong the message says step 2.
    // The expected text may be any part of the error, which is why some rows leave the step number
    // out.
    const BadCase cases[] = {
        {"[{\"wait\": 1},\n {\"frames\": 2,}]", "malformed JSON at line 2"},
        // A number too large for a double once ended the program.
        {"[{\"wait\": 1e400}]",
         "malformed JSON: [json.exception.out_of_range.406] number overflow"},
        {"{\"wait\": 1}", "a scenario is a list of steps"},
        {"[{\"wait\": 1}, {\"clik\": \"/A\"}]", "step 2: unknown step 'clik'"},
        {"[{\"wait\": 1, \"frames\": 2}]", "step 1: a step has one kind"},
        {"[3]", "step 1: a step is an object"},
        {"[{\"wait\": -1}]", "step 1: \"wait\" needs seconds"},
        {"[{\"frames\": 1.5}]", "step 1: \"frames\" needs a whole number"},
        {"[{\"click\": \"\"}]", "step 1: \"click\" needs a path"},
        {"[{\"key\": \"Esc\"}]", "step 1: 'Esc' is not a key name"},
        {"[{\"key\": {\"name\": \"A\"}}]", "step 1: a raw key needs \"down\""},
        {"[{\"windowKey\": \"F99\"}]", "step 1: \"windowKey\" needs a key as SDL names it"},
        {"[{\"pointer\": {\"x\": 1}}]", "step 1: \"pointer\" needs"},
        {"[{\"axis\": {\"Horizontal\": \"left\"}}]", "step 1: axis 'Horizontal' needs a number"},
        {"[{\"call\": {\"type\": \"UI::Txt\", \"operation\": \"text\"}}]",
         "step 1: type 'UI::Txt' is not a registered type"},
        {"[{\"call\": {\"type\": \"UI::Sprite\", \"operation\": \"x\"}}]",
         "is not a component type"},
        {"[{\"call\": {\"type\": \"UI::Text\", \"operation\": \"Write\"}}]",
         "step 1: UI::Text has no operation 'Write'"},
        {"[{\"call\": {\"type\": \"UI::Text\", \"operation\": \"text\", \"arg\": 3}}]",
         "UI::Text.text takes string, not int 3"},
        {"[{\"call\": {\"operation\": \"text\"}}]", "step 1: needs a target"},
        {"[{\"call\": {\"object\": \"/A\", \"operation\": \"Fly\"}}]",
         "platform::SceneObject has no operation 'Fly'"},
        {"[{\"expect\": {\"type\": \"UI::Text\", \"field\": \"txt\", \"equals\": 1}}]",
         "UI::Text has no field or property 'txt'"},
        {"[{\"expect\": {\"type\": \"UI::Text\", \"field\": \"text\"}}]", "needs \"equals\""},
        {"[{\"expect\": {\"object\": \"/A\", \"text\": \"a\", \"active\": true}}]",
         "takes one check, not 2"},
        {"[{\"expect\": {\"scene\": \"Menu\", \"object\": \"/A\"}}]", "\"scene\" takes no target"},
        {"[{\"expect\": {\"pref\": {\"kind\": \"long\", \"key\": \"Coins\", \"equals\": 1}}}]",
         "kind must be int, float, string or bool"},
        {"[{\"expect\": {\"pref\": {\"kind\": \"int\", \"key\": \"Coins\", \"equals\": \"a\"}}}]",
         "\"equals\" \"a\" is not a int"},
        {"[{\"expect\": {\"log\": \"x\", \"colour\": 1}}]", "unknown key 'colour'"},
        {"[{\"screenshot\": 5}]", "step 1: \"screenshot\" needs a file name"},
        {"[{\"expect\": {\"type\": \"UI::Text\", \"field\": \"fontSize\", \"equals\": 1, "
         "\"within\": -1}}]",
         "\"within\" needs a distance of at least 0"},
        {"[{\"expect\": {\"type\": \"UI::Text\", \"field\": \"text\", \"equals\": \"a\", "
         "\"within\": 1}}]",
         "\"within\" needs a number or a point"},
        {"[{\"expect\": {\"scene\": \"Menu\", \"within\": 1}}]", "\"within\" goes with \"field\""},
        {"[{\"clickWorld\": 3}]", "step 1: \"clickWorld\" needs a path"},
        {"[{\"clickWorld\": {\"object\": \"/A\", \"at\": [1, 2]}}]",
         "step 1: \"at\" needs a point [x, y, z]"},
        {"[{\"clickWorld\": {\"object\": \"/A\", \"offset\": [1, 2, 3]}}]",
         "\"clickWorld\" has an unknown key 'offset'"},
        {"[{\"expect\": {\"file\": \"\"}}]", "\"file\" needs a file name in the data folder"},
        {"[{\"expect\": {\"file\": \"../prefs.sqlite\"}}]", "must stay inside the data folder"},
        {"[{\"expect\": {\"file\": \"/etc/passwd\"}}]", "must stay inside the data folder"},
        {"[{\"expect\": {\"file\": \"a.png\", \"png\": [0, 5]}}]", "\"png\" needs [width, height]"},
        {"[{\"expect\": {\"file\": \"a.png\", \"png\": [1, 1], \"exists\": false}}]",
         "\"png\" needs a file that exists"},
        {"[{\"expect\": {\"log\": \"x\", \"png\": [1, 1]}}]", "go with \"file\""},
    };
    // The errors vector is made afresh for each row, so its size counts that row's errors alone.
    // The size is asserted, not merely expected, because errors[0] is read straight after it.
    for (auto& c : cases) {
        std::vector<std::string> errors;
        EXPECT_EQ(Scenario::Parse(c.text, errors), nullptr) << c.text;
        ASSERT_EQ(errors.size(), 1u) << c.text;
        EXPECT_NE(errors[0].find(c.message), std::string::npos)
            << c.text << "\n  gave: " << errors[0];
    }

    // Every bad step of a file is listed, not only the first.
    std::vector<std::string> errors;
    // Steps 1 and 3 are good and steps 2 and 4 have unknown kinds. Two errors in that order show
    // that checking goes on past a bad step and that good steps still count in the numbering.
    EXPECT_EQ(
        Scenario::Parse("[{\"wait\": 1}, {\"jump\": 1}, {\"frames\": 2}, {\"fly\": 1}]", errors),
        nullptr);
    ASSERT_EQ(errors.size(), 2u);
    // rfind with position 0 can match only at the start of the string, so this asks whether the
    // error begins with the step number, not whether it holds it somewhere.
    EXPECT_EQ(errors[0].rfind("step 2:", 0), 0u);
    EXPECT_EQ(errors[1].rfind("step 4:", 0), 0u);

    std::vector<std::string> none;
    EXPECT_EQ(Scenario::Load("/nonexistent/scenario.json", none), nullptr);
    // at(0) throws if Load returned null without giving a reason, which fails the test instead of
    // reading past the end of an empty vector.
    EXPECT_NE(none.at(0).find("cannot read"), std::string::npos);
}

// Scripts that are mostly valid JSON but go beyond a limit: nesting depth, run length, number
// range or where a screenshot may be written. The rule is the same as above: a null scenario and
// exactly one error.
TEST(ScenarioCheck, HostileFilesAreRefusedBeforeAnythingRuns) {
    // Deep nesting once overflowed the stack (in the step text's dump()).
    const std::string deepFile = std::string(100000, '[') + std::string(100000, ']');
    // Here the nesting sits inside the value of an otherwise ordinary step, so the depth limit has
    // to hold below the top level too, and before the step is turned into text for a message.
    const std::string deepStep =
        "[{\"expect\": {\"log\": " + std::string(100000, '[') + std::string(100000, ']') + "}}]";
    // Brackets inside strings are text, not nesting.
    const std::string bracketsInText =
        "[{\"expect\": {\"log\": \"" + std::string(1000, '[') + "\\\"" + "\"}}, 3]";
    // The third row has 1000 brackets and an escaped quote inside a string. A depth count that
    // took them for nesting would stop at 64, while the right answer passes over them and
    // complains of the stray 3 as step 2. In the range rows, 1e39 fits a double, so the JSON
    // reader accepts it, but it is above the largest float, about 3.4e38.
    const BadCase cases[] = {
        {deepFile.c_str(), "the JSON nests lists and objects more than 64 levels deep"},
        {deepStep.c_str(), "the JSON nests lists and objects more than 64 levels deep"},
        {bracketsInText.c_str(), "step 2: a step is an object"},
        // About two weeks of headless running.
        {"[{\"wait\": 1e6}]", "step 1: \"wait\" needs seconds from 0 to 600, got 1000000.0"},
        {"[{\"frames\": 100000000}]", "step 1: \"frames\" needs a whole number from 0 to 100000"},
        {"[{\"pointer\": {\"x\": 1e39, \"y\": 0}}]", "\"pointer\" holds a number out of range"},
        {"[{\"clickWorld\": {\"object\": \"/A\", \"at\": [0, 0, -1e39]}}]",
         "\"at\" [0,0,-1e+39] holds a number out of range"},
        {"[{\"axis\": {\"Horizontal\": 1e39}}]", "axis 'Horizontal' 1e+39 is out of range"},
        // Screenshots stay in the run's folder.
        {"[{\"screenshot\": \"../escape.png\"}]", "must be a file name without folders"},
        {"[{\"screenshot\": \"/tmp/x.png\"}]", "must be a file name without folders"},
        {"[{\"screenshot\": \"shots\\\\x.png\"}]", "must be a file name without folders"},
        {"[{\"screenshot\": \"..\"}]", "is not a file name"},
        {"[{\"screenshot\": \"notes.txt\"}]", "must end in .png"},
    };
    // The same check as in the test above, but the script is cut to 80 characters in the messages,
    // since deepFile alone is 200,000 characters long.
    for (auto& c : cases) {
        std::vector<std::string> errors;
        EXPECT_EQ(Scenario::Parse(c.text, errors), nullptr) << std::string(c.text).substr(0, 80);
        ASSERT_EQ(errors.size(), 1u) << std::string(c.text).substr(0, 80);
        EXPECT_NE(errors[0].find(c.message), std::string::npos)
            << std::string(c.text).substr(0, 80) << "\n  gave: " << errors[0];
    }
    // /dev/zero can be opened and gives bytes without end, so reading it whole would not finish;
    // /tmp is a directory. Both must be turned away by the kind of file they are, before their
    // content is read.
    for (const char* file : {"/dev/zero", "/tmp"}) {
        std::vector<std::string> errors;
        EXPECT_EQ(Scenario::Load(file, errors), nullptr);
        EXPECT_NE(errors.at(0).find("not a regular file"), std::string::npos) << errors[0];
    }
}

// The other form of a scenario: an object with its list under "steps", where "//" may stand beside
// the steps and inside one. It is parsed but not played, so /Canvas need not exist and the
// preference need not be stored.
TEST(ScenarioCheck, AWellFormedFileParsesWithItsComments) {
    std::vector<std::string> errors;
    auto s = Scenario::Parse(R"({"//": "the shop", "steps": [
        {"//": "comments are allowed", "wait": 0.5},
        {"key": "Escape"}, {"key": {"name": "A", "down": true}},
        {"axis": {"Horizontal": 0.5}},
        {"expect": {"type": "UI::Text", "field": "fontSize", "equals": 14}},
        {"call": {"object": "/Canvas", "operation": "SetActive", "arg": true}},
        {"expect": {"pref": {"kind": "bool", "key": "useSOunD", "has": false}}}
    ]})",
                             errors);
    // The streamed text is evaluated only when the check fails, and then there is at least one
    // error, so errors[0] is not read from an empty vector.
    EXPECT_TRUE(errors.empty()) << errors[0];
    ASSERT_TRUE(s);
    // One wait, two keys, one axis, two expects and one call make seven. The "//" entries do not
    // add to the count or make their step one of two kinds.
    EXPECT_EQ(s->stepCount(), 7u);
}

// A small UI and a helper that plays a script against it. Members are initialised in the order
// they are declared, so canvas has to stay above button and label, which are built on it, and
// clicks above the button that is given its address.
class ScenarioPlay : public UiFixture {
  protected:
    SceneObject* canvas = MakeCanvas();
    int clicks = 0;
    // The rectangle is x, y, width, height, so Buy covers x 100 to 300 and y 100 to 180 and its
    // centre is (200, 140). Later tests rely on that point, both to cover the button and to check
    // where the pointer went.
    Button* button = MakeButton(canvas, "Buy", {100, 100, 200, 80}, &clicks);
    Text* label =
        MakeBox(canvas, "Label", {400, 400, 200, 40})->sceneObject()->AddComponent<Text>();
    // Preferences held in memory and reached through the readPref hook in Play, so the scripts do
    // not depend on what is stored on the machine.
    std::map<std::string, int32_t> prefs{{"Coins", 270}};

    // Parses and runs a script without a window and returns the failed steps. A script that does
    // not parse also gives an empty list, but the check on errors has failed the test by then, so
    // an empty result does not hide it.
    std::vector<ScenarioFailure> Play(const char* text, ScenarioLog* log = nullptr) {
        std::vector<std::string> errors;
        auto scenario = Scenario::Parse(text, errors);
        EXPECT_TRUE(errors.empty()) << errors[0];
        if (!scenario) return {};
        Scenario::Hooks hooks;
        // At 50 frames a second one frame is 0.02 s, which is the figure to use when working out
        // how many frames a "wait" takes.
        hooks.fps = 50;
        // The hook has two ways to say no. Returning false with an error means the value could not
        // be read, and that text becomes the reason of the failed step; returning true with has
        // set to false means the key is not stored.
        hooks.readPref = [this](const std::string& kind, const std::string& key, bool& has,
                                Value& value, std::string& error) {
            if (kind != "int") {
                error = "only ints here";
                return false;
            }
            // Presence is settled before prefs[key] is used, because operator[] on a map inserts a
            // missing key, and a preference that was only asked about would then count as stored.
            has = prefs.count(key) > 0;
            value = has ? prefs[key] : 0;
            return true;
        };
        return scenario->Run(engine, hooks, log);
    }
    // Reduces the failures to their step numbers, so a test can compare the whole list at once.
    // Asserting on it first also proves how many failures there are before they are read by index.
    static std::vector<int32_t> Steps(const std::vector<ScenarioFailure>& f) {
        std::vector<int32_t> out;
        for (auto& x : f) out.push_back(x.step);
        return out;
    }
};

// The second path has no leading slash and must find the same button. A click takes one frame for
// the press and one for the release, so two clicks make four frames.
TEST_F(ScenarioPlay, ClicksPressAndReleaseAtTheCentreOfTheElement) {
    auto failures = Play(R"([{"click": "/Canvas/Buy"}, {"click": "Canvas/Buy"}])");
    EXPECT_TRUE(failures.empty());
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(engine.time().frameCount, 4);  // two frames each
}

// Five clicks, each stopped for a different reason. Hidden and Locked share the counter of Buy, so
// the final zero shows that no press got through to any of the three buttons.
TEST_F(ScenarioPlay, AClickFailsOnAMissingHiddenBlockedOrCoveredElement) {
    SceneObject* hidden = MakeButton(canvas, "Hidden", {0, 0, 50, 50}, &clicks)->sceneObject();
    hidden->SetActive(false);
    Button* locked = MakeButton(canvas, "Locked", {500, 100, 100, 50}, &clicks);
    locked->interactable(false);
    // Popup covers x 150 to 250 and y 120 to 160, which takes in (200, 140), the centre of Buy.
    // The edges of Buy stay uncovered, so the step fails because of that one point and not because
    // the whole button is hidden.
    MakeImage(canvas, "Popup", {150, 120, 100, 40});  // drawn over the middle of Buy
    label->raycastTarget(false);
    auto failures = Play(R"([{"click": "/Canvas/Nothing"}, {"click": "/Canvas/Hidden"},
                             {"click": "/Canvas/Locked"}, {"click": "/Canvas/Buy"},
                             {"click": "/Canvas/Label"}])");
    // The position in the list is not the step number: failures[3] is step 4, the click on Buy.
    ASSERT_EQ(Steps(failures), (std::vector<int32_t>{1, 2, 3, 4, 5}));
    EXPECT_NE(failures[0].reason.find("no object '/Canvas/Nothing'"), std::string::npos);
    EXPECT_NE(failures[1].reason.find("is hidden"), std::string::npos);
    EXPECT_NE(failures[2].reason.find("is not interactable"), std::string::npos);
    EXPECT_NE(failures[3].reason.find("covered by /Canvas/Popup"), std::string::npos);
    EXPECT_NE(failures[4].reason.find("does not take the pointer"), std::string::npos);
    EXPECT_EQ(clicks, 0);
    // The failure carries its step written out again as compact JSON, so the space after the colon
    // in the script is gone.
    EXPECT_EQ(failures[3].text, R"({"click":"/Canvas/Buy"})");
}

// Failed steps stand between good ones on purpose of checking that play goes on: step 6 still runs
// after step 5 has failed, and later steps see what it changed.
TEST_F(ScenarioPlay, CallsAndExpectationsFollowTargetsAndReportWhatDidNotHold) {
    ScenarioLog log;
    // The log is created before this warning and the warning comes before the play, yet step 12
    // finds it. The messages a scenario can check are therefore not limited to those written while
    // it runs.
    Log::Warning("the stable door is open");
    auto failures = Play(R"([
        {"call": {"object": "/Canvas/Label", "component": "UI::Text", "operation": "text", "arg": "Thunder"}},
        {"expect": {"object": "/Canvas/Label", "text": "Thunder"}},
        {"expect": {"type": "UI::Text", "field": "text", "equals": "Thunder"}},
        {"expect": {"object": "/Canvas/Label", "field": "UI::Text.fontSize", "equals": 14}},
        {"expect": {"object": "/Canvas/Label", "text": "Storm"}},
        {"call": {"object": "/Canvas/Buy", "operation": "SetActive", "arg": false}},
        {"expect": {"object": "/Canvas/Buy", "active": false}},
        {"expect": {"object": "/Canvas/Buy", "component": "UI::Button", "active": true}},
        {"expect": {"pref": {"kind": "int", "key": "Coins", "equals": 270}}},
        {"expect": {"pref": {"kind": "int", "key": "Gems", "has": true}}},
        {"expect": {"pref": {"kind": "float", "key": "Gems", "equals": 1}}},
        {"expect": {"log": "door is open"}},
        {"expect": {"log": "door is shut"}},
        {"frames": 3},
        {"expect": {"type": "UI::Button", "field": "interactable", "equals": true}},
        {"call": {"object": "/Canvas/Gone", "component": "UI::Text", "operation": "text", "arg": "x"}}
    ])",
                         &log);
    // Step 6 switches Buy off, which decides two later results. Step 8 fails because the button
    // component is not active either, and step 15 because a target given by type is looked for
    // among active components, and Buy held the only button.
    ASSERT_EQ(Steps(failures), (std::vector<int32_t>{5, 8, 10, 11, 13, 15, 16}));
    EXPECT_EQ(failures[0].reason, R"(the text is "Thunder", expected "Storm")");
    EXPECT_EQ(failures[1].reason, "it is not active");
    EXPECT_EQ(failures[2].reason, "int 'Gems' is not stored");
    EXPECT_EQ(failures[3].reason, "only ints here");
    EXPECT_EQ(failures[4].reason, R"(no message contains "door is shut")");
    EXPECT_EQ(failures[5].reason, "no active UI::Button in the loaded scenes");
    EXPECT_EQ(failures[6].reason, "no object '/Canvas/Gone' in the loaded scenes");
    // All three frames come from the "frames" step. Calls and expectations take no frame, whether
    // they hold or fail, so a check sees the state the step before it left.
    EXPECT_EQ(engine.time().frameCount, 3);
    EXPECT_EQ(Scenario::Describe(failures[0]),
              R"(step 5 failed: {"expect":{"object":"/Canvas/Label","text":"Storm"}}: )"
              R"(the text is "Thunder", expected "Storm")");
}

// Step 4 asks for a scene that is not in the list, and step 5 then finds Treat still loaded, so a
// refused load leaves the current scene in place.
TEST_F(ScenarioPlay, ALoadStepChangesSceneByNameAndNamesOneThatIsNotInTheList) {
    // Both scenes use this one builder, so the Stall object shows that a scene was built but not
    // which one; the "scene" checks tell them apart.
    auto build = [](Scene& s, std::string&) {
        s.CreateRoot("Stall");
        return true;
    };
    engine.scenes().SetSceneList({{"Menu", build}, {"Treat", build}});
    auto failures = Play(R"([
        {"load": "Treat"},
        {"expect": {"scene": "Treat"}},
        {"expect": {"object": "/Stall", "active": true}},
        {"load": "Stable"},
        {"expect": {"scene": "Treat"}}
    ])");
    ASSERT_EQ(Steps(failures), (std::vector<int32_t>{4}));
    EXPECT_EQ(failures[0].reason, "there is no scene 'Stable' in the scene list");
    // The good load takes one frame, after which the new scene and its objects can be checked. The
    // refused load and the three expectations take none.
    EXPECT_EQ(engine.time().frameCount, 1);
}

// The first three steps hold and the last four fail, one for each way a file check can go wrong:
// another size, not a PNG, not there, and there when it should not be.
TEST_F(ScenarioPlay, FilesOfTheDataFolderAreFoundAndTheirPngSizeRead) {
    testing_support::TempDir dir;
    DataFolder::SetOverride(dir.path().string());
    gl::Pixels pixels;
    pixels.width = 3;
    pixels.height = 2;
    // Four bytes a pixel, 24 in all. Width and height differ so that a mix-up of the two would
    // show: [3, 2] must pass and [2, 3] must fail.
    pixels.rgba.assign(3 * 2 * 4, 200);
    ASSERT_TRUE(gl::WritePng(dir.File("shot.png"), pixels));
    // The stream is a temporary, so it is flushed and closed at the end of this statement and the
    // text is on disk before the script looks at the file.
    std::ofstream(dir.File("notes.txt")) << "hay";
    auto failures = Play(R"([
        {"expect": {"file": "shot.png"}},
        {"expect": {"file": "shot.png", "png": [3, 2]}},
        {"expect": {"file": "missing.png", "exists": false}},
        {"expect": {"file": "shot.png", "png": [2, 3]}},
        {"expect": {"file": "notes.txt", "png": [3, 2]}},
        {"expect": {"file": "missing.png"}},
        {"expect": {"file": "notes.txt", "exists": false}}
    ])");
    // Reset before the assertion below, which leaves the test at once when it fails and would
    // otherwise keep the override in force for the tests that follow.
    DataFolder::SetOverride("");
    ASSERT_EQ(Steps(failures), (std::vector<int32_t>{4, 5, 6, 7}));
    EXPECT_EQ(failures[0].reason, "shot.png: it is a PNG of 3 x 2, expected 2 x 3");
    EXPECT_EQ(failures[1].reason, "notes.txt: it is not a PNG file");
    EXPECT_EQ(failures[2].reason, "missing.png is not in the data folder");
    EXPECT_EQ(failures[3].reason, "notes.txt is in the data folder");
}

// Numbers are compared by their difference and points by the straight distance between them, and a
// distance equal to "within" still passes.
TEST_F(ScenarioPlay, AToleranceComparesNumbersAndPointsByTheirDistance) {
    // The flag stands exactly 1 from [1, 2, 3], so step 1 passes at 1 and step 2 fails at 0.99.
    // Step 3 gives a point of two numbers, which no tolerance makes comparable with one of three.
    // The label's font size is 14, so 15 is within 1 and 16 is not.
    engine.CreateObject("Flag")->position({1, 2, 2});
    auto failures = Play(R"([
        {"expect": {"object": "/Flag", "field": "position", "equals": [1, 2, 3], "within": 1}},
        {"expect": {"object": "/Flag", "field": "position", "equals": [1, 2, 3], "within": 0.99}},
        {"expect": {"object": "/Flag", "field": "position", "equals": [1, 2], "within": 5}},
        {"expect": {"object": "/Canvas/Label", "field": "UI::Text.fontSize", "equals": 15, "within": 1}},
        {"expect": {"object": "/Canvas/Label", "field": "UI::Text.fontSize", "equals": 16, "within": 1}}
    ])");
    ASSERT_EQ(Steps(failures), (std::vector<int32_t>{2, 3, 5}));
    EXPECT_NE(failures[0].reason.find("1 from [1,2,3] (within 0.99 expected)"), std::string::npos)
        << failures[0].reason;
    EXPECT_NE(failures[1].reason.find("not comparable with [1,2]"), std::string::npos);
    EXPECT_NE(failures[2].reason.find("2 from 16"), std::string::npos) << failures[2].reason;
}

// The raw pointer steps press and release at (150, 120), which is inside Buy but away from its
// centre, and together they make one click.
TEST_F(ScenarioPlay, WaitsAdvanceWholeFramesAndRawInputArrivesInTheNextFrame) {
    auto failures = Play(R"([{"wait": 0.1}, {"wait": 0.03},
        {"pointer": {"x": 150, "y": 120, "down": true}}, {"pointer": {"x": 150, "y": 120, "down": false}},
        {"key": {"name": "Escape", "down": true}}, {"axis": {"Throttle": 0.25}}])");
    EXPECT_TRUE(failures.empty());
    // The first wait is 0.1 / 0.02 = 5 frames and the second is 1.5 frames, counted as 2. The two
    // pointer steps, the key and the axis take one frame each, which brings the total to 11.
    EXPECT_EQ(engine.time().frameCount, 5 + 2 + 2 + 2);  // 0.03 s at 50 fps is 2 frames
    EXPECT_EQ(clicks, 1);
    // The script has no step that lets Escape go or sets the axis back, so both still hold their
    // scripted values when the run has ended.
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    EXPECT_EQ(input.GetAxis("Throttle"), 0.25f);
    EXPECT_EQ(input.GetAxisRaw("Throttle"), 0.25f);
    input.SetAxisOverride("Throttle", std::nullopt);
    EXPECT_EQ(input.GetAxis("Horizontal"), 0.0f);
}

// A window run: each frame pumps the window first, clicks go out as the
// window's mouse events (here fed straight to the input, as the pump would),
// and window keys need a window.
TEST_F(ScenarioPlay, AWindowRunPumpsEachFrameAndSendsClicksAndKeysThroughTheWindow) {
    std::vector<std::string> errors;
    auto scenario = Scenario::Parse(
        R"([{"click": "/Canvas/Buy"}, {"windowKey": "F11"}, {"frames": 1}])", errors);
    ASSERT_TRUE(scenario);
    Scenario::Hooks hooks;
    // With no hooks set the click goes in as scripted input and the window key has nowhere to go.
    // The same parsed scenario is run again below, so a run must not use it up.
    auto headless = scenario->Run(engine, hooks);
    ASSERT_EQ(Steps(headless), (std::vector<int32_t>{2}));
    EXPECT_NE(headless[0].reason.find("needs a window run"), std::string::npos);
    EXPECT_EQ(clicks, 1);  // by the scripted input

    int pumps = 0;
    std::vector<std::string> sent;
    hooks.beforeFrame = [&] { ++pumps; };
    // An empty down is a plain move, true a press and false a release. The hook stands in for the
    // window, so it has to pass the event on to the input itself; if it only recorded it, Buy
    // would not be clicked a second time.
    hooks.windowPointer = [&](Vector2 p, std::optional<bool> down) {
        sent.push_back(fmt::format("{} {:.0f},{:.0f} f{}",
                                   !down   ? "move"
                                   : *down ? "down"
                                           : "up",
                                   p.x, p.y, engine.time().frameCount));
        if (!down)
            input.MouseMoved(p);
        else if (*down)
            input.MouseButtonDown(0, p);
        else
            input.MouseButtonUp(0, p);
    };
    hooks.windowKey = [&](const std::string& key, bool down) {
        sent.push_back(key + (down ? " down" : " up") + " f" +
                       std::to_string(engine.time().frameCount));
    };
    // The headless run has already moved the frame counter on, so the frames recorded below are
    // compared as offsets from here.
    const int64_t start = engine.time().frameCount;
    EXPECT_TRUE(scenario->Run(engine, hooks).empty());
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(pumps, 5);  // one before each frame: 2 + 2 + 1
    const auto f = [&](int64_t n) { return std::to_string(start + n); };
    // Each event carries the frame count at the moment it was sent. Move and press go out together
    // before the first frame, the release before the second, F11 down before the third and F11 up
    // before the fourth; the fifth frame, from "frames", sends nothing.
    EXPECT_EQ(sent, (std::vector<std::string>{"move 200,140 f" + f(0), "down 200,140 f" + f(0),
                                              "up 200,140 f" + f(1), "F11 down f" + f(2),
                                              "F11 up f" + f(3)}));
}

TEST_F(ScenarioPlay, ScreenshotsNeedTheRendererAndComeAfterAFrame) {
    std::vector<std::string> errors;
    auto scenario =
        Scenario::Parse(R"([{"screenshot": "a.png"}, {"screenshot": "b.png"}])", errors);
    ASSERT_TRUE(scenario);
    Scenario::Hooks hooks;
    // Without the screenshot hook both steps fail, and no frame is run. That is why the next run,
    // on the same engine, can expect its pictures at frame 1.
    EXPECT_EQ(scenario->Run(engine, hooks).size(), 2u);
    std::vector<std::pair<std::string, int64_t>> shots;
    hooks.screenshot = [&](const std::string& file, std::string&) {
        shots.emplace_back(file, engine.time().frameCount);
        return true;
    };
    EXPECT_TRUE(scenario->Run(engine, hooks).empty());
    // Nothing has been drawn when the first screenshot is reached, so one frame is run for it. The
    // second finds that frame still current and reads it again, so both carry the number 1.
    EXPECT_EQ(shots, (std::vector<std::pair<std::string, int64_t>>{{"a.png", 1}, {"b.png", 1}}));
}

// Only the frame a screenshot reads is drawn; checks and calls between do not
// move it, and a screenshot after a step that failed short of its frames adds
// one drawn frame rather than read a picture never drawn.
TEST_F(ScenarioPlay, OnlyTheFramesAScreenshotReadsAreDrawn) {
    std::vector<std::string> errors;
    auto scenario = Scenario::Parse(R"([
        {"frames": 3}, {"expect": {"object": "/Canvas/Label", "text": ""}}, {"call": {"object": "/Canvas/Buy",
         "operation": "SetActive", "arg": true}}, {"wait": 0}, {"screenshot": "a.png"},
        {"wait": 0.1}, {"click": "/Canvas/Nothing"}, {"screenshot": "b.png"},
        {"frames": 2}, {"screenshot": "c.png"}])",
                                    errors);
    ASSERT_TRUE(scenario) << errors[0];
    Scenario::Hooks hooks;
    hooks.fps = 50;
    std::vector<int64_t> drawn;
    int64_t frames = 0;
    bool drawing = false;
    // Called before a frame is run, while the counter still holds the number of the one before,
    // hence the + 1. The flag is kept so that the screenshot hook can tell whether the latest
    // frame was a drawn one.
    hooks.drawFrame = [&](bool draw) {
        ++frames;
        drawing = draw;
        if (draw) drawn.push_back(engine.time().frameCount + 1);
    };
    std::vector<std::pair<std::string, int64_t>> shots;
    hooks.screenshot = [&](const std::string& file, std::string&) {
        EXPECT_TRUE(drawing) << file << " reads a frame that was not drawn";
        shots.emplace_back(file, engine.time().frameCount);
        return true;
    };
    const auto failures = scenario->Run(engine, hooks);
    EXPECT_EQ(Steps(failures), (std::vector<int32_t>{7}));
    // Three from "frames", five from the wait of 0.1 s, one added for b.png and two from the last
    // "frames". The click in step 7 finds no object and runs none of its own.
    EXPECT_EQ(frames, 3 + 5 + 1 + 2);
    // Frame 3 is the last before a.png, as the steps between take no frames. Frame 8 ends the wait
    // but is not drawn, since the click was due to run frames after it; when the click fails,
    // frame 9 is added and drawn for b.png. Of the last two frames only 11 is read.
    EXPECT_EQ(drawn, (std::vector<int64_t>{3, 9, 11}));
    EXPECT_EQ(shots, (std::vector<std::pair<std::string, int64_t>>{
                         {"a.png", 3}, {"b.png", 9}, {"c.png", 11}}));
}
// A camera at the origin looking along +z over an 800 x 600 screen, with
// colliders in and out of its view.
class ScenarioWorldClick : public ScenarioPlay {
  protected:
    SceneObject* cameraObject = engine.CreateObject("Main Camera");
    Camera* camera = cameraObject->AddComponent<Camera>();
    int pileClicks = 0;
    std::vector<Vector3> groundPoints;

    ScenarioWorldClick() {
        cameraObject->tag(Camera::kMainCameraTag);
        cameraObject->AddComponent<PhysicsRaycaster>();
        InstallWorldPicking(engine);
        // A cube with edges of 2 centred 10 ahead of the camera, so its near face is at z = 9 and
        // it fills the middle of the view.
        SceneObject* pile = Box("Pile", {0, 0, 10}, Vector3(2));
        pile->AddComponent<PointerClickEvents>()->onClick.AddListener(&pileClicks,
                                                                      [this] { ++pileClicks; });
        // A slab 1 thick centred at y = -3, so its upper face lies at y = -2.5. The listener keeps
        // the world point that was hit, which lets a test check the place of a click as well as
        // its arrival.
        SceneObject* ground = Box("Ground", {0, -3, 10}, {20, 1, 20});
        ground->AddComponent<PointerClickPosition>()->onClick.AddListener(
            &groundPoints, [this](Vector3 p) { groundPoints.push_back(p); });
        // From here on, each object is one that a click must not reach, and each for a reason of
        // its own: this one is inactive, the next ones are behind the camera, outside the view and
        // hidden by the pile.
        Box("Hidden", {2, 0, 10}, Vector3(1))->SetActive(false);
        Box("Behind", {0, 0, -10}, Vector3(2));
        Box("Aside", {100, 0, 10}, Vector3(2));
        Box("Hiding", {0, 0, 30}, Vector3(2));  // straight behind the pile
        // Has no collider, so although it is in view there is nothing on it for the pointer to
        // hit.
        engine.CreateObject("Bare")->position({-3, 2, 10});
        // Seen where the Buy button is drawn.
        Box("UnderBuy", camera->ScreenToWorldPoint({200, 140, 12}), Vector3(1));
    }

    // Makes an object with a box collider and nothing to draw. The size is the full length of the
    // edges, centred on the position, and the object is returned so that a caller can add a
    // listener or switch it off.
    SceneObject* Box(const char* name, Vector3 position, Vector3 size) {
        SceneObject* o = engine.CreateObject(name);
        o->position(position);
        o->AddComponent<BoxCollider>()->size = size;
        return o;
    }
};

// "at" is counted from the object's own position: the ground is at (0, -3, 10), so [3, 0.5, 0]
// means (3, -2.5, 10), a point on its upper face. The hit is compared with a small tolerance
// because it has gone to the screen and back.
TEST_F(ScenarioWorldClick, ClicksTapWhereTheCameraShowsTheObjectOrAPointOfIt) {
    auto failures = Play(R"([{"clickWorld": "/Pile"},
        {"clickWorld": {"object": "/Ground", "at": [3, 0.5, 0]}}])");
    EXPECT_TRUE(failures.empty()) << failures[0].reason;
    EXPECT_EQ(pileClicks, 1);
    ASSERT_EQ(groundPoints.size(), 1u);
    EXPECT_NEAR(glm::length(groundPoints[0] - Vector3(3, -2.5f, 10)), 0.0f, 1e-3f);
    EXPECT_EQ(engine.time().frameCount, 4);  // two frames each
}

TEST_F(ScenarioWorldClick, AClickFailsWhereThePointerWouldNotReachTheObject) {
    auto failures = Play(R"([{"clickWorld": "/Nothing"}, {"clickWorld": "/Hidden"},
        {"clickWorld": "/Behind"}, {"clickWorld": "/Aside"}, {"clickWorld": "/Hiding"},
        {"clickWorld": "/Bare"}, {"clickWorld": "/UnderBuy"}])");
    // Asserting on all seven step numbers also fixes the number of failures, so the loop below
    // stays within reasons and pairs each failure with its own text. The order of that table must
    // follow the order of the steps.
    ASSERT_EQ(Steps(failures), (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7}));
    const char* const reasons[] = {"no object '/Nothing'",
                                   "/Hidden is inactive",
                                   "/Behind is behind the camera",
                                   "/Aside is off screen",
                                   "/Hiding is covered by /Pile",
                                   "/Bare does not take the pointer",
                                   "/UnderBuy is covered by /Canvas/Buy"};
    for (size_t i = 0; i < failures.size(); ++i)
        EXPECT_NE(failures[i].reason.find(reasons[i]), std::string::npos) << failures[i].reason;
    EXPECT_EQ(pileClicks + clicks, 0);
    // A world click is checked before any pointer input is sent, so a refused one takes no frame,
    // unlike the two frames of a click that goes through.
    EXPECT_EQ(engine.time().frameCount, 0);
}

}  // namespace
}  // namespace platform::ui::testing
