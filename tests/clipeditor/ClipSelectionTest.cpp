// The selection: grid drags in every direction, the rulers, select all and
// the two checks the block commands use.
#include "ClipDocFixture.h"

namespace {


// Each test starts on a 20-lamp by 100-frame clip with the select tool. The fixture records the
// last on/off sent to SelectionCommands.
class ClipSelectionTest : public ClipDocTest {
protected:
    void SetUp() override
    {
        ClipDocTest::SetUp();
        ASSERT_TRUE(OpenClip(1, 20, 100));
        doc.Events.SelectionCommands = [this](bool on) { commandsOn = on; };
        doc.SetSelectTool();
    }
    // A drag on the grid from the centre of one cell to the centre of another.
    ClipDocument::Scroll Drag(int lamp0, int frame0, int lamp1, int frame1)
    {
        doc.MouseDown(kLeft, 0, Cx(lamp0), Cy(frame0));
        ClipDocument::Scroll scroll;
        doc.MouseMove(kLeft, 0, Cx(lamp1), Cy(frame1), view, &scroll);
        doc.MouseUp(kLeft);
        return scroll;
    }
    std::vector<int32_t> Sel() const
    {
        // The selection is stored as grid lines, so cell n lies between lines n−1 and n.
        return {doc.State.SelLeft, doc.State.SelTop, doc.State.SelRight, doc.State.SelBottom};
    }
    ClipDocument::View view{0, 0, 60, 160};
    bool commandsOn = false;
};

TEST_F(ClipSelectionTest, GridDragIncludesThePressCellAndThePointerCellInEitherDirection)
{
    struct Case {
        int lamp0, frame0, lamp1, frame1;
        std::vector<int32_t> sel;
    };
    // Left is the smaller lamp minus 1 and right is the larger lamp, and the same holds for
    // frames. For example, 4,5 to 6,8 gives {3,4,6,8}. Points past the edge clamp to 20 and 100.
    const Case cases[] = {
        {4, 5, 6, 8, {3, 4, 6, 8}},    // right and down: 3 lamps by 4 frames
        {6, 8, 4, 5, {3, 4, 6, 8}},    // left and up: the same block
        {4, 8, 6, 5, {3, 4, 6, 8}},    // right and up
        {7, 3, 7, 3, {6, 2, 7, 3}},    // the press cell alone
        {19, 99, 40, 400, {18, 98, 20, 100}},  // past the clip's edge
    };
    // All cases share one fixture, and each drag replaces the previous selection.
    for (const Case& c : cases) {
        Drag(c.lamp0, c.frame0, c.lamp1, c.frame1);
        EXPECT_EQ(Sel(), c.sel) << c.lamp0 << "," << c.frame0 << " -> " << c.lamp1 << "," << c.frame1;
        EXPECT_TRUE(commandsOn);
        EXPECT_TRUE(doc.State.SelectionExists);
    }
}

// A press and release at lamp 10, frame 10 with no move leaves the block {1,1,4,4} and its
// commands enabled.
TEST_F(ClipSelectionTest, APressWithoutMovementKeepsTheSelection)
{
    Drag(2, 2, 4, 4);
    doc.MouseDown(kLeft, 0, Cx(10), Cy(10));
    doc.MouseUp(kLeft);
    EXPECT_EQ(Sel(), (std::vector<int32_t>{1, 1, 4, 4}));
    EXPECT_TRUE(commandsOn);
}

TEST_F(ClipSelectionTest, GridDragAsksForScrollTowardThePointer)
{
    // The view's origin is moved to 12,32. A drag beyond it asks for a positive scroll, and a drag
    // back toward lamp 1, frame 1 asks for a negative one.
    view = {12, 32, 60, 160};
    EXPECT_EQ(Drag(5, 5, 20, 30), (ClipDocument::Scroll{8, 18}));
    EXPECT_EQ(Drag(5, 5, 1, 1), (ClipDocument::Scroll{-2, -2}));
}

TEST_F(ClipSelectionTest, LampRulerDragKeepsLampOneAsTheStart)
{
    // A press on the lamp ruler selects the whole column, frames 0 to 100. Moves keep the pressed
    // column's left line, 2, as one edge: −5 clamps the other edge to 0, and lamp 6 moves it to 6.
    doc.LampRulerDown(Cx(3));
    EXPECT_EQ(Sel(), (std::vector<int32_t>{2, 0, 3, 100}));
    doc.LampRulerMove(-5, view);
    EXPECT_EQ(Sel(), (std::vector<int32_t>{0, 0, 3, 100}));
    doc.LampRulerMove(Cx(6), view);
    EXPECT_EQ(Sel(), (std::vector<int32_t>{2, 0, 6, 100}));
    EXPECT_TRUE(commandsOn);
}

// A press on the frame ruler sets UndoBeforePaste and selects whole rows, lamps 0 to 20. Moving to
// frame 7 keeps bottom 10. A move at x = 10 changes nothing.
TEST_F(ClipSelectionTest, FrameRulerDragSelectsWholeRows)
{
    doc.State.UndoBeforePaste = false;
    doc.FrameRulerDown(30, Cy(10));
    EXPECT_TRUE(doc.State.UndoBeforePaste);
    EXPECT_EQ(Sel(), (std::vector<int32_t>{0, 9, 20, 10}));
    doc.FrameRulerMove(30, Cy(7), view);
    EXPECT_EQ(Sel(), (std::vector<int32_t>{0, 6, 20, 10}));
    doc.FrameRulerMove(10, Cy(20), view);  // left of the numbers: ignored
    EXPECT_EQ(Sel(), (std::vector<int32_t>{0, 6, 20, 10}));
}

TEST_F(ClipSelectionTest, SelectAllAndSelectNone)
{
    doc.SelectWholeClip();
    EXPECT_EQ(Sel(), (std::vector<int32_t>{0, 0, 20, 100}));
    EXPECT_TRUE(commandsOn);
    doc.ClearSelection();
    EXPECT_FALSE(commandsOn);
    EXPECT_FALSE(doc.State.SelectionExists);
}

// ClampGridPoint limits lines to 0..20 and 0..100 and returns true only when it changed a value,
// so a second call returns false. CellInside takes 1-based cells, 1..20 by 1..100.
TEST_F(ClipSelectionTest, ClampGridPointAndCellInside)
{
    int32_t lamp = -1, frame = 101;
    EXPECT_TRUE(doc.ClampGridPoint(lamp, frame));
    EXPECT_EQ(lamp, 0);
    EXPECT_EQ(frame, 100);
    EXPECT_FALSE(doc.ClampGridPoint(lamp, frame));
    EXPECT_TRUE(doc.CellInside(1, 1));
    EXPECT_TRUE(doc.CellInside(20, 100));
    EXPECT_FALSE(doc.CellInside(0, 1));
    EXPECT_FALSE(doc.CellInside(21, 1));
    EXPECT_FALSE(doc.CellInside(1, 101));
}

// Under the select tool, a right press and release on the grid sets ToolMode 2.
TEST_F(ClipSelectionTest, ARightReleaseOnTheGridSwitchesToThePen)
{
    doc.MouseDown(ClipDocument::kRightButton, 0, Cx(2), Cy(2));
    doc.MouseUp(ClipDocument::kRightButton);
    EXPECT_EQ(doc.State.ToolMode, 2);
}

}  // namespace
