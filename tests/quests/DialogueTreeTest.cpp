// Dialogue trees and the dialogue system: walking the lines, completing (again),
// clamped jumps, restarting on activation, detaching on deactivation, and the
// line passed through scene wiring.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/content/DataAsset.h"
#include "platform/scene/Engine.h"
#include "quests/DialogueSystem.h"
#include "quests/DialogueTreeSO.h"

using namespace platform;
using ZAROZURIV::DialogueSystem::Dialogue;
using ZAROZURIV::DialogueSystem::DialogueTreeSO;
using ZAROZURIV::DialogueSystem::DialogueType;

namespace {

// Receives what the scene wires to the dialogue system's events.
class LineRecorder : public Component {
  public:
    // Shown lines and "done" marks share one list, so comparing it checks their order relative to
    // each other as well as their text.
    std::vector<std::string> got;
    void Show(Dialogue d) { got.push_back(d.value); }
    void Done() { got.push_back("done"); }
};
const bool registered =
    RegisterType<LineRecorder>(platform::TypeRegistry::Instance(), "Test::LineRecorder")
        .Base<Component>()
        .Operation("Show", &LineRecorder::Show)
        .Operation("Done", &LineRecorder::Done)
        .Done();

// Builds a tree that nothing owns or listens to yet, so a test can still change it before handing
// it to the assets.
std::unique_ptr<DialogueTreeSO> Tree(std::vector<std::string> lines) {
    auto tree = std::make_unique<DialogueTreeSO>();
    for (auto& l : lines) {
        Dialogue d;
        d.value = l;
        d.dialogueType = DialogueType::Speaker1;
        tree->dialogues.push_back(d);
    }
    return tree;
}

// gtest constructs a fresh fixture for each test, so the engine, its assets and the recorder start
// out new every time.
struct DialogueTest : ::testing::Test {
    Engine engine;
    LineRecorder* recorder = nullptr;

    void SetUp() override {
        recorder = engine.CreateObject("Recorder")->AddComponent<LineRecorder>();
    }
    // Hands the tree to the engine's assets and returns the pointer for the test to drive. The
    // path is fixed, so a test that calls this again has to unload the earlier tree first.
    DialogueTreeSO* AddTree(std::vector<std::string> lines) {
        return engine.assets().Add("dialogues/Tutorial", Tree(std::move(lines)));
    }
    // A dialogue system wired as a scene would wire it, created inactive.
    DialogueSystem* System(DialogueTreeSO* tree, SceneObject*& object) {
        object = engine.CreateObject("Dialogue");
        // Activation shows the first line at once, so the object must stay inactive until the tree
        // and both events are wired. The caller activates it through the object reference it gets
        // back.
        object->SetActive(false);
        auto* s = object->AddComponent<DialogueSystem>();
        s->dialogueTree = tree;
        // The trailing true passes on the event's own argument, here the current line, in place of
        // the fixed Value().
        s->onCurrentDialogueUpdated.AddPersistentCall(recorder, "Show", Value(), true);
        s->onDialoguesCompleted.AddPersistentCall(recorder, "Done");
        return s;
    }
};

// With three lines, activation shows "a", the first two calls show "b" and "c", and the third and
// fourth each report "done".
TEST_F(DialogueTest, ConversationsWalkTheirLinesAndCompleteAgainOnEveryFurtherCall) {
    struct Case {
        std::vector<std::string> lines;
        int nextCalls;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {{"a", "b", "c"}, 4, {"a", "b", "c", "done", "done"}},
        {{"only"}, 2, {"only", "done", "done"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines.size());
        // AddTree reuses one path, so the tree from the previous pass has to go before the next
        // one is added.
        engine.assets().Unload("dialogues/Tutorial");
        recorder->got.clear();
        DialogueTreeSO* tree = AddTree(c.lines);
        SceneObject* object;
        DialogueSystem* system = System(tree, object);
        object->SetActive(true);
        EXPECT_EQ(recorder->got, std::vector<std::string>{c.lines[0]});
        for (int i = 0; i < c.nextCalls; ++i) {
            // Checked before the call, so it describes the state left by the earlier ones. With
            // three lines, i = 0 to 2 must find the tree not completed; the call made at i = 2
            // completes it, and i = 3 is the first to see true.
            EXPECT_EQ(tree->hasCompleted, i >= int(c.lines.size()));
            system->ShowNextDialogue();
        }
        EXPECT_EQ(recorder->got, c.expected);
        EXPECT_TRUE(tree->hasCompleted);
        // Running past the end leaves the index on the last line instead of one beyond it, so
        // currentDialogue() still has a line to return.
        EXPECT_EQ(tree->currentDialogueIndex, int32_t(c.lines.size()) - 1);
        // Destroys this pass's system before the next pass unloads the tree it is attached to.
        engine.DestroyNow(object);
    }
}

TEST_F(DialogueTest, JumpsAreClampedToTheLines) {
    DialogueTreeSO* tree = AddTree({"a", "b", "c"});
    std::vector<std::string> shown;
    // The address of the list serves as the listener's key. No dialogue system is involved here;
    // the tree is driven directly.
    tree->onCurrentDialogueUpdated.Attach(&shown, [&](Dialogue d) { shown.push_back(d.value); });
    // Each pair is the requested index and the one reached. The last valid index is 2, so 7
    // becomes 2 and -1 becomes 0, while 1 and 2 are taken as they are.
    const std::vector<std::pair<int32_t, int32_t>> jumps = {{7, 2}, {-1, 0}, {1, 1}, {2, 2}};
    for (auto [to, index] : jumps) {
        tree->MoveToDialogue(to);
        EXPECT_EQ(tree->currentDialogueIndex, index) << to;
        // An ASSERT, because the next line dereferences the pointer.
        ASSERT_NE(tree->currentDialogue(), nullptr);
        EXPECT_EQ(tree->currentDialogue()->value, tree->dialogues[size_t(index)].value);
    }
    // One notification per jump, carrying the line actually reached: the request for 7 reports
    // "c".
    EXPECT_EQ(shown, (std::vector<std::string>{"c", "a", "b", "c"}));
}

TEST_F(DialogueTest, ResettingTellsNobodyAndReactivationStartsOverKeepingCompletion) {
    DialogueTreeSO* tree = AddTree({"a", "b"});
    SceneObject* object;
    DialogueSystem* system = System(tree, object);
    object->SetActive(true);
    // Activation has already shown "a", so this call shows "b" and the next one runs past the end
    // and completes the tree.
    system->ShowNextDialogue();
    system->ShowNextDialogue();
    ASSERT_TRUE(tree->hasCompleted);

    // Deactivated: the tree no longer reaches the scene.
    object->SetActive(false);
    EXPECT_TRUE(tree->onCurrentDialogueUpdated.empty());
    EXPECT_TRUE(tree->onDialoguesCompleted.empty());
    recorder->got.clear();
    // Index 1 is the last line, so the jump raises the line event and the progress after it raises
    // completion. With the system detached, neither may reach the recorder.
    tree->MoveToDialogue(1);
    tree->ProgressDialogueTree();
    EXPECT_TRUE(recorder->got.empty());

    object->SetActive(true);
    // Deactivation left the tree at its last line, yet the conversation begins again with "a",
    // shown once.
    EXPECT_EQ(recorder->got, std::vector<std::string>{"a"});
    EXPECT_EQ(tree->currentDialogueIndex, 0);
    EXPECT_TRUE(tree->hasCompleted);  // activation does not clear it

    // Moved by hand so that the reset has an index to undo; hasCompleted is still true from the
    // first run.
    tree->currentDialogueIndex = 1;
    tree->ResetDialogueTree();
    EXPECT_EQ(tree->currentDialogueIndex, 0);
    EXPECT_FALSE(tree->hasCompleted);
    // Still just the "a" from reactivation: the reset went back to index 0 without raising the
    // line event, although the system is attached.
    EXPECT_EQ(recorder->got, std::vector<std::string>{"a"});
}

TEST_F(DialogueTest, ATreeOutlivesItsDestroyedSystem) {
    DialogueTreeSO* tree = AddTree({"a", "b"});
    SceneObject* object;
    System(tree, object);
    object->SetActive(true);
    engine.Destroy(object);
    // Gives the engine a frame to carry out the destruction before the tree's events are checked.
    engine.Step(0.02f);
    EXPECT_TRUE(tree->onCurrentDialogueUpdated.empty());
    EXPECT_TRUE(tree->onDialoguesCompleted.empty());
    tree->ProgressDialogueTree();  // would call into the destroyed system otherwise
    tree->ProgressDialogueTree();
    // Activation put the tree at index 0, so of its two lines the first progress reaches "b" and
    // the second completes, with no listeners left.
    EXPECT_TRUE(tree->hasCompleted);
}

TEST_F(DialogueTest, LoadingATreeTellsAListenerAttachedBeforeTheCurrentLine) {
    auto made = Tree({"a", "b", "c"});
    // Set to 1 so that the expected "b" tells the current line apart from the first one.
    made->currentDialogueIndex = 1;  // authored
    std::vector<std::string> shown;
    // Attached while the test still owns the tree, since adding it to the assets is what raises
    // the event.
    made->onCurrentDialogueUpdated.Attach(&shown, [&](Dialogue d) { shown.push_back(d.value); });
    engine.assets().Add("dialogues/Loaded", std::move(made));
    EXPECT_EQ(shown, std::vector<std::string>{"b"});

    // Nobody attached: loading is silent.
    EXPECT_NE(AddTree({"x"}), nullptr);
}

TEST_F(DialogueTest, AnEmptyTreeShowsNothingAndCompletes) {
    DialogueTreeSO* tree = AddTree({});
    SceneObject* object;
    DialogueSystem* system = System(tree, object);
    object->SetActive(true);
    EXPECT_TRUE(recorder->got.empty());
    EXPECT_EQ(tree->currentDialogue(), nullptr);
    // With no lines the tree is already at its end, so the first advance reports completion.
    system->ShowNextDialogue();
    EXPECT_EQ(recorder->got, std::vector<std::string>{"done"});
}

TEST_F(DialogueTest, ASystemWithoutATreeDoesNothing) {
    SceneObject* object;
    // The recorder is wired as usual, so a stray event from activating, advancing or deactivating
    // without a tree would show up in its list.
    DialogueSystem* system = System(nullptr, object);
    object->SetActive(true);
    system->ShowNextDialogue();
    object->SetActive(false);
    EXPECT_TRUE(recorder->got.empty());
}

TEST_F(DialogueTest, TypesAreKnownToContentByTheirNames) {
    for (const char* name :
         {"ZAROZURIV::DialogueSystem::Dialogue", "ZAROZURIV::DialogueSystem::DialogueTreeSO",
          "DialogueSystem", "DialogueUI", "DialogueSpeakerUI", "TextTyper", "QuestProgressDisplay"})
        EXPECT_NE(TypeRegistry::Find(name), nullptr) << name;
    const EnumInfo* type = TypeRegistry::FindEnum("ZAROZURIV::DialogueSystem::DialogueType");
    ASSERT_NE(type, nullptr);
    for (auto [member, value] : std::vector<std::pair<const char*, int32_t>>{
             {"DialogueOnly", 0}, {"Speaker1", 1}, {"Speaker2", 2}}) {
        // Starts at a value that none of the members has, so a Parse that returned true without
        // writing v would fail the comparison.
        int32_t v = -1;
        EXPECT_TRUE(type->Parse(member, v));
        EXPECT_EQ(v, value);
    }
}

}  // namespace
