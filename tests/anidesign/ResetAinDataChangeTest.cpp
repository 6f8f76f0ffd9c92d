// Regenerating every segment after the drawing changed: generated segments
// fit the new lamp counts with the frames RestAni gives, custom segments keep
// the lists of their remaining lamps and get dark lists for new ones, flow
// strips and disabled groups stay as they were.
#include "AniEditFixture.h"
#include "WorkspaceSegments.h"

#include "anidesign/ResetAinDataChange.h"
#include "core/AniTypeCodes.h"

namespace {

class ResetAinDataChangeTest : public AniEditTest {
protected:
    // A flash segment (4 frames) appended to the group, every block alike.
    int32_t Flash(int32_t zu)
    {
        const int32_t id = Append(zu);
        for (AniEditPara& p : Seg().Para) {
            p.AniType = kAniTypeFlash;
            p.LoopWidth = 2;
            p.OnPeriod = 1;
            p.OffPeriod = 1;
        }
        model->RestAni();
        return id;
    }
    // A custom segment of `frames` frames, lamp l at level 10 * l + frame.
    int32_t Custom(int32_t zu, int32_t frames)
    {
        const int32_t id = Append(zu);
        AniRecord& a = Seg();
        for (AniEditPara& p : a.Para)
            p.AniType = kAniTypeCustom;
        FillSegmentFrames(a, Grouping().ZuInsHaoCount(zu), frames,
                          [](int32_t l, int32_t f) { return 10 * l + f; });
        return id;
    }
    // Lamp h of the group loses its elements.
    void DropLamp(int32_t zu, int32_t h)
    {
        DynArray<int32_t> ids;
        const int32_t n = Grouping().GetIdForHao(zu, h, ids);
        for (int32_t i = 1; i <= n; ++i) {
            canvas->Page().Shapes().ItemByID(ids(i)).Delete();
            Grouping().Delete(ids(i));
        }
    }
    void AddLamp(int32_t zu, int32_t h)
    {
        const Shape s = canvas->Page().Shapes().AddLine(0, 0, 5, 5);
        ASSERT_TRUE(Grouping().Add(s.ID(), zu, h));
    }
    static AniRecord& Segment(int32_t zu, int32_t id) { return MainData().Groups(zu).AniRecords(id); }
};

}  // namespace

TEST_F(ResetAinDataChangeTest, EverySegmentFitsTheLampsOfNow)
{
    MakeGroup(1, 0, 3);
    MakeGroup(2, 1, 2);
    MakeGroup(3, 0, 4);
    MakeGroup(4, 0, 2);
    MakeGroup(5, 8, 1);
    MakeGroup(6, 0, 1);
    const int32_t lost = Flash(1);
    const int32_t gained = Flash(2);
    const int32_t shrunk = Custom(3, 5);
    const int32_t grown = Custom(4, 6);
    const int32_t flow = Append(5);
    AniEditPara& strip = Segment(5, flow).Para[0];
    strip = AniEditPara{5, -1, 3, 0, 3, 0xFFFF, 20, 3, 2, 0, 0, -1, 0};
    const int32_t off = Flash(6);
    const AniRecord custom3 = Segment(3, shrunk);
    const AniRecord strip5 = Segment(5, flow);
    const AniRecord disabled6 = Segment(6, off);

    // The drawing changes.
    DropLamp(1, 3);
    AddLamp(2, 3);
    AddLamp(2, 4);
    DropLamp(3, 4);
    DropLamp(3, 3);
    AddLamp(4, 3);
    AniDesign().AniModeInit(true);
    MainData().Groups(6).Enabled = 0;

    // What RestAni gives for the generated ones.
    const MainDataRecord before = MainData();
    AniRecord expected1, expected2;
    for (auto [zu, id, out] : {std::tuple{1, lost, &expected1}, std::tuple{2, gained, &expected2}}) {
        CurrentAni() = AniCursor{zu, MainData().Groups(zu).AniRecords(id).AniPos, id};
        model->RestAni();
        *out = Segment(zu, id);
    }
    ASSERT_EQ(expected1.Frames.UBound(), 2);
    ASSERT_EQ(expected2.Frames.UBound(), 4);
    MainData() = before;
    refreshes = 0;

    ResetAinDataChange run(*model);
    run.Begin();
    EXPECT_EQ(run.Maximum(), 5) << "the disabled group is not counted";
    EXPECT_EQ(run.Value(), 0);
    EXPECT_TRUE(run.Running());
    int steps = 0;
    while (run.Step())
        EXPECT_EQ(run.Value(), ++steps);
    EXPECT_EQ(steps, 5);
    EXPECT_FALSE(run.Running());
    EXPECT_FALSE(run.Step());

    EXPECT_EQ(Segment(1, lost), expected1);
    EXPECT_EQ(Segment(2, gained), expected2);
    // The custom segment that lost two lamps keeps the lists of the first.
    const AniRecord& c3 = Segment(3, shrunk);
    ASSERT_EQ(c3.Frames.UBound(), 2);
    EXPECT_EQ(c3.Frames(1), custom3.Frames(1));
    EXPECT_EQ(c3.Frames(2), custom3.Frames(2));
    EXPECT_EQ(c3.ZhenCount, 5);
    // The one that gained a lamp: a dark list of frames 0..6 for it.
    const AniRecord& c4 = Segment(4, grown);
    ASSERT_EQ(c4.Frames.UBound(), 3);
    EXPECT_EQ(c4.Frames(2).Colors(6), 26);
    ASSERT_EQ(c4.Frames(3).Colors.LBound(), 0);
    ASSERT_EQ(c4.Frames(3).Colors.UBound(), 6);
    for (int32_t f = 0; f <= 6; ++f)
        EXPECT_EQ(c4.Frames(3).Colors(f), 0);
    // The flow strip and the disabled group stay.
    EXPECT_EQ(Segment(5, flow), strip5);
    EXPECT_EQ(Segment(6, off), disabled6);
    // The cursor on the last segment handled.
    EXPECT_EQ(CurrentZu(), 5);
    EXPECT_EQ(CurrentAniId(), flow);
    EXPECT_EQ(CurrentAniPos(), 1);
    // The editor's window hooks are back.
    EXPECT_TRUE(static_cast<bool>(model->Workspace.LoadZuAndAniData));
    EXPECT_EQ(refreshes, 0) << "no window refreshed on the way";
}

TEST_F(ResetAinDataChangeTest, NoSegmentsLeavesTheBarAtZero)
{
    MakeGroup(1, 0, 2);
    ResetAinDataChange run(*model);
    run.Run();
    EXPECT_EQ(run.Maximum(), 0);
    EXPECT_EQ(run.Value(), 0);
    EXPECT_EQ(MainData().Groups(1).PlayOrder.UBound(), 0);
}
