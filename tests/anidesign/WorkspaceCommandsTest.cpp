// The workspace's commands without the window: the Edit menu's enabling,
// segment paste, clear-all, rename, the group copy and its file, and the
// frame-sequence dialogs' work (blank-frame sequences, column delete,
// paste-to).
#include <gtest/gtest.h>

#include <QFile>
#include <QSignalSpy>
#include <vector>

#include "../animation/ClearAniDesignHooks.h"
#include "../core/ProjectFixture.h"
#include "WorkspaceSegments.h"
#include "anidesign/FrameSequence.h"
#include "anidesign/GroupCopyFile.h"
#include "anidesign/WorkspaceCommands.h"
#include "animation/AniGenHooks.h"
#include "animation/zlAniDesignClass.h"
#include "core/AniCursor.h"
#include "core/AniNameTables.h"
#include "core/MainData.h"
#include "core/zlGroupingClass.h"
#include "foundation/Cp936.h"
#include "foundation/ScriptedPrompts.h"

namespace {

// Tests the workspace's commands without its window. The fixture builds a fresh project from lamp
// groups and segments in which every lamp holds one level. Each test then calls WorkspaceCommands,
// FrameSequence, GroupCopyFile or the fixture's own zlAniDesignClass store, and checks frame
// counts along the play order, prompt messages and the change flag. Everything runs on the
// session's global data (MainData, Grouping, AniDesign, the CurrentAni cursor), which SetUp and
// TearDown reset. A group must be made with MakeGroup before Segment fills it, because the
// segment's frame lists are sized by the group's lamp count.
class Commands : public ::testing::Test {
protected:
    // Besides gtest's own call, BlankFrameSequences and PaddingAndEvenOut call this directly for a
    // fresh project, without TearDown in between; nextId_ is not reset, so element ids keep
    // growing across those calls.
    void SetUp() override
    {
        Session::Reset();
        Session::CollectRetired();
        MakeFreshProject();
        Grouping().Init();
        NameTables().Fill();
        InstallAniGenHooks();
        InstallAniDesignHooks();
        // Records each group whose flow records are removed; ClearAll is expected to report only
        // the flow-strip group.
        zlAniDesignClass::RemoveFlowRecordsHook.Set([this](int32_t zu) { flowRemoved.push_back(zu); });
        // Copy files left on disk would make a paste succeed before any copy, so both are deleted
        // before each test.
        QFile::remove(zlAniDesignClass::ClipboardPath());
        QFile::remove(GroupCopyFile::Path());
    }
    void TearDown() override
    {
        // The flow-record hook captures this, so it is cleared before the fixture goes away.
        zlAniDesignClass::RemoveFlowRecordsHook.Clear();
        ZuInsHaoCountHook.Clear();
        ClearAniDesignHooks();
        Session::Reset();
        Session::CollectRetired();
    }
    // Lamps are numbered 1..lamps, each with one element under a new id. The type codes these
    // tests use are 0 (single colour), 1 (RGB), 5 (transparent picture) and 8 (flow strip).
    void MakeGroup(int32_t zu, int32_t type, int32_t lamps = 1)
    {
        for (int32_t hao = 1; hao <= lamps; ++hao)
            ASSERT_TRUE(Grouping().Add(nextId_++, zu, hao));
        Grouping().SetZuType(zu, type);
        AniDesign().AniModeInit(true);
    }
    // A segment of `frames` frames, every lamp at `level`, appended to zu.
    int32_t Segment(int32_t zu, int32_t frames, int32_t level = 1)
    {
        const int32_t id = AniDesign().AddAin(zu, true);
        AniRecord& a = G(zu).AniRecords(id);
        a.Para[0].AniType = 3;
        // Frames gets one list per lamp (Frames(1..lamps)), and each list holds levels for frames
        // 0..frames. For example, Segment(1, 12, 77) on two lamps gives Frames(1..2), each with
        // Colors(0..12) equal to 77.
        FillSegmentFrames(a, Grouping().ZuInsHaoCount(zu), frames, [level](int32_t, int32_t) { return level; });
        AniDesign().AniModeInit(false);
        return id;
    }
    static ZuRecord& G(int32_t zu) { return MainData().Groups(zu); }
    // An empty count from GetAniCount is taken as 0 positions.
    static int32_t Positions(int32_t zu) { return AniDesign().GetAniCount(zu).value_or(0); }
    // Positions are 1-based and go through PlayOrder to the record id.
    static const AniRecord& At(int32_t zu, int32_t p) { return G(zu).AniRecords(G(zu).PlayOrder(p)); }
    // Frame counts along the play order.
    static std::vector<int32_t> Frames(int32_t zu)
    {
        std::vector<int32_t> v;
        for (int32_t p = 1; p <= Positions(zu); ++p)
            v.push_back(At(zu, p).ZhenCount);
        return v;
    }
    static void Select(int32_t zu, int32_t p)
    {
        // Position 0 is the group's append place and has segment id 0; any other position takes
        // its id from the play order.
        CurrentAni() = AniCursor{zu, p, p ? G(zu).PlayOrder(p) : 0};
    }

    ScriptedPromptsGuard prompts;
    // Acts as the segment clipboard: Copy fills it and CopyZu remembers the source group for the
    // type check.
    zlAniDesignClass store;  // the workspace's own store object
    std::vector<int32_t> flowRemoved;
    int32_t nextId_ = 1;
};

}  // namespace

// Group 0 disables everything. Position 0 enables Add and the group commands. A segment position
// enables Add and the segment commands, plus Insert unless the group is type 8.
TEST(WorkspaceEnablingTest, EditEntriesFollowTheCursor)
{
    struct Case {
        int32_t g, p, type;
        bool add, insert, segment, group;
    } cases[] = {
        {0, 0, 0, false, false, false, false},
        {3, 0, 0, true, false, false, true},
        {3, 2, 0, true, true, true, false},
        {3, 2, 8, true, false, true, false},  // no insert into a flow strip
        {3, 0, 8, true, false, false, true},
    };
    for (const Case& c : cases) {
        const auto e = WorkspaceCommands::Enabling(c.g, c.p, c.type);
        EXPECT_EQ(e.Add, c.add) << c.g << "," << c.p << "," << c.type;
        EXPECT_EQ(e.Insert, c.insert) << c.g << "," << c.p << "," << c.type;
        EXPECT_EQ(e.SegmentCmds, c.segment) << c.g << "," << c.p << "," << c.type;
        EXPECT_EQ(e.GroupCmds, c.group) << c.g << "," << c.p << "," << c.type;
    }
}

TEST_F(Commands, SegmentPasteAppendsInsertsOrRefuses)
{
    MakeGroup(1, 0, 2);
    MakeGroup(2, 5, 3);
    MakeGroup(3, 1, 2);
    Segment(1, 12, 77);
    ASSERT_TRUE(store.Copy(1, 1, false));

    // Into a transparent-picture group without a segment: appended, fitted.
    Select(2, 0);
    // The source has two lamps and the target three. The extra lamp still gets a list of frames
    // 0..12, and the copied level 77 is kept on lamp 2.
    EXPECT_EQ(WorkspaceCommands::PasteSegment(store), WorkspaceCommands::PasteResult::Pasted);
    ASSERT_EQ(Positions(2), 1);
    EXPECT_EQ(At(2, 1).ZhenCount, 12);
    EXPECT_EQ(At(2, 1).Frames.UBound(), 3);
    EXPECT_EQ(At(2, 1).Frames(2).Colors(12), 77);
    EXPECT_EQ(At(2, 1).Frames(3).Colors.UBound(), 12);

    // With a segment selected: inserted before it, taking its position.
    Segment(2, 5);
    Select(2, 2);
    // The cursor is on the 5-frame segment at position 2, so the paste goes in before it. That
    // gives 12, 12, 5.
    EXPECT_EQ(WorkspaceCommands::PasteSegment(store), WorkspaceCommands::PasteResult::Pasted);
    EXPECT_EQ(Frames(2), (std::vector<int32_t>{12, 12, 5}));

    // Into an RGB group: refused with its message.
    Select(3, 0);
    EXPECT_EQ(WorkspaceCommands::PasteSegment(store), WorkspaceCommands::PasteResult::Refused);
    EXPECT_EQ(prompts->Messages(), QStringList{QStringLiteral("类型不接近的组不能相互粘贴!")});
    EXPECT_EQ(prompts->calls.back().icon, Prompts::Icon::Information);
    EXPECT_EQ(Positions(3), 0);
    // isChange is still set from the earlier pastes; the refusal does not clear it.
    EXPECT_TRUE(AniDesign().isChange);
}

TEST_F(Commands, CutThenPasteMovesTheSegment)
{
    MakeGroup(1, 0);
    MakeGroup(2, 0);
    Segment(1, 4);
    Segment(1, 9);
    // A cut removes the second segment from group 1 and moves the cursor off to group 0.
    ASSERT_TRUE(store.Copy(1, 2, true));
    EXPECT_EQ(Frames(1), std::vector<int32_t>{4});
    EXPECT_EQ(CurrentZu(), 0);
    Select(2, 0);
    EXPECT_EQ(WorkspaceCommands::PasteSegment(store), WorkspaceCommands::PasteResult::Pasted);
    EXPECT_EQ(Frames(2), std::vector<int32_t>{9});
}

TEST_F(Commands, NothingIsPastedBeforeACopy)
{
    MakeGroup(1, 0);
    Select(1, 0);
    // With no copy taken, the paste reports Nothing and shows no prompt. An empty GroupCopy is
    // refused as well.
    EXPECT_EQ(WorkspaceCommands::PasteSegment(store), WorkspaceCommands::PasteResult::Nothing);
    WorkspaceCommands::GroupCopy none;
    EXPECT_FALSE(WorkspaceCommands::PasteGroup(1, none, store));
    EXPECT_EQ(Positions(1), 0);
    EXPECT_TRUE(prompts->calls.empty());
}

TEST_F(Commands, GroupCopyKeepsTheSegmentPasteCheck)
{
    MakeGroup(1, 0);
    MakeGroup(2, 1, 2);
    MakeGroup(3, 1, 3);
    MakeGroup(4, 1, 1);
    MakeGroup(5, 0, 1);
    Segment(1, 6);
    ASSERT_TRUE(store.Copy(1, 1, false));
    Segment(2, 10, 5);
    Segment(2, 20, 6);
    WorkspaceCommands::GroupCopy copy;
    ASSERT_TRUE(WorkspaceCommands::CopyGroup(2, copy));
    EXPECT_EQ(copy.Zu, 2);
    // Taking a group copy leaves the segment clipboard's source group unchanged. Both groups 1 and
    // 5 are type 0, so they still pass the paste check.
    EXPECT_EQ(store.CopyZu, 1);  // the segment paste still checks group 1
    EXPECT_TRUE(store.CompZuIsPaste(store.CopyZu, 5));

    // More lamps: the last lamp's frames repeat; fewer: cut off. Appended
    // after the group's own segments, in the copied play order.
    Segment(3, 2);
    ASSERT_TRUE(WorkspaceCommands::PasteGroup(3, copy, store));
    // Group 3's own 2-frame segment stays first; the copied 10 and 20 follow it.
    EXPECT_EQ(Frames(3), (std::vector<int32_t>{2, 10, 20}));
    // The target has three lamps and the source two, so lamp 3 repeats lamp 2's list (level 6 over
    // frames 0..20).
    EXPECT_EQ(At(3, 3).Frames.UBound(), 3);
    EXPECT_EQ(At(3, 3).Frames(2).Colors(20), 6);
    EXPECT_EQ(At(3, 3).Frames(3).Colors.UBound(), 20);
    ASSERT_TRUE(WorkspaceCommands::PasteGroup(4, copy, store));
    EXPECT_EQ(Frames(4), (std::vector<int32_t>{10, 20}));
    // A one-lamp target keeps only the first lamp's list.
    EXPECT_EQ(At(4, 1).Frames.UBound(), 1);

    // A single-colour target is refused.
    EXPECT_FALSE(WorkspaceCommands::PasteGroup(5, copy, store));
    EXPECT_EQ(prompts->Messages().last(), QStringLiteral("类型不接近的组不能相互粘贴!"));
    EXPECT_EQ(Positions(5), 0);

    // A flow strip is not copied.
    MakeGroup(6, 8);
    EXPECT_FALSE(WorkspaceCommands::CopyGroup(6, copy));
    EXPECT_EQ(prompts->Messages().last(), QStringLiteral("流水灯组不能复制!"));
    // A refused copy leaves the earlier copy as it was.
    EXPECT_EQ(copy.Zu, 2);
}

TEST_F(Commands, GroupCopyFileBytes)
{
    ZuRecord g;
    g.Name = QByteArray("G");
    g.AniRecords.ReDim(0, 1);
    AniRecord& a = g.AniRecords(1);
    a.AniPos = 1;
    a.ZhenCount = 2;
    a.InUse = -1;
    a.Para[0].AniType = 4;
    a.Frames.ReDim(0, 1);
    a.Frames(1).Colors.ReDim(0, 2);
    a.Frames(1).Colors(2) = 0x0000FF;
    g.LampNumbers.ReDim(0, 1);
    g.LampNumbers(1) = 7;
    g.Enabled = -1;
    g.ZuType = 5;
    g.ZuTotalZhen = 2;

    QByteArray want;
    // Every field is little-endian: i16 writes two bytes and i32 four.
    const auto i16 = [&](int v) { want.append(char(v & 0xFF)).append(char((v >> 8) & 0xFF)); };
    const auto i32 = [&](int64_t v) {
        for (int k = 0; k < 4; ++k)
            want.append(char((v >> (8 * k)) & 0xFF));
    };
    // A dimensioned array is written as a 16-bit 1, then its element count and lower bound.
    // ReDim(0, 1) gives count 2 and bound 0.
    const auto desc = [&](int32_t count, int32_t lb) { i16(1); i32(count); i32(lb); };
    // Each segment is written as: name length, position, frame count, InUse, one 16-bit zero, and
    // then four parameter blocks. Each block is eleven 32-bit values (type first) followed by two
    // 16-bit values.
    const auto segment = [&](int32_t pos, int32_t frames, int inUse, int32_t type, bool withFrames) {
        i16(0);  // no name
        i32(pos);
        i32(frames);
        i16(inUse);
        i16(0);
        for (int ch = 0; ch < 4; ++ch) {
            i32(ch == 0 ? type : 0);
            for (int k = 0; k < 10; ++k)
                i32(0);
            i16(0);
            i16(0);
        }
        if (!withFrames) {
            // An array never dimensioned is a single 16-bit zero, with no count or bound.
            i16(0);  // never dimensioned
            return;
        }
        desc(2, 0);
        i16(0);            // lamp 0: never dimensioned
        desc(3, 0);        // lamp 1: frames 0..2
        i32(0), i32(0), i32(0xFF);
    };
    i16(1);
    want.append('G');
    desc(2, 0);
    // Record 0 is written even though the test never filled it, all zero and without frames.
    segment(0, 0, 0, 0, false);
    segment(1, 2, -1, 4, true);
    desc(2, 0);
    i32(0), i32(7);  // LampNumbers
    i16(0);          // LampIds never dimensioned
    i16(0);          // PlayOrder never dimensioned
    i16(-1);
    // Next come ZuType 5 and ZuTotalZhen 2, then two 32-bit fields left at zero.
    i32(5), i32(2), i32(0), i32(0);

    // Comparing hex strings makes a mismatch show as readable bytes.
    EXPECT_EQ(GroupCopyFile::Encode(g).toHex(), want.toHex());
    ASSERT_TRUE(GroupCopyFile::Write(g));
    const std::optional<ZuRecord> back = GroupCopyFile::Read();
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, g);
    // A cut file is refused whole.
    EXPECT_EQ(GroupCopyFile::Decode(want.left(want.size() - 1)), std::nullopt);
}

TEST_F(Commands, ClearAllLeavesNothingToEdit)
{
    MakeGroup(1, 0);
    MakeGroup(2, 8);
    Segment(1, 5);
    Segment(2, 5);
    Select(1, 1);
    AniDesign().isChange = false;
    QSignalSpy changes(&store, &zlAniDesignClass::Change);
    // Clearing emits Change once, sets isChange, empties every group and TotalZhen, and puts the
    // cursor on group 0 position 0.
    WorkspaceCommands::ClearAll(store);
    EXPECT_EQ(changes.count(), 1);
    EXPECT_TRUE(AniDesign().isChange);
    EXPECT_EQ(Positions(1), 0);
    EXPECT_EQ(Positions(2), 0);
    EXPECT_EQ(MainData().TotalZhen, 0);
    EXPECT_EQ(flowRemoved, std::vector<int32_t>{2});
    EXPECT_EQ(CurrentZu(), 0);
    EXPECT_EQ(CurrentAniPos(), 0);
    EXPECT_FALSE(WorkspaceCommands::Enabling(CurrentZu(), CurrentAniPos(), 0).SegmentCmds);
}

TEST_F(Commands, RenameNeedsAGroupAndAName)
{
    MakeGroup(4, 0);
    AniDesign().isChange = false;
    // Group 0 and an empty name are both refused without marking the project changed.
    EXPECT_FALSE(WorkspaceCommands::Rename(0, QStringLiteral("x")));
    EXPECT_FALSE(WorkspaceCommands::Rename(4, QString()));
    EXPECT_FALSE(AniDesign().isChange);
    EXPECT_TRUE(WorkspaceCommands::Rename(4, QStringLiteral("门头")));
    // The name is stored as CP936 bytes.
    EXPECT_EQ(Cp936::Decode(G(4).Name), QStringLiteral("门头"));
    EXPECT_TRUE(AniDesign().isChange);
}

TEST_F(Commands, BlankFrameSequences)
{
    struct Case {
        const char* kind;
        int32_t a, b, s;
        std::vector<int32_t> skipped;  // groups without elements
        std::vector<int32_t> frames;   // what each group with elements gets
    } cases[] = {
        {"\\ 递增", 3, 7, 2, {}, {0, 2, 4, 6, 8}},
        {"/ 递减", 3, 7, 2, {}, {8, 6, 4, 2, 0}},
        {"> 递增-递减", 1, 6, 1, {}, {0, 1, 2, 2, 1, 0}},
        {"> 递增-递减", 1, 5, 1, {}, {0, 1, 2, 1, 0}},
        {"< 递减-递增", 1, 6, 1, {}, {3, 2, 1, 1, 2, 3}},
        {"\\ 递增", 3, 7, 2, {4}, {0, 2, 4, 6}},
        // Negative counts give segments of 0 frames.
        {"< 递减-递增", 1, 6, 3, {}, {3, 0, 0, 0, 0, 3}},
        {"\\ 递增", 1, 3, -2, {}, {0, 0, 0}},
        {"> 递增-递减", 1, 6, 1, {1, 2}, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + std::to_string(c.a) + ".." + std::to_string(c.b));
        // Each case starts from a fresh project.
        SetUp();
        // Groups listed in skipped get no elements, so the sequence passes over them. For example,
        // with 4 skipped, groups 3, 5, 6 and 7 get 0, 2, 4 and 6.
        for (int32_t g = c.a; g <= c.b; ++g)
            if (std::find(c.skipped.begin(), c.skipped.end(), g) == c.skipped.end())
                MakeGroup(g, 0);
        FrameSequence::Request r;
        r.kindText = QString::fromUtf8(c.kind);
        r.startText = FrameSequence::GroupItem(c.a);
        r.endText = FrameSequence::GroupItem(c.b);
        r.stepText = QString::number(c.s);
        r.topText = QStringLiteral("0");
        // Counts below zero come out as 0. For example, with step -2 the values 0, -2 and -4
        // become 0, 0, 0.
        FrameSequence::Run(r, store);
        std::vector<int32_t> got;
        for (int32_t g = c.a; g <= c.b; ++g)
            if (Positions(g) > 0)
                got.push_back(At(g, Positions(g)).ZhenCount);
        EXPECT_EQ(got, c.frames);
        const QByteArray name = FrameSequence::SegmentName(r.kindText.at(0));
        // The new segment's name comes from the first character of the kind text.
        EXPECT_EQ(At(c.b, Positions(c.b)).Name, name);
    }
}

TEST_F(Commands, PaddingAndEvenOut)
{
    MakeGroup(1, 0);
    MakeGroup(2, 0);
    MakeGroup(3, 0);
    Segment(1, 80);
    Segment(2, 120);
    Segment(3, 200);
    FrameSequence::Request r;
    r.kindText = QStringLiteral("| 补齐");
    r.startText = QStringLiteral(" 1组");
    r.endText = QStringLiteral(" 3组");
    r.isAdd = true;
    r.topText = QStringLiteral("1");
    QSignalSpy changes(&store, &zlAniDesignClass::Change);
    // Padding brings every group up to the longest total, 200. Group 1 gains 120, group 2 gains
    // 80, and group 3 gets a 0-frame segment named "结尾补齐". Change is emitted once for the whole
    // run.
    FrameSequence::Run(r, store);
    EXPECT_EQ(Frames(1), (std::vector<int32_t>{80, 120}));
    EXPECT_EQ(Frames(2), (std::vector<int32_t>{120, 80}));
    EXPECT_EQ(Frames(3), (std::vector<int32_t>{200, 0}));
    EXPECT_EQ(At(1, 2).Name, Cp936::Encode(QStringLiteral("结尾补齐")));
    EXPECT_EQ(changes.count(), 1);

    // Appending to groups of 2, 4 and 3 segments: the new one is the fifth.
    SetUp();
    for (int32_t g = 1; g <= 3; ++g)
        MakeGroup(g, 0);
    for (int k = 0; k < 2; ++k)
        Segment(1, 1);
    for (int k = 0; k < 4; ++k)
        Segment(2, 1);
    for (int k = 0; k < 3; ++k)
        Segment(3, 1);
    r.kindText = QStringLiteral("\\ 递增");
    r.isAdd = true;
    r.stepText = QStringLiteral("1");
    // The groups have 2, 4 and 3 segments. The shorter ones are first filled with 0-frame "空帧"
    // segments up to four, so the new segment is fifth in every group.
    FrameSequence::Run(r, store);
    for (int32_t g = 1; g <= 3; ++g) {
        EXPECT_EQ(Positions(g), 5) << g;
        EXPECT_EQ(At(g, 5).Name, Cp936::Encode(QStringLiteral("递增"))) << g;
    }
    EXPECT_EQ(At(1, 3).Name, Cp936::Encode(QStringLiteral("空帧")));
    EXPECT_EQ(At(1, 3).ZhenCount, 0);

    // Not appending with position 0: appended, never put in front.
    SetUp();
    MakeGroup(1, 0);
    Segment(1, 7);
    r.isAdd = false;
    r.topText = QStringLiteral("0");
    r.startText = r.endText = QStringLiteral(" 1组");
    // When not appending, position 0 still puts the segment at the end, giving 7, 0.
    FrameSequence::Run(r, store);
    EXPECT_EQ(Frames(1), (std::vector<int32_t>{7, 0}));
}

TEST_F(Commands, GroupRangeTakesTheRunOfTheCurrentType)
{
    MakeGroup(2, 0);
    MakeGroup(3, 0);
    MakeGroup(4, 0);
    MakeGroup(5, 1);
    MakeGroup(6, 8);
    CurrentAni() = AniCursor{3, 0, 0};
    // The items list every group with elements except the flow strip (group 6). The range is the
    // unbroken run of type-0 groups around group 3, which is 2..4.
    FrameSequence::GroupRange r = FrameSequence::LoadGroupRange();
    EXPECT_EQ(r.items, (QStringList{QStringLiteral(" 2组"), QStringLiteral(" 3组"), QStringLiteral(" 4组"),
                                    QStringLiteral(" 5组")}));
    EXPECT_EQ(r.start, QStringLiteral(" 2组"));
    EXPECT_EQ(r.end, QStringLiteral(" 4组"));
    // A current group without elements gives way to the first with.
    CurrentAni() = AniCursor{50, 0, 0};
    // Group 50 has no elements, so the cursor moves to group 2 and the range is taken from there.
    r = FrameSequence::LoadGroupRange();
    EXPECT_EQ(CurrentZu(), 2);
    EXPECT_EQ(r.end, QStringLiteral(" 4组"));
}

TEST_F(Commands, ColumnDeleteSkipsShortGroupsAndFlowStrips)
{
    for (int32_t g = 1; g <= 4; ++g)
        MakeGroup(g, g == 3 ? 8 : 0);
    for (int32_t g : {1, 3, 4})
        for (int k = 1; k <= 4; ++k)
            Segment(g, k);
    Segment(2, 1);
    Segment(2, 2);
    // Column 3 is removed from groups 1 and 4 only. Group 2 has just two segments, and group 3 is
    // a flow strip.
    FrameSequence::DeleteRow(QStringLiteral(" 1组"), QStringLiteral(" 4组"), 3);
    EXPECT_EQ(Frames(1), (std::vector<int32_t>{1, 2, 4}));
    EXPECT_EQ(Frames(2), (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(Frames(3), (std::vector<int32_t>{1, 2, 3, 4}));
    EXPECT_EQ(Frames(4), (std::vector<int32_t>{1, 2, 4}));
}

TEST_F(Commands, PasteToARange)
{
    MakeGroup(1, 0);
    MakeGroup(2, 0);
    MakeGroup(3, 5);
    MakeGroup(4, 1);
    for (int32_t g = 1; g <= 4; ++g) {
        Segment(g, 1);
        Segment(g, 2);
    }
    Segment(1, 9);
    Select(1, 3);
    // P 0: appended to every fitting group but the source.
    ASSERT_TRUE(FrameSequence::PasteTo(QStringLiteral(" 1组"), QStringLiteral(" 4组"), QStringLiteral("0"), false,
                                       store));
    EXPECT_EQ(Frames(1), (std::vector<int32_t>{1, 2, 9}));
    EXPECT_EQ(Frames(2), (std::vector<int32_t>{1, 2, 9}));
    EXPECT_EQ(Frames(3), (std::vector<int32_t>{1, 2, 9}));
    EXPECT_EQ(Frames(4), (std::vector<int32_t>{1, 2}));  // RGB: left out

    // P 2 pushes on, or replaces with "覆盖插入点片断".
    Select(1, 3);
    // Inserting at position 2 pushes the rest on: 1, 2, 9 becomes 1, 9, 2, 9.
    FrameSequence::PasteTo(QStringLiteral(" 2组"), QStringLiteral(" 2组"), QStringLiteral("2"), false, store);
    EXPECT_EQ(Frames(2), (std::vector<int32_t>{1, 9, 2, 9}));
    Select(1, 3);
    // With overwrite set, position 2 is replaced instead: 1, 2, 9 becomes 1, 9, 9.
    FrameSequence::PasteTo(QStringLiteral(" 3组"), QStringLiteral(" 3组"), QStringLiteral("2"), true, store);
    EXPECT_EQ(Frames(3), (std::vector<int32_t>{1, 9, 9}));

    // A flow-strip source: refused, nothing pasted.
    MakeGroup(5, 8);
    Segment(5, 3);
    Select(5, 1);
    // A flow-strip source is refused with its message, and group 2 is unchanged.
    EXPECT_FALSE(FrameSequence::PasteTo(QStringLiteral(" 1组"), QStringLiteral(" 3组"), QStringLiteral("0"), false,
                                        store));
    EXPECT_EQ(prompts->Messages().last(), QStringLiteral("流水灯组不能复制!"));
    EXPECT_EQ(Frames(2), (std::vector<int32_t>{1, 9, 2, 9}));
}

TEST_F(Commands, TailFill)
{
    MakeGroup(1, 0);
    MakeGroup(2, 0);
    MakeGroup(3, 1);
    Segment(1, 100);
    Segment(2, 250);
    Segment(3, 250);
    for (int32_t zu = 1; zu <= 120; ++zu)
        AniDesign().CaudalFill(zu, 2, QByteArray());
    EXPECT_EQ(Frames(1), (std::vector<int32_t>{100, 150}));
    EXPECT_EQ(Frames(2), std::vector<int32_t>{250});
    EXPECT_EQ(Frames(3), std::vector<int32_t>{250});
}
