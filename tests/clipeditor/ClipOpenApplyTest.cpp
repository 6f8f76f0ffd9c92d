// Opening a segment in the clip editor (frame limits, channel, undo after
// the open) and applying the clip back to the segment.
#include "ClipDocFixture.h"

#include <QSignalSpy>

#include "core/GroupTypes.h"

namespace {

// One open case: the group type, the stored frames, the frame count and change flag expected after
// the open, and the expected channel setting.
struct OpenCase {
    const char* name;
    int32_t type;
    int32_t frames;
    int32_t openedFrames;
    bool changed;
    int32_t channel;
};

class ClipOpenTest : public ClipDocTest, public ::testing::WithParamInterface<OpenCase> {};

TEST_P(ClipOpenTest, FrameLimitsAndChannel)
{
    const OpenCase& c = GetParam();
    ScriptedPromptsGuard prompts;
    // Colours run from 1 to 200, never zero.
    ASSERT_TRUE(OpenClip(c.type, 3, c.frames, [](int32_t l, int32_t f) { return (l * 7 + f) % 200 + 1; }));
    EXPECT_EQ(doc.State.FrameCount, c.openedFrames);
    for (int p = 1; p <= 3; ++p)
        EXPECT_EQ(FrameBound(p), c.openedFrames) << p;
    EXPECT_EQ(doc.State.Change, c.changed);
    EXPECT_EQ(doc.State.Channels, c.channel);
    EXPECT_EQ(doc.State.CurrentFrame, 1);
    EXPECT_EQ(doc.State.ToolMode, 2);
    EXPECT_EQ(doc.State.PenLevel, 32);
    EXPECT_EQ(doc.State.PenColors[0].R, 255);
    EXPECT_EQ(doc.State.PenColors[2].G, 255);
    EXPECT_EQ(doc.State.PenColors[3].B, 255);
    EXPECT_TRUE(doc.State.EditorReady);
    EXPECT_TRUE(prompts->calls.empty());

    // One undo right after the open leaves the clip as it was opened.
    const DynArray<ClipPlane> opened = ClipPlanes();
    doc.RestoreUndo();
    EXPECT_EQ(doc.State.FrameCount, c.openedFrames);
    for (int p = 1; p <= 3; ++p)
        EXPECT_EQ(ClipPlanes()(p).Levels, opened(p).Levels) << p;
}

// Types 1 and 2 open with channel 0 and types 0 and 5 with channel 1. An empty segment opens as
// 500 unchanged frames, while 1200 frames are cut to 999 and the clip is marked changed.
INSTANTIATE_TEST_SUITE_P(
    Open, ClipOpenTest,
    ::testing::Values(OpenCase{"Empty", 1, 0, 500, false, 0},
                      OpenCase{"TooLong", 1, 1200, 999, true, 0},
                      OpenCase{"Plain", 2, 40, 40, false, 0},
                      OpenCase{"SingleColour", 0, 40, 40, false, 1},
                      OpenCase{"Picture", 5, 40, 40, false, 1}),
    [](const ::testing::TestParamInfo<OpenCase>& i) { return std::string(i.param.name); });

TEST_F(ClipDocTest, OpenOfALongSegmentKeepsTheOpenedLevels)
{
    // Frame 999 holds 0x030201 x lamp, so lamp 2 has 0x060402. Plane 1 takes the low byte, plane 2
    // the middle and plane 3 the high byte, and all three survive the cut at 999.
    ASSERT_TRUE(OpenClip(1, 2, 1200, [](int32_t l, int32_t f) { return f == 999 ? 0x030201 * l : 0; }));
    EXPECT_EQ(L(1, 2, 999), 2);
    EXPECT_EQ(L(3, 1, 999), 3);
    doc.RestoreUndo();
    EXPECT_EQ(L(1, 2, 999), 2);
    EXPECT_EQ(L(2, 2, 999), 4);
}

TEST_F(ClipDocTest, OpenOfASegmentTooLongToLoadGivesAnEmpty999FrameClip)
{
    ASSERT_TRUE(OpenClip(1, 2, 0));
    Segment().ZhenCount = 2'000'000'000;  // far beyond what the planes can hold
    AniTypes().AniMaindataWriteToTempdata();
    // The oversized count leaves plane 1 without frames before the open.
    ASSERT_EQ(FrameBound(1), 0);
    ASSERT_TRUE(doc.Open());
    EXPECT_EQ(doc.State.FrameCount, 999);
    doc.RestoreUndo();
    EXPECT_EQ(doc.State.FrameCount, 999);
    EXPECT_EQ(FrameBound(3), 999);
}

TEST_F(ClipDocTest, OpenRefusesPlanesOfAnotherLampCount)
{
    ASSERT_TRUE(OpenClip(1, 3, 10));
    // Plane 2 now has 2 lamps against the group's 3.
    ClipPlanes()(2).Levels.ReDim(0, 2, 0, 10);
    EXPECT_FALSE(doc.Open());
}

TEST_F(ClipDocTest, ApplyWritesACustomSegmentAndTellsTheStore)
{
    ASSERT_TRUE(OpenClip(1, 2, 4));
    // A field that Apply must leave untouched.
    Segment().Para[2].LoopWidth = 77;
    Set(1, 1, 1, 0x11);
    Set(2, 1, 1, 0x22);
    Set(3, 2, 4, 0x33);
    doc.State.Change = true;
    int32_t six = 6;
    // Grows the 4-frame clip to 6 frames.
    ASSERT_TRUE(doc.SetUseZen(six));

    // A separate store, here only to receive the change signal.
    zlAniDesignClass store;
    QSignalSpy changed(&store, &zlAniDesignClass::Change);
    doc.Apply(store);

    const AniRecord& a = Segment();
    EXPECT_EQ(a.ZhenCount, 6);
    // Every edit parameter set gets the same custom values.
    for (const AniEditPara& p : a.Para) {
        EXPECT_EQ(p.AniType, 99);
        EXPECT_EQ(p.GradientType, 1);
        EXPECT_EQ(p.GradientLevels, 1);
        EXPECT_EQ(p.ParaZhen, 6);
    }
    EXPECT_EQ(a.Para[2].LoopWidth, 77);
    EXPECT_EQ(a.Frames(1).Colors.UBound(), 6);
    // Levels pack back as R + 256G + 65536B: 0x11 and 0x22 give 0x2211, B 0x33 gives 0x330000, and
    // the two added frames stay 0.
    EXPECT_EQ(a.Frames(1).Colors(1), 0x2211);
    EXPECT_EQ(a.Frames(2).Colors(4), 0x330000);
    EXPECT_EQ(a.Frames(2).Colors(6), 0);
    EXPECT_FALSE(doc.State.Change);
    // Apply clears the clip's change flag, emits Change once on the store and sets its isChange.
    EXPECT_EQ(changed.count(), 1);
    EXPECT_TRUE(store.isChange);
    EXPECT_EQ(MainData().Groups(kZu).ZuTotalZhen, 6);
}

TEST(GroupTypes, FullColourGroupsAreTypesOneAndTwo)
{
    // Across types -1..9, only types 1 and 2 count as full colour.
    for (int t = -1; t <= 9; ++t)
        EXPECT_EQ(IsRGBGroup(t), t == 1 || t == 2) << t;
}

}  // namespace
