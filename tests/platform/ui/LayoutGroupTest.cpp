// The layout group base: its four-step pass, when the pass runs, and the
// helpers derived groups place their children with.
#include <string>
#include <vector>

#include "platform/ui/UiFixture.h"

namespace platform::ui::testing {
namespace {

// Records its steps into a shared log.
class RecordingLayout : public LayoutGroup {
  public:
    // Null until MakeRecording sets it after adding the component, so Note stays silent before
    // that.
    std::vector<std::string>* log = nullptr;
    // Put before each entry to tell groups apart that share a log. It stays empty when a test has
    // only one group.
    std::string tag;

    void CalculateLayoutInputHorizontal() override {
        // The base step gathers the children that take part, so it has to come before
        // rectChildren() is counted.
        LayoutGroup::CalculateLayoutInputHorizontal();
        Note("inputH(" + std::to_string(rectChildren().size()) + ")");
    }
    void CalculateLayoutInputVertical() override { Note("inputV"); }
    void SetLayoutHorizontal() override { Note("setH"); }
    void SetLayoutVertical() override { Note("setV"); }

  private:
    void Note(const std::string& s) {
        if (log) log->push_back(tag + s);
    }
};

// Lays its children out in a row of fixed cells, aligned as a block.
class RowLayout : public LayoutGroup {
  public:
    Vector2 cell{50, 50};
    using LayoutGroup::GetStartOffset;

    void CalculateLayoutInputHorizontal() override {
        LayoutGroup::CalculateLayoutInputHorizontal();
        const float w = cell.x * float(rectChildren().size()) + float(padding().horizontal());
        SetLayoutInputForAxis(w, w, -1, 0);
    }
    void CalculateLayoutInputVertical() override {
        const float h = cell.y + float(padding().vertical());
        SetLayoutInputForAxis(h, h, -1, 1);
    }
    void SetLayoutHorizontal() override {
        // The row is aligned as one block: the offset is asked for once with the total width, and
        // each child then moves on by one cell.
        const float start = GetStartOffset(0, cell.x * float(rectChildren().size()));
        for (size_t i = 0; i < rectChildren().size(); ++i)
            SetChildAlongAxis(rectChildren()[i].get(), 0, start + cell.x * float(i), cell.x);
    }
    void SetLayoutVertical() override {
        const float start = GetStartOffset(1, cell.y);
        for (const auto& child : rectChildren()) SetChildAlongAxis(child.get(), 1, start, cell.y);
    }
};

class LayoutGroupTest : public UiFixture {
  protected:
    SceneObject* canvas = MakeCanvas();
    std::vector<std::string> log;

    RecordingLayout* MakeRecording(SceneObject* parent, const char* tag, Rect box) {
        RectTransform* rt = MakeBox(parent, tag, box);
        auto* g = rt->sceneObject()->AddComponent<RecordingLayout>();
        g->log = &log;
        g->tag = tag;
        return g;
    }
};

TEST_F(LayoutGroupTest, APassCallsTheFourStepsInOrderAfterCollectingTheChildren) {
    RecordingLayout* group = MakeRecording(canvas, "", {0, 0, 300, 200});
    SceneObject* o = group->sceneObject();
    MakeBox(o, "A", {0, 0, 10, 10});
    MakeBox(o, "B", {0, 0, 10, 10});
    MakeBox(o, "Hidden", {0, 0, 10, 10})->sceneObject()->SetActive(false);
    MakeBox(o, "Ignored", {0, 0, 10, 10})
        ->sceneObject()
        ->AddComponent<LayoutElement>()
        ->ignoreLayout = true;
    // The fifth child, and one without a RectTransform. Like the inactive and the ignored one it
    // is left out, so the pass counts 2.
    engine.CreateObject("NoRect", o);
    log.clear();
    // Runs the pass on the spot, without waiting for a frame.
    group->Rebuild();
    EXPECT_EQ(log, (std::vector<std::string>{"inputH(2)", "inputV", "setH", "setV"}));
    ASSERT_EQ(group->rectChildren().size(), 2u);
    EXPECT_EQ(group->rectChildren()[0]->sceneObject()->name(), "A");
    EXPECT_EQ(group->rectChildren()[1]->sceneObject()->name(), "B");
}

TEST_F(LayoutGroupTest, ThePassRunsOncePerFrameOnlyWhenSomethingChanged) {
    RecordingLayout* group = MakeRecording(canvas, "", {0, 0, 300, 200});
    SceneObject* o = group->sceneObject();
    RectTransform* a = MakeBox(o, "A", {0, 0, 10, 10});
    // setV is the last step of a pass, so with one untagged group its count is the number of
    // completed passes.
    auto passes = [&] { return std::count(log.begin(), log.end(), "setV"); };

    Step();
    EXPECT_EQ(passes(), 1) << "a newly activated group lays out";
    Step(3);
    EXPECT_EQ(passes(), 1) << "nothing changed";

    group->SetDirty();
    group->SetDirty();
    Step();
    EXPECT_EQ(passes(), 2) << "marked dirty twice, laid out once";

    MakeBox(o, "B", {0, 0, 10, 10});
    Step();
    EXPECT_EQ(passes(), 3) << "a child was added";
    a->sceneObject()->SetActive(false);
    Step();
    EXPECT_EQ(passes(), 4) << "a child left the layout";
    group->GetComponent<RectTransform>()->sizeDelta({400, 200});
    Step();
    EXPECT_EQ(passes(), 5) << "the group's rectangle changed size";
    a->sizeDelta({99, 99});
    Step();
    EXPECT_EQ(passes(), 5) << "a child's own size is the group's to set, not a reason to run";

    // The first call changes the value and marks the group dirty, and repeating it does not clear
    // the mark. After the step an equal value leaves the group unmarked.
    group->padding(RectOffset{1, 2, 3, 4});
    group->padding(RectOffset{1, 2, 3, 4});
    EXPECT_TRUE(group->dirty());
    Step();
    group->padding(RectOffset{1, 2, 3, 4});  // the same value again
    EXPECT_FALSE(group->dirty());
    group->sceneObject()->SetActive(false);
    group->SetDirty();
    Step();
    // The sixth pass came from the padding change. Marking the inactive group dirty added none.
    EXPECT_EQ(passes(), 6) << "an inactive group does not lay out";
}

TEST_F(LayoutGroupTest, OuterGroupsLayOutBeforeTheGroupsInside) {
    RecordingLayout* outer = MakeRecording(canvas, "outer:", {0, 0, 300, 200});
    RecordingLayout* inner = MakeRecording(outer->sceneObject(), "inner:", {0, 0, 100, 100});
    // Activation order puts the inner one first in line; depth decides.
    outer->sceneObject()->SetActive(false);
    inner->sceneObject()->SetActive(false);
    inner->sceneObject()->SetActive(true);
    outer->sceneObject()->SetActive(true);
    log.clear();
    Step();
    // Two groups with four steps each. Entry 4 is the first step of the second pass, so the outer
    // group has finished all four before the inner one begins.
    ASSERT_EQ(log.size(), 8u);
    EXPECT_EQ(log[0], "outer:inputH(1)");
    EXPECT_EQ(log[4], "inner:inputH(0)");
}

TEST_F(LayoutGroupTest, StartOffsetPlacesABlockByPaddingAndChildAlignment) {
    RectTransform* rt = MakeBox(canvas, "Row", {100, 100, 300, 200});
    auto* row = rt->sceneObject()->AddComponent<RowLayout>();
    row->padding(RectOffset{10, 20, 30, 40});
    // Block 100 wide, 50 high: 170 spare across, 80 spare down.
    const struct {
        TextAnchor alignment;
        // The offset is the leading padding plus a share of the spare space. Across that gives 10
        // + 0 = 10, 10 + 85 = 95 or 10 + 170 = 180, and down it gives 30, 30 + 40 = 70 or 30 + 80
        // = 110.
        float x, y;
    } cases[] = {
        {TextAnchor::UpperLeft, 10, 30},    {TextAnchor::UpperRight, 180, 30},
        {TextAnchor::MiddleCenter, 95, 70}, {TextAnchor::LowerLeft, 10, 110},
        {TextAnchor::LowerRight, 180, 110}, {TextAnchor::MiddleLeft, 10, 70},
    };
    for (const auto& c : cases) {
        row->childAlignment(c.alignment);
        // The block size is passed in, so the offsets can be checked on a row without children.
        EXPECT_FLOAT_EQ(row->GetStartOffset(0, 100), c.x) << int(c.alignment);
        EXPECT_FLOAT_EQ(row->GetStartOffset(1, 50), c.y) << int(c.alignment);
    }
}

TEST_F(LayoutGroupTest, PlacedChildrenLandWhereTheGroupPutThem) {
    RectTransform* rt = MakeBox(canvas, "Row", {100, 100, 300, 200});
    auto* row = rt->sceneObject()->AddComponent<RowLayout>();
    row->padding(RectOffset{10, 20, 30, 40});
    row->childAlignment(TextAnchor::MiddleCenter);
    // Children authored anywhere, with any anchors and pivots.
    RectTransform* a = MakeBox(rt->sceneObject(), "A", {0, 0, 5, 5});
    RectTransform* b = MakeBox(rt->sceneObject(), "B", {70, 20, 1, 1});
    b->pivot({0.3f, 0.9f});
    b->anchorMax({1, 1});
    Step();
    // Across, the group's 100 plus the offset 95 gives 195. The screen's y runs upwards while the
    // offset counts down from the top edge at 300, so the cell's lower edge is at 300 - 70 - 50 =
    // 180.
    ExpectRectNear(a->screenRect(), {195, 180, 50, 50});
    ExpectRectNear(b->screenRect(), {245, 180, 50, 50});
    // Two cells of 50 plus the side paddings 10 and 20 give 130. One cell plus 30 and 40 gives 120
    // in height.
    EXPECT_FLOAT_EQ(row->minWidth(), 130);
    EXPECT_FLOAT_EQ(row->preferredHeight(), 120);
    EXPECT_FLOAT_EQ(row->flexibleWidth(), -1);

    // Moving the group moves them; a third child re-centres the row.
    rt->anchoredPosition({0, 0});
    MakeBox(rt->sceneObject(), "C", {0, 0, 5, 5});
    Step();
    // Three cells take 150 of the 270 inside the padding, so the row starts at 10 + 60 = 70. The
    // group's top edge is now at 200, which puts the cell at 200 - 70 - 50 = 80.
    ExpectRectNear(a->screenRect(), {70, 80, 50, 50});
}

}  // namespace
}  // namespace platform::ui::testing
