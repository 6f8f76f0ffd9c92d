// The block commands, deleting and trimming frames and the frame count, on
// an 8-lamp, 10-frame full-colour clip whose levels name their cell
// (plane 1: lamp * 10 + frame, plane 2: that + 100, plane 3: the frame).
#include "ClipDocFixture.h"

namespace {

using Levels = std::vector<int>;

// Each test starts from the same clip: `OpenClip` gives 8 lamps and 10 frames, and `Pattern`
// writes levels that name their cell, so a moved or cleared value shows where it came from.
class ClipBlocksTest : public ClipDocTest {
protected:
    void SetUp() override
    {
        ClipDocTest::SetUp();
        ASSERT_TRUE(OpenClip(1, 8, 10));
        Pattern();
    }
};

// One table row: `act` runs the commands and `check` asserts on the result. Both get the fixture
// so they can read counters such as `layouts`.
struct BlockCase {
    const char* name;
    std::function<void(ClipBlocksTest&, ClipDocument&)> act;
    std::function<void(ClipBlocksTest&, ClipDocument&)> check;
};

class ClipBlockCases : public ClipBlocksTest, public ::testing::WithParamInterface<BlockCase> {};

// A case's `act` may itself hold `EXPECT`s, for values seen between steps, such as the state just
// before an undo.
TEST_P(ClipBlockCases, Run)
{
    GetParam().act(*this, doc);
    GetParam().check(*this, doc);
}

// Selects (left, top, right, bottom) on the fixture's document.
void Sel(ClipDocument& d, int32_t l, int32_t t, int32_t r, int32_t b)
{
    // Edges lie between cells, as the cases show. `Sel(d, 0, 0, 2, 2)` covers lamps 1 and 2 in
    // frames 1 and 2, and `Sel(d, 1, 1, 3, 2)` covers lamps 2 and 3 in frame 2 only.
    d.State.SelLeft = l;
    d.State.SelTop = t;
    d.State.SelRight = r;
    d.State.SelBottom = b;
    d.EnableSelectionCommands(true);
}
int L(int p, int lamp, int frame)
{
    // Reads plane `p` (1 red, 2 green, 3 blue) at a lamp and frame, both counted from 1.
    return ClipPlanes()(p).Levels(lamp, frame);
}
Levels LampOf(int p, int lamp)
{
    // Goes up to the plane's current frame bound, so after a delete or trim the vector is shorter,
    // and after growing it holds the new frames.
    Levels v;
    for (int f = 1; f <= ClipPlanes()(p).Levels.UBound(2); ++f)
        v.push_back(L(p, lamp, f));
    return v;
}
Levels Range(int from, int to)
{
    // Inclusive at both ends: `Range(11, 20)` is the ten untouched plane-1 levels of lamp 1.
    Levels v;
    for (int i = from; i <= to; ++i)
        v.push_back(i);
    return v;
}

const BlockCase kBlockCases[] = {
    {"CopyAllChannelsPasteIntoGreen",
     [](auto&, ClipDocument& d) {
         Sel(d, 0, 0, 2, 2);
         d.CopyBlock(false);
         EXPECT_FALSE(d.State.UndoAvailable);
         d.State.Channels = 2;
         Sel(d, 4, 4, 6, 6);
         d.PasteBlock(false);
     },
     [](auto&, ClipDocument& d) {
         // Green lamp 5 frame 5 now holds 11, red's value at lamp 1 frame 1, and the 2 x 2 block
         // ends at lamp 6 frame 6. Lamp 7 frame 7 keeps its 177, and red and blue keep 55 and 5.
         EXPECT_EQ(L(2, 5, 5), 11);
         EXPECT_EQ(L(2, 6, 5), 21);
         EXPECT_EQ(L(2, 6, 6), 22);
         EXPECT_EQ(L(2, 7, 7), 177);
         EXPECT_EQ(L(1, 5, 5), 55);
         EXPECT_EQ(L(3, 5, 5), 5);
         EXPECT_TRUE(d.State.Change);
     }},
    {"CutInRedKeepsAllThreeInTheBuffer",
     [](auto&, ClipDocument& d) {
         d.State.Channels = 1;
         Sel(d, 0, 0, 2, 2);
         d.CopyBlock(true);
     },
     [](auto&, ClipDocument& d) {
         // Only red lamps 1 and 2 in frames 1 and 2 are zeroed. The buffer still holds every
         // plane, indexed from 1 within the block.
         EXPECT_EQ(L(1, 1, 1), 0);
         EXPECT_EQ(L(1, 2, 2), 0);
         EXPECT_EQ(L(1, 3, 1), 31);
         EXPECT_EQ(L(2, 1, 1), 111);
         EXPECT_EQ(d.State.PasteBuffer[1](2, 2), 22);
         EXPECT_EQ(d.State.PasteBuffer[2](1, 1), 111);
         EXPECT_EQ(d.State.BufferChannel, 1);
         EXPECT_TRUE(d.State.UndoAvailable);
         EXPECT_TRUE(d.State.Change);
     }},
    {"BlendPasteKeepsTheBrighterLevel",
     [](auto&, ClipDocument& d) {
         Sel(d, 0, 0, 2, 1);
         d.CopyBlock(false);
         ClipPlanes()(1).Levels(5, 1) = 5;
         ClipPlanes()(1).Levels(6, 1) = 250;
         Sel(d, 4, 0, 5, 1);
         d.PasteBlock(true);
     },
     [](auto&, ClipDocument&) {
         // The paste keeps the larger of buffer and cell: max(11, 5) is 11 and max(21, 250) is
         // 250.
         EXPECT_EQ(L(1, 5, 1), 11);
         EXPECT_EQ(L(1, 6, 1), 250);
     }},
    {"ThreeByThreeAtTheLastLampWritesOneColumn",
     [](auto&, ClipDocument& d) {
         Sel(d, 0, 0, 3, 3);
         d.CopyBlock(false);
         Sel(d, 7, 0, 8, 1);
         d.PasteBlock(false);
     },
     [](auto&, ClipDocument&) {
         // The paste starts at the selection's top-left and uses the buffer's full 3 x 3 size,
         // whatever the selection's size. Lamps 9 and 10 do not exist, so only lamp 8 is written,
         // in frames 1 to 3.
         EXPECT_EQ(LampOf(1, 8), (Levels{11, 12, 13, 84, 85, 86, 87, 88, 89, 90}));
         EXPECT_EQ(L(1, 7, 1), 71);
     }},
    {"FillInBlueWritesTheBlueByteIntoPlaneThree",
     [](auto&, ClipDocument& d) {
         d.SetPenColor(3, 0xAB3344);
         d.State.Channels = 3;
         Sel(d, 1, 1, 3, 2);
         d.FillBlock();
     },
     [](auto&, ClipDocument&) {
         // With pen colour 0xAB3344, the byte written into plane 3 is 0xAB. Lamp 4 and frame 3 lie
         // outside the selection and keep 2 and 3.
         EXPECT_EQ(L(3, 2, 2), 0xAB);
         EXPECT_EQ(L(3, 3, 2), 0xAB);
         EXPECT_EQ(L(3, 4, 2), 2);
         EXPECT_EQ(L(3, 2, 3), 3);
         EXPECT_EQ(L(1, 2, 2), 22);
     }},
    {"ClearInGreen",
     [](auto&, ClipDocument& d) {
         d.State.Channels = 2;
         Sel(d, 0, 0, 1, 10);
         d.ClearBlock();
     },
     [](auto&, ClipDocument&) {
         // `Levels(10, 0)` is ten zeros, the vector's count-and-value constructor.
         EXPECT_EQ(LampOf(2, 1), Levels(10, 0));
         EXPECT_EQ(LampOf(1, 1), Range(11, 20));
     }},
    {"FlipLampsThreeToSeven",
     [](auto&, ClipDocument& d) {
         Sel(d, 2, 0, 7, 10);
         d.FlipBlockLamps();
     },
     [](auto&, ClipDocument&) {
         for (int f = 1; f <= 10; ++f) {
             Levels row;
             for (int lamp = 1; lamp <= 8; ++lamp)
                 row.push_back(L(1, lamp, f));
             // Lamps 3 to 7 are reversed, so lamp 3 holds what lamp 7 held. Lamps 1, 2 and 8 stay
             // put.
             EXPECT_EQ(row, (Levels{10 + f, 20 + f, 70 + f, 60 + f, 50 + f, 40 + f, 30 + f, 80 + f})) << f;
         }
     }},
    {"FlipFramesTwoToFour",
     [](auto&, ClipDocument& d) {
         d.State.Channels = 3;
         Sel(d, 0, 1, 8, 4);
         d.FlipBlockFrames();
     },
     [](auto&, ClipDocument&) {
         // Plane 3 holds frame numbers, so frames 2 to 4 read 4, 3, 2. Red, outside the channel,
         // is unchanged.
         EXPECT_EQ(LampOf(3, 8), (Levels{1, 4, 3, 2, 5, 6, 7, 8, 9, 10}));
         EXPECT_EQ(LampOf(1, 8), Range(81, 90));
     }},
    {"DeleteFramesFourToSixThenUndo",
     [](ClipBlocksTest& t, ClipDocument& d) {
         Sel(d, 0, 3, 8, 6);
         d.DeleteSelectedFrames();
         // Frames 4 to 6 are removed and later frames move up. The layout is redone once, and once
         // more on undo.
         EXPECT_EQ(d.State.FrameCount, 7);
         EXPECT_EQ(LampOf(1, 1), (Levels{11, 12, 13, 17, 18, 19, 20}));
         EXPECT_EQ(LampOf(3, 8), (Levels{1, 2, 3, 7, 8, 9, 10}));
         EXPECT_FALSE(d.State.SelectionExists);
         EXPECT_EQ(t.layouts, 1);
         d.RestoreUndo();
     },
     [](ClipBlocksTest& t, ClipDocument& d) {
         EXPECT_EQ(d.State.FrameCount, 10);
         EXPECT_EQ(LampOf(1, 1), Range(11, 20));
         EXPECT_EQ(t.layouts, 2);
     }},
    {"DeleteFramesInOneChannelCutsTheOthers",
     [](auto&, ClipDocument& d) {
         d.State.Channels = 2;
         Sel(d, 0, 3, 8, 6);
         d.DeleteSelectedFrames();
     },
     [](auto&, ClipDocument& d) {
         EXPECT_EQ(d.State.FrameCount, 7);
         EXPECT_EQ(LampOf(2, 1), (Levels{111, 112, 113, 117, 118, 119, 120}));
         // The other planes are cut to the new count from the end: red keeps frames 1 to 7, not
         // frames 1 to 3 and 7 to 10.
         EXPECT_EQ(LampOf(1, 1), Range(11, 17));
     }},
    {"DeleteEveryFrameIsRefused",
     [](auto&, ClipDocument& d) {
         d.SelectWholeClip();
         d.DeleteSelectedFrames();
     },
     [](auto&, ClipDocument& d) {
         // Removing all frames is refused without even an undo snapshot.
         EXPECT_EQ(d.State.FrameCount, 10);
         EXPECT_EQ(LampOf(1, 1), Range(11, 20));
         EXPECT_FALSE(d.State.UndoAvailable);
     }},
    {"TrimABlankTailThenUndo",
     [](auto&, ClipDocument& d) {
         for (int p = 1; p <= 3; ++p)
             for (int f = 6; f <= 10; ++f)
                 for (int lamp = 1; lamp <= 8; ++lamp)
                     ClipPlanes()(p).Levels(lamp, f) = 0;
         d.TrimBlankFrames(false, true);
         EXPECT_EQ(d.State.FrameCount, 5);
         EXPECT_EQ(LampOf(1, 1), Range(11, 15));
         d.RestoreUndo();
     },
     [](auto&, ClipDocument& d) {
         EXPECT_EQ(d.State.FrameCount, 10);
         // After undo the count is back to 10. Frames 6 to 10 were zeroed before the trim, so they
         // return as zeros.
         EXPECT_EQ(LampOf(1, 1), (Levels{11, 12, 13, 14, 15, 0, 0, 0, 0, 0}));
     }},
    {"TrimHeadAndTailIsOneUndoStep",
     [](auto&, ClipDocument& d) {
         for (int p = 1; p <= 3; ++p)
             for (int f : {1, 2, 9, 10})
                 for (int lamp = 1; lamp <= 8; ++lamp)
                     ClipPlanes()(p).Levels(lamp, f) = 0;
         // A single blue level in frame 9 keeps it, so the tail trim removes only frame 10 and the
         // head trim frames 1 and 2. That leaves 7 frames: the old frames 3 to 9.
         ClipPlanes()(3).Levels(4, 9) = 1;  // a blue-only frame is not blank
         d.TrimBlankFrames(true, true);
         EXPECT_EQ(d.State.FrameCount, 7);
         EXPECT_EQ(LampOf(1, 1), (Levels{13, 14, 15, 16, 17, 18, 0}));
         d.RestoreUndo();
     },
     [](auto&, ClipDocument& d) {
         EXPECT_EQ(d.State.FrameCount, 10);
         EXPECT_EQ(LampOf(1, 1), (Levels{0, 0, 13, 14, 15, 16, 17, 18, 0, 0}));
     }},
    {"TrimOfAnAllBlankClipChangesNothing",
     [](auto&, ClipDocument& d) {
         for (int p = 1; p <= 3; ++p)
             ClipPlanes()(p).Levels.ReDim(0, 8, 0, 10);
         d.TrimBlankFrames(true, true);
     },
     [](auto&, ClipDocument& d) {
         EXPECT_EQ(d.State.FrameCount, 10);
         EXPECT_FALSE(d.State.UndoAvailable);
     }},
    {"CommandsWithoutASelectionDoNothing",
     [](auto&, ClipDocument& d) {
         d.ClearSelection();
         d.CopyBlock(true);
         d.FillBlock();
         d.ClearBlock();
         d.FlipBlockLamps();
         d.FlipBlockFrames();
         d.DeleteSelectedFrames();
     },
     [](auto&, ClipDocument& d) {
         EXPECT_FALSE(d.State.UndoAvailable);
         EXPECT_FALSE(d.State.Change);
         EXPECT_FALSE(d.State.PasteBufferFull);
         EXPECT_EQ(LampOf(1, 1), Range(11, 20));
     }},
};

INSTANTIATE_TEST_SUITE_P(Blocks, ClipBlockCases, ::testing::ValuesIn(kBlockCases),
                         [](const ::testing::TestParamInfo<BlockCase>& i) { return std::string(i.param.name); });

TEST_F(ClipBlocksTest, FrameCountAnswers)
{
    struct Case {
        const char* answer;
        int32_t frames;
    };
    // The answers run in order on one document. Too large becomes 999, and negative, zero or
    // non-numeric becomes 500. "12.5" gives 12, and leading spaces and trailing text are ignored
    // around 20.
    const Case cases[] = {{"1500", 999}, {"-3", 500}, {"abc", 500}, {"0", 500}, {"1e12", 999},
                          {"12.5", 12}, {"  20帧", 20}, {"-1e12", 500}};
    for (const Case& c : cases) {
        ScriptedPromptsGuard prompts;
        prompts->inputAnswers.push_back(QString::fromUtf8(c.answer));
        doc.AskFrameCount();
        ASSERT_EQ(prompts->calls.size(), 1u);
        EXPECT_EQ(prompts->calls[0].title, QStringLiteral("设置片断帧数"));
        EXPECT_EQ(doc.State.FrameCount, c.frames) << c.answer;
        EXPECT_EQ(FrameBound(1), c.frames) << c.answer;
        EXPECT_EQ(FrameBound(3), c.frames) << c.answer;
    }
    // No answer is scripted here. The count is 500 afterwards, as the last answer left it.
    ScriptedPromptsGuard prompts;  // cancelled
    doc.AskFrameCount();
    EXPECT_EQ(doc.State.FrameCount, 500);
}

TEST_F(ClipBlocksTest, SetUseZenWithTheSameCountChangesNothingButSnapshots)
{
    // An unchanged count still takes an undo snapshot, but it marks no change and redoes no
    // layout.
    int32_t ten = 10;
    EXPECT_TRUE(doc.SetUseZen(ten));
    EXPECT_FALSE(doc.State.Change);
    EXPECT_TRUE(doc.State.UndoAvailable);
    EXPECT_EQ(layouts, 0);
}

TEST_F(ClipBlocksTest, SetUseZenResizesAllThreePlanesOrNone)
{
    ScriptedPromptsGuard prompts;
    // Plane 3 is given one dimension, so resizing it fails. The planes already checked keep 10
    // frames and the count stays 10.
    ClipPlanes()(3).Levels.ReDim(0, 8);  // a plane that cannot be resized
    int32_t twenty = 20;
    EXPECT_FALSE(doc.SetUseZen(twenty));
    EXPECT_EQ(prompts->Messages(), QStringList{QStringLiteral("总帧数不能超过最大帧数!")});
    EXPECT_EQ(prompts->calls[0].icon, Prompts::Icon::Warning);
    EXPECT_EQ(prompts->calls[0].title, QStringLiteral("LumiquadCAD 2004"));
    EXPECT_EQ(FrameBound(1), 10);
    EXPECT_EQ(FrameBound(2), 10);
    EXPECT_EQ(doc.State.FrameCount, 10);
}

TEST_F(ClipBlocksTest, SetUseZenKeepsTheLevelsAndHoldsTheCurrentFrame)
{
    // Shrinking to 6 pulls the current frame from 9 down to 6. Growing to 8 adds zeroed frames,
    // not the old 127 and 128.
    doc.State.CurrentFrame = 9;
    int32_t six = 6;
    ASSERT_TRUE(doc.SetUseZen(six));
    EXPECT_EQ(doc.State.CurrentFrame, 6);
    EXPECT_EQ(LampOf(1, 2), Range(21, 26));
    EXPECT_EQ(layouts, 1);
    int32_t eight = 8;
    ASSERT_TRUE(doc.SetUseZen(eight));
    EXPECT_EQ(LampOf(2, 2), (Levels{121, 122, 123, 124, 125, 126, 0, 0}));
}

}  // namespace
