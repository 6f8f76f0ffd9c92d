// The pens: the gradient along a stroke, Ctrl, blend and overwrite, the
// channel's plane, presses outside the clip and the Shift constraint.
#include "ClipDocFixture.h"

namespace {

using Cell = ClipDocument::PaintedCell;
// The right button erases instead of painting, as EraseClearsTheEditedPlanes shows.
constexpr int kRight = ClipDocument::kRightButton;

// Every test here starts on a type 1 clip of 20 lamps by 10 frames with PenMode 2. That mode
// overwrites each plane, while mode 1 keeps the brighter of old and new.
class ClipPensTest : public ClipDocTest {
protected:
    void SetUp() override
    {
        ClipDocTest::SetUp();
        // A fatal failure inside SetUp makes gtest skip the test body, so no test runs on a clip
        // that failed to open.
        ASSERT_TRUE(OpenClip(1, 20, 10));
        doc.State.PenMode = 2;
    }
    // A stroke from the centre of lamp 1 along frame 1 over `cells` cells;
    // the red levels painted.
    std::vector<int> Stroke(int cells, int shift = 0)
    {
        // The press paints lamp 1 and each move paints one more lamp, so `cells` of 1 is a press
        // with no moves.
        doc.MouseDown(kLeft, shift, Cx(1), Cy(1));
        for (int lamp = 2; lamp <= cells; ++lamp)
            doc.MouseMove(kLeft, shift, Cx(lamp), Cy(1), view);
        doc.MouseUp(kLeft);
        std::vector<int> v = Frame(1, 1);
        // Only the stroke's own cells are kept from the 20-lamp row, so the cells after the stroke
        // are not compared.
        v.resize(static_cast<size_t>(cells));
        return v;
    }
    // MouseMove takes this view as the visible area of the grid.
    ClipDocument::View view{0, 0, 600, 400};
};

// A 12-level pen steps down from 255 to 0 over 11 steps of 255/11 ≈ 23.18, rounded at each cell,
// so cell 2 gets 231.8 → 232. The 13th cell starts over at 255. The 4-level pen steps by 85.
TEST_F(ClipPensTest, GradientAlongAStroke)
{
    doc.ChoosePenLevel(QStringLiteral("12级 渐变笔"));
    EXPECT_EQ(Stroke(13), (std::vector<int>{255, 232, 209, 185, 162, 139, 116, 93, 70, 46, 23, 0, 255}));

    // Plane 1 is re-dimensioned to its clip bounds so that the next stroke starts on a fresh
    // array.
    ClipPlanes()(1).Levels.ReDim(0, 20, 0, 10);
    doc.ChoosePenLevel(QStringLiteral("4级 渐变笔"));
    EXPECT_EQ(Stroke(6), (std::vector<int>{255, 170, 85, 0, 255, 170}));

    ClipPlanes()(1).Levels.ReDim(0, 20, 0, 10);
    doc.ChoosePenLevel(QStringLiteral("无画笔渐变"));
    // The no-gradient choice sets PenLevel to 1, so every cell of the stroke gets full level.
    EXPECT_EQ(doc.State.PenLevel, 1);
    EXPECT_EQ(Stroke(3), (std::vector<int>{255, 255, 255}));
}

// With PenLevel 4, Ctrl paints 255 in all three cells, yet the countdown still advances once per
// cell: 4 − 3 = 1.
TEST_F(ClipPensTest, CtrlPaintsFullColourYetCountsTheCells)
{
    doc.SetPenLevel(4);
    EXPECT_EQ(Stroke(3, ClipDocument::kCtrlKey), (std::vector<int>{255, 255, 255}));
    EXPECT_EQ(doc.State.PenCountdown, 1);
}

// MouseDown returns the painted lamp, frame and colour. The colour's low byte goes to plane 1, the
// middle byte to plane 2 and the high byte to plane 3. The press also makes the pressed frame
// current and marks the clip changed and undoable.
TEST_F(ClipPensTest, ReturnsTheCellAndItsColour)
{
    doc.SetPenColor(0, 0x204080);
    EXPECT_EQ(doc.MouseDown(kLeft, 0, Cx(3), Cy(2)), (Cell{3, 2, 0x204080}));
    EXPECT_EQ(L(1, 3, 2), 0x80);
    EXPECT_EQ(L(2, 3, 2), 0x40);
    EXPECT_EQ(L(3, 3, 2), 0x20);
    EXPECT_EQ(doc.State.CurrentFrame, 2);
    EXPECT_TRUE(doc.State.Change);
    EXPECT_TRUE(doc.State.UndoAvailable);
}

// Blend keeps the larger level in each plane. Plane 1 keeps 200 over 0x10 and plane 2 takes 0x10
// over 5, so the returned colour is 0x1010C8, with 0xC8 = 200. Overwrite then puts 16 into plane
// 1.
TEST_F(ClipPensTest, BlendKeepsTheBrighterLevelOverwriteDoesNot)
{
    doc.SetPenLevel(1);
    doc.SetPenColor(0, 0x101010);
    Set(1, 1, 1, 200);
    Set(2, 1, 1, 5);
    doc.State.PenMode = 1;
    EXPECT_EQ(doc.MouseDown(kLeft, 0, Cx(1), Cy(1)), (Cell{1, 1, 0x1010C8}));
    EXPECT_EQ(L(1, 1, 1), 200);
    EXPECT_EQ(L(2, 1, 1), 16);
    doc.MouseUp(kLeft);
    doc.State.PenMode = 2;
    doc.MouseDown(kLeft, 0, Cx(1), Cy(1));
    EXPECT_EQ(L(1, 1, 1), 16);
}

// A move that stays inside lamp 1 paints nothing. Returning to lamp 1 after lamp 2 paints it again
// with the next gradient step: 255, then 170 on lamp 2, then 85. Lamp 2 keeps 170.
TEST_F(ClipPensTest, OneCellTwiceIsPaintedOnceUntilThePenLeavesIt)
{
    doc.SetPenLevel(4);
    doc.MouseDown(kLeft, 0, Cx(1), Cy(1));
    doc.MouseMove(kLeft, 0, Cx(1) + 1, Cy(1) + 2, view);
    doc.MouseMove(kLeft, 0, Cx(2), Cy(1), view);
    EXPECT_EQ(doc.MouseMove(kLeft, 0, Cx(1), Cy(1), view), (Cell{1, 1, 85}));
    EXPECT_EQ(Frame(1, 1)[1], 170);
}

// With Channels 2, only the green byte 0xA0 is written, to plane 2. The returned colour drops the
// other bytes, and planes 1 and 3 stay 0.
TEST_F(ClipPensTest, TheGreenPenWritesPlaneTwoAlone)
{
    doc.State.Channels = 2;
    doc.SetPenLevel(1);
    doc.SetPenColor(2, 0x30A020);
    EXPECT_EQ(doc.MouseDown(kLeft, 0, Cx(4), Cy(4)), (Cell{4, 4, 0x00A000}));
    EXPECT_EQ(L(2, 4, 4), 0xA0);
    EXPECT_EQ(L(1, 4, 4), 0);
    EXPECT_EQ(L(3, 4, 4), 0);
}

// Erasing with Channels 3 zeroes plane 3 alone, so plane 1 keeps its 9.
TEST_F(ClipPensTest, EraseClearsTheEditedPlanes)
{
    Set(1, 2, 2, 9);
    Set(3, 2, 2, 9);
    doc.State.Channels = 3;
    EXPECT_EQ(doc.MouseDown(kRight, 0, Cx(2), Cy(2)), (Cell{2, 2, 0}));
    EXPECT_EQ(L(1, 2, 2), 9);
    EXPECT_EQ(L(3, 2, 2), 0);
}

// Lamp 21 and frame 11 lie past the 20 by 10 clip, and x = −3 lies left of it. None of these
// presses sets Change or paints any of the 3 planes' 10 frames.
TEST_F(ClipPensTest, APressOutsideTheClipPaintsNothing)
{
    EXPECT_FALSE(doc.MouseDown(kLeft, 0, Cx(21), Cy(1)));
    EXPECT_FALSE(doc.MouseDown(kLeft, 0, Cx(1), Cy(11)));
    EXPECT_FALSE(doc.MouseDown(kLeft, 0, -3, Cy(1)));
    EXPECT_FALSE(doc.State.Change);
    for (int p = 1; p <= 3; ++p)
        for (int f = 1; f <= 10; ++f)
            EXPECT_EQ(Frame(p, f), std::vector<int>(20, 0));
}

// Shift held at the press paints nothing and leaves undo unavailable.
TEST_F(ClipPensTest, ShiftAloneAtThePressPaintsNothingAndTakesNoSnapshot)
{
    EXPECT_FALSE(doc.MouseDown(kLeft, ClipDocument::kShiftKey, Cx(1), Cy(1)));
    EXPECT_FALSE(doc.State.UndoAvailable);
    EXPECT_EQ(L(1, 1, 1), 0);
}

// The first move goes 4 px sideways and 20 px down, so StrokeLock becomes 1 (column). The later
// move toward lamp 6 paints lamp 3 at frame 5. The press frame stays 0, because a Shift press
// paints nothing. KeyUp clears the lock.
TEST_F(ClipPensTest, ShiftDragMostlyDownStaysInThePressColumn)
{
    doc.SetPenLevel(1);
    const int shift = ClipDocument::kShiftKey;
    doc.MouseDown(kLeft, shift, Cx(3), Cy(1));
    doc.MouseMove(kLeft, shift, Cx(3) + 4, Cy(1) + 20, view);
    EXPECT_EQ(doc.State.StrokeLock, 1);
    doc.MouseMove(kLeft, shift, Cx(6), Cy(5), view);
    EXPECT_EQ(Lamp(1, 3), (std::vector<int>{0, 255, 0, 0, 255, 0, 0, 0, 0, 0}));
    for (int lamp : {4, 5, 6})
        EXPECT_EQ(Lamp(1, lamp), std::vector<int>(10, 0)) << lamp;
    doc.KeyUp();
    EXPECT_EQ(doc.State.StrokeLock, 0);
}

// A move of four lamps across and one frame down gives StrokeLock 2 (row). Lamp 5 is painted in
// frame 2, and frame 3 stays empty.
TEST_F(ClipPensTest, ShiftDragMostlySidewaysStaysInThePressRow)
{
    doc.SetPenLevel(1);
    const int shift = ClipDocument::kShiftKey;
    doc.MouseDown(kLeft, shift, Cx(1), Cy(2));
    doc.MouseMove(kLeft, shift, Cx(5), Cy(3), view);
    EXPECT_EQ(doc.State.StrokeLock, 2);
    EXPECT_EQ(Frame(1, 2)[4], 255);
    EXPECT_EQ(Frame(1, 3), std::vector<int>(20, 0));
}

// The session is rebuilt for a type 0 clip, which has a single channel. The pen colour of channel
// 1 puts its low byte 0xC0 into plane 1 and leaves plane 2 at 0.
TEST_F(ClipPensTest, SingleColourGroupPaintsPlaneOneWithTheRedByte)
{
    Session::Reset();
    Session::CollectRetired();
    MakeFreshProject();
    InstallAniGenHooks();
    ASSERT_TRUE(OpenClip(0, 4, 4));
    ASSERT_EQ(doc.State.Channels, 1);
    doc.SetPenLevel(1);
    doc.SetPenColor(1, 0x0000C0);
    doc.MouseDown(kLeft, 0, Cx(1), Cy(1));
    EXPECT_EQ(L(1, 1, 1), 0xC0);
    EXPECT_EQ(L(2, 1, 1), 0);
}

}  // namespace
