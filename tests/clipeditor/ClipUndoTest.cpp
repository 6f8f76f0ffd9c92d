// One-level undo: a restore happens once, a copy takes no snapshot, step
// commands within 500 ms of each other share one snapshot, and a carried
// block is one step.
#include "ClipDocFixture.h"

namespace {

// Pattern fills the clip so that plane 1 holds 10 × lamp + frame (lamp 1, frame 7 is 17) and plane
// 2 adds 100.
class ClipUndoTest : public ClipDocTest {
protected:
    void SetUp() override
    {
        ClipDocTest::SetUp();
        ASSERT_TRUE(OpenClip(1, 8, 10));
        Pattern();
        doc.Events.UndoEnabled = [this](bool on) { undoOn = on; };
    }
    // A step command at time t: the undo rule, then a change of one cell.
    void StepAt(double t, int level)
    {
        clock.now = t;
        doc.StepUndo();
        Set(1, 1, 1, level);
    }
    bool undoOn = false;
};

// The snapshot records frame 7 as current, so the restore sets frame 7 back even after it was
// changed to 2. It also disables undo and resets steps once. A second restore changes nothing: 99
// stays and stepResets remains 1.
TEST_F(ClipUndoTest, UndoTwiceInARowRestoresOnce)
{
    doc.SetPenLevel(1);
    // The press makes frame 7 current before the snapshot.
    doc.MouseDown(ClipDocument::kLeftButton, 0, Cx(1), Cy(7));
    EXPECT_EQ(L(1, 1, 7), 255);
    EXPECT_TRUE(undoOn);
    doc.State.CurrentFrame = 2;
    doc.RestoreUndo();
    EXPECT_EQ(L(1, 1, 7), 17);
    EXPECT_EQ(doc.State.CurrentFrame, 7);
    EXPECT_FALSE(undoOn);
    EXPECT_EQ(stepResets, 1);
    Set(1, 1, 7, 99);
    doc.RestoreUndo();
    EXPECT_EQ(L(1, 1, 7), 99);
    EXPECT_EQ(stepResets, 1);
}

// The restore still undoes the fill of lamps 1–2 by frames 1–2, which shows the copy left the
// fill's snapshot in place.
TEST_F(ClipUndoTest, ACopyTakesNoSnapshot)
{
    Select(0, 0, 2, 2);
    doc.FillBlock();
    doc.CopyBlock(false);
    doc.RestoreUndo();
    EXPECT_EQ(L(1, 1, 1), 11);
    EXPECT_EQ(L(2, 2, 2), 122);
}

TEST_F(ClipUndoTest, StepsShareASnapshotWithin500Ms)
{
    struct Case {
        const char* name;
        std::vector<double> times;
        int restored;  // the level of the cell after one undo
    };
    // Levels 1, 2, … are written at each time. A restored 11 means one snapshot from before the
    // first step covered them all, and 1 means the second step took a new snapshot. Each step in a
    // burst is within 500 ms of the one before it. Across the wrap, 4294967396 − 4294967000 = 396
    // ms.
    const Case cases[] = {
        {"300 ms apart: both steps go", {10'000, 10'300}, 11},
        {"800 ms apart: the second alone", {10'000, 10'800}, 1},
        {"a burst 400 ms apart shares one", {10'000, 10'400, 10'800, 11'200, 11'600}, 11},
        {"the first step after the open at clock 0", {0}, 11},
        {"across the wrap of the 32-bit clock", {4294967000.0, 4294967296.0 + 100}, 11},
    };
    for (const Case& c : cases) {
        // Reopening gives each case a fresh undo state.
        ASSERT_TRUE(doc.Open());
        Set(1, 1, 1, 11);
        int level = 0;
        for (double t : c.times)
            StepAt(t, ++level);
        doc.RestoreUndo();
        EXPECT_EQ(L(1, 1, 1), c.restored) << c.name;
    }
}

TEST_F(ClipUndoTest, AltCarryMovesTheBlockAsOneStep)
{
    Select(0, 0, 2, 2);
    // With 16 px per frame, a move of 32 px down carries the 2 by 2 block two frames to frames
    // 3–4. Frames 1–2 become 0, the selection follows, and UndoBeforePaste is set. One restore
    // brings all of it back.
    doc.CarryDown(ClipDocument::kLeftButton, ClipDocument::kAltKey, 3, 5);
    doc.CarryMove(3, 5 + 2 * 16);
    doc.CarryUp();
    EXPECT_EQ((std::vector<int32_t>{doc.State.SelLeft, doc.State.SelTop, doc.State.SelRight, doc.State.SelBottom}),
              (std::vector<int32_t>{0, 2, 2, 4}));
    EXPECT_EQ(Lamp(1, 1), (std::vector<int>{0, 0, 11, 12, 15, 16, 17, 18, 19, 20}));
    EXPECT_EQ(Lamp(2, 2), (std::vector<int>{0, 0, 121, 122, 125, 126, 127, 128, 129, 130}));
    EXPECT_TRUE(doc.State.UndoBeforePaste);
    doc.RestoreUndo();
    EXPECT_EQ(Lamp(1, 1), (std::vector<int>{11, 12, 13, 14, 15, 16, 17, 18, 19, 20}));
    EXPECT_EQ(Lamp(2, 2), (std::vector<int>{121, 122, 123, 124, 125, 126, 127, 128, 129, 130}));
}

TEST_F(ClipUndoTest, CtrlCarryPastesACopyThatOneUndoRemoves)
{
    Select(0, 0, 2, 2);
    // With 6 px per lamp, an 18 px move pastes a copy three lamps over, at lamps 4–5, and keeps
    // the source. One restore removes only the copy, so 41 returns.
    doc.CarryDown(ClipDocument::kLeftButton, ClipDocument::kCtrlKey, 3, 5);
    doc.CarryMove(3 + 3 * 6, 5);
    doc.CarryUp();
    EXPECT_EQ(L(1, 1, 1), 11);
    EXPECT_EQ(L(1, 4, 1), 11);
    EXPECT_EQ(L(1, 5, 2), 22);
    doc.RestoreUndo();
    EXPECT_EQ(L(1, 4, 1), 41);
    EXPECT_EQ(L(1, 1, 1), 11);
}

TEST_F(ClipUndoTest, ACarryWithoutCtrlOrAltMovesOnlyTheMark)
{
    // With no modifier, only the selection moves, two frames down, to {0,2,2,4}. No level changes
    // and no snapshot is taken.
    Select(0, 0, 2, 2);
    doc.CarryDown(ClipDocument::kLeftButton, 0, 3, 5);
    doc.CarryMove(3 - 30, 5 + 40);  // the block's start stays in the grid
    doc.CarryUp();
    EXPECT_EQ((std::vector<int32_t>{doc.State.SelLeft, doc.State.SelTop, doc.State.SelRight, doc.State.SelBottom}),
              (std::vector<int32_t>{0, 2, 2, 4}));
    EXPECT_EQ(Lamp(1, 1), (std::vector<int>{11, 12, 13, 14, 15, 16, 17, 18, 19, 20}));
    EXPECT_FALSE(doc.State.UndoAvailable);
}

}  // namespace
