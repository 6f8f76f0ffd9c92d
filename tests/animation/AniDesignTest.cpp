// The animation store: timeline edits, play order and totals, blank-frame
// and tail-fill segments, the segment clipboard and the shared change flag.
#include <gtest/gtest.h>

#include <QFile>
#include <QSaveFile>
#include <algorithm>
#include <functional>
#include <optional>
#include <tuple>
#include <vector>

#include "../core/ProjectFixture.h"
#include "ClearAniDesignHooks.h"
#include "animation/AniGenHooks.h"
#include "core/AniStyleRecord.h"
#include "animation/zlAniDesignClass.h"
#include "animation/zlAniTypeClass.h"
#include "core/AniCursor.h"
#include "core/ClipPlane.h"
#include "foundation/Folders.h"
#include "core/FreeObjectsHooks.h"
#include "core/MainData.h"
#include "foundation/RecordReader.h"
#include "foundation/RecordWriter.h"
#include "foundation/ScriptedPrompts.h"
#include "foundation/Session.h"
#include "core/zlFilesClass.h"
#include "core/zlGroupingClass.h"

namespace {

// Each test starts from a reset session and a fresh project, with the generator and animation
// hooks installed. Every group whose flow records are removed is logged in flowRemoved. The
// clipboard file is deleted, so a Paste sees only what the same test copied. TearDown clears the
// hooks and resets the session.
class AniDesignTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Session::Reset();
        Session::CollectRetired();
        MakeFreshProject();
        InstallAniGenHooks();
        InstallAniDesignHooks();
        zlAniDesignClass::RemoveFlowRecordsHook.Set([this](int32_t zu) { flowRemoved.push_back(zu); });
        QFile::remove(zlAniDesignClass::ClipboardPath());
    }
    void TearDown() override
    {
        zlAniDesignClass::RemoveFlowRecordsHook.Clear();
        ClearAniDesignHooks();
        ZuInsHaoCountHook.Clear();
        Session::Reset();
        Session::CollectRetired();
    }

    // Gives group zu the lamp numbers given (one element each) and its type,
    // then rebuilds the tables.
    void MakeGroup(int32_t zu, std::vector<int32_t> numbers, int32_t type = 0)
    {
        for (int32_t hao : numbers)
            ASSERT_TRUE(Grouping().Add(nextId_++, zu, hao));
        // The type is written into the group record directly. AniModeInit(true) then rebuilds the
        // lamp tables and play orders for the new elements.
        MainData().Groups(zu).ZuType = type;
        AniDesign().AniModeInit(true);
    }
    static ZuRecord& G(int32_t zu) { return MainData().Groups(zu); }
    // Segment ids in play order.
    static std::vector<int32_t> Order(int32_t zu)
    {
        std::vector<int32_t> v;
        const DynArray<int32_t>& o = G(zu).PlayOrder;
        // Slot 0 of PlayOrder is unused; positions run from 1 to UBound.
        for (int32_t p = 1; p <= o.UBound(); ++p)
            v.push_back(o(p));
        return v;
    }
    // Every in-use segment is in the play order at its own position, and the
    // positions run 1..n.
    static void ExpectContiguous(int32_t zu)
    {
        // The number of records with nonzero InUse must equal the play-order length, and each
        // played record's AniPos must match its slot. A lost segment or a stale position therefore
        // fails here.
        const ZuRecord& g = G(zu);
        int32_t inUse = 0;
        for (int32_t i = 1; i <= g.AniRecords.UBound(); ++i)
            inUse += g.AniRecords(i).InUse != 0;
        EXPECT_EQ(inUse, g.PlayOrder.UBound()) << "group " << zu;
        for (int32_t p = 1; p <= g.PlayOrder.UBound(); ++p)
            EXPECT_EQ(g.AniRecords(g.PlayOrder(p)).AniPos, p) << "position " << p;
    }
    static std::vector<int32_t> Cursor() { return {CurrentZu(), CurrentAniPos(), CurrentAniId()}; }
    static AniRecord& Seg(int32_t zu, int32_t id) { return G(zu).AniRecords(id); }
    static void SetFrames(int32_t zu, std::vector<int32_t> counts)
    {
        // counts[p] goes to the segment at position p + 1. SumMainTotalZhen then recomputes the
        // group and project totals from the new counts.
        for (size_t p = 0; p < counts.size(); ++p)
            Seg(zu, G(zu).PlayOrder(static_cast<int32_t>(p) + 1)).ZhenCount = counts[p];
        AniDesign().SumMainTotalZhen();
    }
    static QByteArray ReadClipboard()
    {
        QFile f(zlAniDesignClass::ClipboardPath());
        // A missing or unreadable file reads as empty bytes.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static void WriteClipboard(const QByteArray& bytes)
    {
        QSaveFile f(zlAniDesignClass::ClipboardPath());
        // The work folder is made first. QSaveFile replaces the clipboard only on commit, so no
        // half-written file is left behind. A failing ASSERT here returns from this helper only.
        ASSERT_TRUE(Folders::EnsureWorkDir());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        ASSERT_TRUE(f.commit());
    }

    std::vector<int32_t> flowRemoved;
    int32_t nextId_ = 1;
};

// ---------------------------------------------------------------- timeline

TEST_F(AniDesignTest, EditSequencesKeepPositionsOrderCursorAndTotals)
{
    struct Step {
        const char* what;
        // Each step runs act, then checks the play order, the cursor triple and contiguity.
        // Traced: on ids 1, 2, 3, InsAni(5, 2) makes id 4 at position 2, giving 1, 4, 2, 3.
        // Positions 0 and 1 both insert at the front. With seven segments, position 8 returns 0,
        // so insert accepts 0 up to the count. Every delete clears the cursor. A new id is one
        // past the highest record, so the append after deletions gets 8.
        std::function<void()> act;
        std::vector<int32_t> order;   // ids in play order afterwards
        std::vector<int32_t> cursor;  // CurrentZu, CurrentAniPos, CurrentAniId
    };
    MakeGroup(5, {1, 2, 3});
    auto& store = AniDesign();
    const std::vector<Step> steps = {
        {"append to an empty group", [&] { EXPECT_EQ(store.AddAin(5), 1); }, {1}, {5, 1, 1}},
        {"append", [&] { EXPECT_EQ(store.AddAin(5), 2); }, {1, 2}, {5, 2, 2}},
        {"append", [&] { EXPECT_EQ(store.AddAin(5), 3); }, {1, 2, 3}, {5, 3, 3}},
        {"insert in the middle", [&] { EXPECT_EQ(store.InsAni(5, 2), 4); }, {1, 4, 2, 3}, {5, 3, 4}},
        {"insert at the front", [&] { EXPECT_EQ(store.InsAni(5, 1), 5); }, {5, 1, 4, 2, 3}, {5, 3, 5}},
        {"insert at position 0 goes to the front", [&] { EXPECT_EQ(store.InsAni(5, 0), 6); },
         {6, 5, 1, 4, 2, 3}, {5, 3, 6}},
        {"insert before the last", [&] { EXPECT_EQ(store.InsAni(5, 6), 7); }, {6, 5, 1, 4, 2, 7, 3}, {5, 3, 7}},
        {"insert beyond the end is refused", [&] { EXPECT_EQ(store.InsAni(5, 8), 0); },
         {6, 5, 1, 4, 2, 7, 3}, {5, 3, 7}},
        {"insert at a negative position is refused", [&] { EXPECT_EQ(store.InsAni(5, -1), 0); },
         {6, 5, 1, 4, 2, 7, 3}, {5, 3, 7}},
        {"delete in the middle", [&] { store.DelAni(5, 3); }, {6, 5, 4, 2, 7, 3}, {0, 0, 0}},
        {"delete the first", [&] { store.DelAni(5, 1); }, {5, 4, 2, 7, 3}, {0, 0, 0}},
        {"delete the last", [&] { store.DelAni(5, 5); }, {5, 4, 2, 7}, {0, 0, 0}},
        {"append after deletions takes a new id", [&] { EXPECT_EQ(store.AddAin(5), 8); }, {5, 4, 2, 7, 8}, {5, 5, 8}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.act();
        EXPECT_EQ(Order(5), s.order);
        EXPECT_EQ(Cursor(), s.cursor);
        ExpectContiguous(5);
    }
    // The deleted segment keeps its name and parameters, loses its frames.
    const AniRecord& deleted = Seg(5, 1);
    // A deleted record stays in the array with InUse 0. Its parameters remain, but Frames shrinks
    // to slot 0 with no colours.
    EXPECT_EQ(deleted.InUse, 0);
    EXPECT_EQ(deleted.Para[0].AniType, 1);
    EXPECT_EQ(deleted.Frames.UBound(), 0);
    EXPECT_FALSE(deleted.Frames(0).Colors.IsDimensioned());
    // An inserted segment is bare; an appended one has type 1, in-phase and
    // an empty frame array.
    const AniRecord& inserted = Seg(5, 4);
    EXPECT_EQ(inserted.Para[0].AniType, 0);
    EXPECT_EQ(inserted.RGBInPhase, 0);
    EXPECT_FALSE(inserted.Frames.IsDimensioned());
    const AniRecord& appended = Seg(5, 8);
    for (const AniEditPara& p : appended.Para)
        EXPECT_EQ(p.AniType, 1);
    EXPECT_EQ(appended.RGBInPhase, -1);
    EXPECT_EQ(appended.Frames.UBound(), 0);

    // Totals follow the play order.
    SetFrames(5, {10, 0, 5, 7, 3});
    // 10 + 0 + 5 + 7 + 3 = 25. Group 5 is the only group with segments, so the project total is
    // the same.
    EXPECT_EQ(G(5).ZuTotalZhen, 25);
    EXPECT_EQ(MainData().TotalZhen, 25);
}

TEST_F(AniDesignTest, DeleteOutsideThePlayOrderChangesNothing)
{
    MakeGroup(5, {1, 2});
    for (int i = 0; i < 3; ++i)
        AniDesign().AddAin(5);
    // The whole group record is copied, so each refused delete is compared field by field against
    // it.
    const ZuRecord before = G(5);
    CurrentZu() = 5;
    CurrentAniPos() = 2;
    CurrentAniId() = 2;
    // isChange is cleared first, so any delete that marked a change would show at the end.
    AniDesign().isChange = false;
    for (int32_t pos : {0, -1, -7, 4, 1000}) {
        AniDesign().DelAni(5, pos);
        EXPECT_EQ(G(5), before) << pos;
    }
    AniDesign().DelAni(0, 1);
    // Group numbers 0 and 121 are refused as well.
    AniDesign().DelAni(121, 1);
    AniDesign().DelAni(6, 1);  // no elements
    EXPECT_EQ(G(5), before);
    EXPECT_EQ(Cursor(), (std::vector<int32_t>{5, 2, 2}));
    EXPECT_FALSE(AniDesign().isChange);
}

TEST_F(AniDesignTest, AppendReusingRecordOneGivesAFreshSegment)
{
    MakeGroup(5, {1});
    AniDesign().AddAin(5);
    AniDesign().AddAin(5);
    AniRecord& old = Seg(5, 1);
    old.Name = "old";
    old.ZhenCount = 30;
    old.Para[2].OnPeriod = 9;
    old.Para[1].GradientType = 2;
    AniDesign().DelAni(5, 1);
    AniDesign().DelAni(5, 1);
    EXPECT_TRUE(Order(5).empty());
    // With no segment in use, the append reuses record 1 and trims the array to it. The record
    // equals a default one with position 1, in use, in phase, every block of type 1 and Frames
    // 0..0. The old name, frame count, period and gradient are all gone.
    EXPECT_EQ(AniDesign().AddAin(5), 1);
    EXPECT_EQ(G(5).AniRecords.UBound(), 1);
    AniRecord fresh;
    fresh.AniPos = 1;
    fresh.InUse = -1;
    fresh.RGBInPhase = -1;
    for (AniEditPara& p : fresh.Para)
        p.AniType = 1;
    fresh.Frames.ReDim(0, 0);
    EXPECT_EQ(Seg(5, 1), fresh);
    EXPECT_EQ(G(5).ZuTotalZhen, 0);
}

TEST_F(AniDesignTest, AppendAfterAGapLandsInThePlayOrder)
{
    MakeGroup(5, {1});
    for (int i = 0; i < 3; ++i)
        AniDesign().AddAin(5);
    // Moving record 3 to position 4 leaves position 3 empty, so the play order stops after
    // position 2.
    Seg(5, 3).AniPos = 4;  // positions 1, 2, 4: the third is not played
    AniDesign().AniModeInit();
    EXPECT_EQ(Order(5), (std::vector<int32_t>{1, 2}));
    // The append takes id 4 and the empty position 3. This closes the gap, so record 3 at position
    // 4 is played again, giving 1, 2, 4, 3.
    const int32_t id = AniDesign().AddAin(5);
    EXPECT_EQ(id, 4);
    EXPECT_EQ(Seg(5, 4).AniPos, 3);
    EXPECT_EQ(Order(5), (std::vector<int32_t>{1, 2, 4, 3}));
    EXPECT_EQ(Cursor(), (std::vector<int32_t>{5, 3, 4}));
}

TEST_F(AniDesignTest, AppendAndInsertNeedAGroupWithElements)
{
    MakeGroup(5, {1});
    // Groups 0 and 121 and group 6, which has no elements, all return 0, and group 6's arrays stay
    // untouched.
    EXPECT_EQ(AniDesign().AddAin(0), 0);
    EXPECT_EQ(AniDesign().AddAin(121), 0);
    EXPECT_EQ(AniDesign().AddAin(6), 0);
    EXPECT_EQ(AniDesign().InsAni(6, 0), 0);
    EXPECT_EQ(G(6).AniRecords.UBound(), 0);
    EXPECT_FALSE(G(6).PlayOrder.IsDimensioned());
    // Insert at the front of an empty timeline.
    EXPECT_EQ(AniDesign().InsAni(5, 0), 1);
    EXPECT_EQ(Order(5), (std::vector<int32_t>{1}));
    // With one segment, position 2 is past the count and is refused.
    EXPECT_EQ(AniDesign().InsAni(5, 2), 0);
}

TEST_F(AniDesignTest, PlayOrderTiesGapsAndOutOfRangePositions)
{
    struct Case {
        const char* what;
        std::vector<std::pair<int32_t, int16_t>> segments;  // position, InUse of ids 1..
        std::vector<int32_t> order;
    };
    // Tie traced: ids 3 and 5 both claim position 2 and id 5 wins. Id 2 fills position 3 and id 4
    // fills position 4, so id 3 is never played. The order stops at the first empty position, so
    // with nothing at position 1 the table is empty.
    const std::vector<Case> cases = {
        {"gap after position 2", {{1, -1}, {2, -1}, {4, -1}}, {1, 2}},
        {"tie: the higher id wins", {{1, -1}, {3, -1}, {2, -1}, {4, -1}, {2, -1}}, {1, 5, 2, 4}},
        {"position 0 is not played", {{0, -1}, {1, -1}}, {2}},
        {"positions beyond the array and negative ones are ignored", {{1, -1}, {9, -1}, {-2, -1}, {2, -1}}, {1, 4}},
        {"segments not in use are skipped", {{1, -1}, {2, 0}, {2, -1}}, {1, 3}},
        {"nothing at position 1", {{2, -1}, {3, -1}}, {}},
    };
    MakeGroup(5, {1});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ZuRecord& g = G(5);
        // The records are written directly. MakeTable rebuilds the order from AniPos and InUse
        // alone. Each segment has 10 frames, so the total counts only the played ones.
        g.AniRecords.ReDim(0, static_cast<int32_t>(c.segments.size()));
        for (size_t i = 0; i < c.segments.size(); ++i) {
            g.AniRecords(static_cast<int32_t>(i) + 1).AniPos = c.segments[i].first;
            g.AniRecords(static_cast<int32_t>(i) + 1).InUse = c.segments[i].second;
            g.AniRecords(static_cast<int32_t>(i) + 1).ZhenCount = 10;
        }
        AniDesign().MakeTable();
        EXPECT_EQ(Order(5), c.order);
        EXPECT_EQ(g.PlayOrder.LBound(), 0);
        AniDesign().SumMainTotalZhen();
        EXPECT_EQ(g.ZuTotalZhen, 10 * static_cast<int32_t>(c.order.size()));
    }
    // A group without elements keeps its table.
    G(7).PlayOrder.ReDim(0, 2);
    G(7).PlayOrder(1) = 42;
    AniDesign().MakeTable();
    EXPECT_EQ(G(7).PlayOrder.UBound(), 2);
    EXPECT_EQ(G(7).PlayOrder(1), 42);
}

TEST_F(AniDesignTest, TotalsQueriesAndLampTables)
{
    MakeGroup(5, {3, 7, 9});
    MakeGroup(6, {1});
    // LampNumbers holds the lamp numbers in element order and LampIds the element ids: lamp 2 is
    // number 7, element id 2.
    EXPECT_EQ(G(5).LampNumbers.UBound(), 3);
    EXPECT_EQ(G(5).LampNumbers(2), 7);
    EXPECT_EQ(G(5).LampIds(2).Ids(1), 2);
    for (int i = 0; i < 3; ++i)
        AniDesign().AddAin(5);
    AniDesign().AddAin(6);
    SetFrames(5, {10, 0, 5});
    SetFrames(6, {40});
    // Group 5 totals 15 and group 6 totals 40. The project total is 40, the longest group, not the
    // sum 55.
    EXPECT_EQ(MainData().TotalZhen, 40);

    int32_t lo = -1, hi = -1;
    // GetULzen gives the first and last frame of a position. Position 1 is 1..10, and position 3
    // starts after 10 + 0 frames, giving 11..15. The empty position 2 and positions 0, -3 and 4
    // give 0, 0, and the call returns 0 every time.
    const std::vector<std::tuple<int32_t, int32_t, int32_t>> ranges = {
        {1, 1, 10}, {2, 0, 0}, {3, 11, 15}, {0, 0, 0}, {-3, 0, 0}, {4, 0, 0}};
    for (auto [pos, l, u] : ranges) {
        EXPECT_EQ(AniDesign().GetULzen(5, pos, lo, hi), 0);
        EXPECT_EQ(std::make_pair(lo, hi), std::make_pair(l, u)) << pos;
    }
    // IdToItem maps id 3 to position 3; id 4 has no record and gives 0. GetAniCount has no count
    // for group 8, which has no elements, or for group 0.
    EXPECT_EQ(AniDesign().IdToItem(5, 3), 3);
    EXPECT_EQ(AniDesign().IdToItem(5, 4), 0);
    EXPECT_EQ(AniDesign().GetAniCount(5), 3);
    EXPECT_EQ(AniDesign().GetAniCount(8), std::nullopt);
    EXPECT_EQ(AniDesign().GetAniCount(0), std::nullopt);

    // Totals that leave 32 bits are held at the limit.
    Seg(5, 1).ZhenCount = INT32_MAX;
    Seg(5, 3).ZhenCount = INT32_MAX;
    AniDesign().SumMainTotalZhen();
    EXPECT_EQ(G(5).ZuTotalZhen, INT32_MAX);
    EXPECT_EQ(MainData().TotalZhen, INT32_MAX);
    AniDesign().GetULzen(5, 3, lo, hi);
    EXPECT_EQ(hi, INT32_MAX);

    // Number 7 leaves the drawing: lamp 2 is number 9 now.
    ASSERT_TRUE(Grouping().Delete(2));
    // The rebuild resets SpeedIndex 9 to 1.
    MainData().SpeedIndex = 9;
    AniDesign().AniModeInit(true);
    EXPECT_EQ(G(5).LampNumbers.UBound(), 2);
    EXPECT_EQ(G(5).LampNumbers(2), 9);
    EXPECT_EQ(G(5).LampIds(2).Ids(1), 3);
    EXPECT_EQ(MainData().SpeedIndex, 1);
    // The last element of group 6 goes: disabled, its total kept, no count.
    ASSERT_TRUE(Grouping().Delete(4));
    AniDesign().AniModeInit(true);
    EXPECT_EQ(G(6).Enabled, 0);
    EXPECT_EQ(G(6).ZuTotalZhen, 40);
    EXPECT_EQ(AniDesign().GetAniCount(6), std::nullopt);
    // The project total is still INT32_MAX because of group 5.
    EXPECT_EQ(MainData().TotalZhen, INT32_MAX);
}

TEST_F(AniDesignTest, FlowStripGroupLosesEverySegmentAndItsFlowRecords)
{
    MakeGroup(5, {1, 2}, 8);
    for (int i = 0; i < 3; ++i)
        AniDesign().AddAin(5);
    // Deleting one segment of a type 8 group clears every record and calls the flow-record hook
    // once for that group. Ids then restart at 1.
    AniDesign().DelAni(5, 2);
    EXPECT_EQ(G(5).AniRecords.UBound(), 0);
    EXPECT_TRUE(Order(5).empty());
    EXPECT_EQ(flowRemoved, (std::vector<int32_t>{5}));
    EXPECT_EQ(AniDesign().AddAin(5), 1);

    // Through the group model: leaving the flow-strip type clears the group.
    AniDesign().AddAin(5);
    Grouping().ChangeZuType(5, 0);
    EXPECT_EQ(G(5).AniRecords.UBound(), 0);
    EXPECT_EQ(flowRemoved, (std::vector<int32_t>{5, 5}));

    // Delete all of a plain group: ids start again at 1.
    MakeGroup(6, {1});
    AniDesign().AddAin(6);
    AniDesign().AddAin(6);
    // DelAniForZu on a plain group clears its records and the cursor without calling the flow
    // hook, so flowRemoved keeps its two entries.
    AniDesign().DelAniForZu(6);
    EXPECT_EQ(G(6).AniRecords.UBound(), 0);
    EXPECT_TRUE(Order(6).empty());
    EXPECT_EQ(Cursor(), (std::vector<int32_t>{0, 0, 0}));
    EXPECT_EQ(flowRemoved.size(), 2u);
}

TEST_F(AniDesignTest, BothInstancesMarkTheOneProjectChangeFlag)
{
    MakeGroup(5, {1});
    // window is a second instance beside the program-wide AniDesign(). Its edits mark the shared
    // change flag that Files() reads. Change is emitted only by the instance that made the edit.
    zlAniDesignClass window;
    int windowChanges = 0, storeChanges = 0;
    QObject::connect(&window, &zlAniDesignClass::Change, [&] { ++windowChanges; });
    QObject::connect(&AniDesign(), &zlAniDesignClass::Change, [&] { ++storeChanges; });
    Files().InitChange();
    ASSERT_FALSE(Files().isChange());

    EXPECT_EQ(window.AddAin(5), 1);
    EXPECT_TRUE(window.isChange);
    EXPECT_TRUE(AniDesign().isChange);
    EXPECT_TRUE(Files().isChange());
    EXPECT_EQ(windowChanges, 1);
    EXPECT_EQ(storeChanges, 0);

    Files().InitChange();
    EXPECT_FALSE(Files().isChange());
    window.DelAni(5, 1);
    EXPECT_TRUE(Files().isChange());
    // With NoChange nothing is marked.
    Files().InitChange();
    // AddAin with true marks nothing and emits no Change, so the window count stays at 2, from the
    // AddAin and the DelAni.
    window.AddAin(5, true);
    EXPECT_FALSE(Files().isChange());
    EXPECT_EQ(windowChanges, 2);

    // The main window unloading releases the program-wide store; the next
    // use makes a fresh one.
    AniDesign().CopyZu = 5;
    // ReleaseAniDesignHook removes the store from the session and clears the flag pointer Files
    // holds. The next AniDesign() makes a new store with CopyZu 0.
    ReleaseAniDesignHook();
    EXPECT_EQ(Session::Current().Find<zlAniDesignClass>(), nullptr);
    EXPECT_EQ(zlFilesClass::AniDesignChangeFlag(), nullptr);
    EXPECT_EQ(AniDesign().CopyZu, 0);
}

// ---------------------------------------------------------------- blank frames

TEST_F(AniDesignTest, BlankFrameSegments)
{
    MakeGroup(5, {1, 2, 3});
    // Every block gets type 2 with on and off periods of 25. Slot 0 and lamps 1 to 3 each hold 26
    // zero colours, indices 0..25.
    AniDesign().AddNullZhen(5, 25, "blank");
    ASSERT_EQ(Order(5), (std::vector<int32_t>{1}));
    const AniRecord& a = Seg(5, 1);
    EXPECT_EQ(a.Name, "blank");
    EXPECT_EQ(a.ZhenCount, 25);
    for (const AniEditPara& p : a.Para)
        EXPECT_EQ(std::make_tuple(p.AniType, p.OnPeriod, p.OffPeriod), std::make_tuple(2, 25, 25));
    ASSERT_EQ(a.Frames.UBound(), 3);
    for (const LampFrames& f : a.Frames.Storage()) {
        ASSERT_EQ(f.Colors.UBound(), 25);
        EXPECT_EQ(std::count(f.Colors.Storage().begin(), f.Colors.Storage().end(), 0), 26);
    }

    // Refused: a negative count, a count whose frames cannot be held, other
    // group types, groups without elements.
    AniDesign().SumMainTotalZhen();
    const ZuRecord before = G(5);
    AniDesign().AddNullZhen(5, -1, "x");
    AniDesign().InsertNullZhen(5, -5, 1, "x");
    // INT32_MAX frames cannot be held, so this call is refused like the negative count.
    AniDesign().AddNullZhen(5, INT32_MAX, "x");
    EXPECT_EQ(G(5), before);
    // Types 2, 3, 4, 7, 8 and 9 refuse all three calls, and group 6 has no elements.
    for (int32_t type : {2, 3, 4, 7, 8, 9}) {
        MainData().Groups(5).ZuType = type;
        AniDesign().AddNullZhen(5, 3, "x");
        AniDesign().InsertNullZhen(5, 3, 1, "x");
        AniDesign().CaudalFill(5, 2);
    }
    MainData().Groups(5).ZuType = 0;
    AniDesign().AddNullZhen(6, 3, "x");
    EXPECT_EQ(G(5), before);

    // Insert at 1 and at 0 (the front); beyond the end appends without Change.
    zlAniDesignClass window;
    int changes = 0;
    QObject::connect(&AniDesign(), &zlAniDesignClass::Change, [&] { ++changes; });
    // Traced: "a" (4 frames) at position 1 goes before id 1, "b" (6 frames) at 0 goes to the
    // front, and "c" (8 frames) at 9 is appended, giving 3, 2, 1, 4. Only the two inserts emit
    // Change on the store, and window.isChange stays false.
    window.InsertNullZhen(5, 4, 1, "a");
    window.InsertNullZhen(5, 6, 0, "b");
    EXPECT_EQ(changes, 2);
    window.InsertNullZhen(5, 8, 9, "c");
    EXPECT_EQ(changes, 2);
    EXPECT_FALSE(window.isChange);
    EXPECT_EQ(Order(5), (std::vector<int32_t>{3, 2, 1, 4}));
    EXPECT_EQ(Seg(5, 3).Name, "b");
    EXPECT_EQ(Seg(5, 4).Frames(2).Colors.UBound(), 8);
    ExpectContiguous(5);
}

// The frames the effect editor stores when it generates a segment from its
// parameters and applies it.
DynArray<LampFrames> Regenerated(int32_t zu, int32_t id, int32_t lamps)
{
    // Sets the cursor and the clip lamp count, with four planes for type 1 and one otherwise. It
    // copies the four blocks into the edit table, generates, and writes the result into the
    // record. The copy taken before the write is swapped back, so the record is unchanged and the
    // written frames are returned.
    CurrentZu() = zu;
    CurrentAniId() = id;
    AniRecord& a = MainData().Groups(zu).AniRecords(id);
    const bool rgb = MainData().Groups(zu).ZuType == 1;
    ClipLampCount() = lamps;
    ClipPlanes().ReDim(0, rgb ? 3 : 0);
    for (ClipPlane& p : ClipPlanes().Storage())
        p.Levels.ReDim(0, lamps, 0, 0);
    for (int c = 0; c < 4; ++c)
        EditParaTable()[c] = a.Para[c];
    AniTypes().GenerateAll();
    AniRecord copy = a;
    a.ZhenCount = ClipFrameCount();
    AniTypes().AniConverTempToTureColor();
    AniTypes().AniTempWriteToMainData(true);
    std::swap(copy, a);
    return copy.Frames;
}

TEST_F(AniDesignTest, TailFillStoresTheFramesItsParametersGenerate)
{
    struct Case {
        int32_t zuType;
        int32_t aniType;
        int32_t lit;
    };
    // Group 4 has 100 frames and group 5 has 60, so the tail fill adds 40 frames. Effect 3 ends on
    // the lit value: 0xFF for single-colour types and 0xFFFFFF for type 1. Effect 2 ends dark.
    const std::vector<Case> cases = {{0, 3, 0xFF}, {0, 2, 0}, {1, 3, 0xFFFFFF}, {1, 2, 0}, {5, 3, 0xFF}, {6, 2, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "group type " << c.zuType << ", effect " << c.aniType);
        // SetUp runs again, so every case starts from a fresh project.
        SetUp();
        MakeGroup(4, {1});
        MakeGroup(5, {1, 2, 3}, c.zuType);
        AniDesign().AddAin(4);
        AniDesign().AddAin(5);
        SetFrames(4, {100});
        SetFrames(5, {60});
        // CaudalFill returns false here even though the segment is added.
        EXPECT_FALSE(AniDesign().CaudalFill(5, c.aniType, "tail"));
        ASSERT_EQ(Order(5), (std::vector<int32_t>{1, 2}));
        const AniRecord& a = Seg(5, 2);
        EXPECT_EQ(a.ZhenCount, 40);
        EXPECT_EQ(a.Name, "tail");
        EXPECT_EQ(a.Para[3].AniType, c.aniType);
        EXPECT_EQ(a.Para[1].OnPeriod, 40);
        ASSERT_EQ(a.Frames.UBound(), 3);
        EXPECT_EQ(a.Frames(2).Colors.UBound(), 40);
        EXPECT_EQ(a.Frames(2).Colors(0), 0);
        EXPECT_EQ(a.Frames(2).Colors(40), c.lit);
        // The stored frames must equal what the editor generates from the stored parameters.
        EXPECT_EQ(a.Frames, Regenerated(5, 2, 3));
        // The longest group is not filled.
        AniDesign().CaudalFill(4, c.aniType);
        EXPECT_EQ(Order(4).size(), 1u);
    }
}

// ---------------------------------------------------------------- clipboard

// A segment named "流水" with four parameter blocks and two lamps of three
// frames.
AniRecord SmallSegment()
{
    // Each block differs from the others in two fields, so a swapped block order fails to match.
    // Colours carry the lamp in the high 16 bits and the frame in the low bits, so a swapped lamp
    // or frame shows too.
    AniRecord a;
    a.Name = QByteArray("\xC1\xF7\xCB\xAE", 4);
    a.AniPos = 2;
    a.ZhenCount = 3;
    a.InUse = -1;
    a.RGBInPhase = -1;
    for (int c = 0; c < 4; ++c)
        a.Para[c] = AniEditPara{5 + c, 1, 8, 0, 3, 2, 1, 0, 4, 6, 11 + c, 0, static_cast<int16_t>(c)};
    a.Frames.ReDim(0, 2);
    for (int l = 1; l <= 2; ++l) {
        a.Frames(l).Colors.ReDim(0, 3);
        for (int f = 1; f <= 3; ++f)
            a.Frames(l).Colors(f) = l * 0x10000 + f;
    }
    return a;
}

struct Bytes {
    QByteArray b;
    // Each value's in-memory bytes are appended, so the expected file is in host byte order.
    Bytes& i16(int16_t v) { b.append(reinterpret_cast<const char*>(&v), 2); return *this; }
    Bytes& i32(int32_t v) { b.append(reinterpret_cast<const char*>(&v), 4); return *this; }
    Bytes& raw(const QByteArray& r) { b.append(r); return *this; }
};

TEST_F(AniDesignTest, CopyWritesOneRecordGoldenBytes)
{
    MakeGroup(5, {1, 2});
    AniDesign().AddAin(5);
    AniDesign().AddAin(5);
    AniRecord& s = Seg(5, 2);
    s = SmallSegment();
    ASSERT_TRUE(AniDesign().Copy(5, 2));
    EXPECT_EQ(AniDesign().CopyZu, 5);
    EXPECT_FALSE(AniDesign().isCut);

    Bytes e;
    // Traced layout: a 2-byte name length and the name; 4-byte AniPos and ZhenCount; 2-byte InUse
    // and RGBInPhase; four 48-byte blocks of eleven 4-byte and two 2-byte fields. Each array is a
    // 2-byte dimension count and, for one dimension, a 4-byte count and lower bound. That gives 18
    // + 192 + 10 + 2 + 2 × 26 = 274.
    e.i16(4).raw(QByteArray("\xC1\xF7\xCB\xAE", 4)).i32(2).i32(3).i16(-1).i16(-1);
    for (int c = 0; c < 4; ++c)
        e.i32(5 + c).i32(1).i32(8).i32(0).i32(3).i32(2).i32(1).i32(0).i32(4).i32(6).i32(11 + c).i16(0).i16(c);
    e.i16(1).i32(3).i32(0);  // Frames 0..2
    e.i16(0);                // lamp 0: no colours
    for (int l = 1; l <= 2; ++l) {
        e.i16(1).i32(4).i32(0);
        e.i32(0);
        for (int f = 1; f <= 3; ++f)
            e.i32(l * 0x10000 + f);
    }
    EXPECT_EQ(e.b.size(), 274);
    EXPECT_EQ(ReadClipboard(), e.b);

    // A longer record copied before leaves no tail behind.
    s.Frames(1).Colors.ReDim(0, 400);
    ASSERT_TRUE(AniDesign().Copy(5, 2));
    s = SmallSegment();
    ASSERT_TRUE(AniDesign().Copy(5, 2));
    EXPECT_EQ(ReadClipboard(), e.b);
}

TEST_F(AniDesignTest, PasteFitsTheFramesToTheTargetLamps)
{
    MakeGroup(5, {1, 2});
    MakeGroup(6, {1, 2, 3, 4});
    MakeGroup(7, {1});
    AniDesign().AddAin(5);
    Seg(5, 1) = SmallSegment();
    Seg(5, 1).AniPos = 1;
    AniDesign().AniModeInit();
    ASSERT_TRUE(AniDesign().Copy(5, 1));

    struct Case {
        int32_t zu;
        int32_t lamps;
    };
    for (Case c : {Case{6, 4}, Case{7, 1}, Case{5, 2}}) {
        SCOPED_TRACE(c.zu);
        for (int i = 0; i < 3; ++i)
            AniDesign().AddAin(c.zu);
        // The caller inserts a new segment at position 2 and pastes into it.
        const int32_t id = AniDesign().InsAni(c.zu, 2);
        // Before the insert, this segment was at position 2.
        const int32_t oldSecond = G(c.zu).PlayOrder(3);
        ASSERT_TRUE(AniDesign().Paste(c.zu, 2));
        ExpectContiguous(c.zu);
        EXPECT_EQ(G(c.zu).PlayOrder(2), id);
        EXPECT_EQ(G(c.zu).PlayOrder(3), oldSecond);
        const AniRecord& p = Seg(c.zu, id);
        AniRecord expected = SmallSegment();
        // Frames are resized to the target's lamp count. Source lamps past it are dropped, and
        // added lamps get colours 0..3 at their default values.
        expected.Frames.ReDimPreserve(0, c.lamps);
        for (int l = 3; l <= c.lamps; ++l)
            expected.Frames(l).Colors.ReDim(0, 3);
        EXPECT_EQ(p, expected);
    }
    // Group 6's three appended segments have no frames, so its total is the pasted segment's 3.
    EXPECT_EQ(G(6).ZuTotalZhen, 3);

    // A source lamp without colours: the added lamps get 0..ZhenCount.
    MakeGroup(8, {1, 2});
    AniDesign().AddAin(8);
    Seg(8, 1).ZhenCount = 7;
    ASSERT_TRUE(AniDesign().Copy(8, 1));
    // Group 8's segment has 7 frames and colourless lamps. Pasted into four-lamp group 6, slot 0
    // stays empty and the added lamps get colours 0..7.
    ASSERT_TRUE(AniDesign().Paste(6, 1));
    const AniRecord& bare = Seg(6, G(6).PlayOrder(1));
    ASSERT_EQ(bare.Frames.UBound(), 4);
    EXPECT_FALSE(bare.Frames(0).Colors.IsDimensioned());
    EXPECT_EQ(bare.Frames(4).Colors.UBound(), 7);
    // No segment at the position: nothing happens.
    const ZuRecord before = G(6);
    // Neither position 9 nor position 0 holds a segment.
    EXPECT_FALSE(AniDesign().Paste(6, 9));
    EXPECT_FALSE(AniDesign().Paste(6, 0));
    EXPECT_EQ(G(6), before);
}

TEST_F(AniDesignTest, DamagedClipboardIsRefusedAndTheTargetKept)
{
    MakeGroup(5, {1, 2});
    MakeGroup(6, {1, 2, 3});
    AniDesign().AddAin(5);
    Seg(5, 1) = SmallSegment();
    Seg(5, 1).AniPos = 1;
    AniDesign().AniModeInit();
    ASSERT_TRUE(AniDesign().Copy(5, 1));
    const QByteArray good = ReadClipboard();
    ASSERT_EQ(good.size(), 274);

    auto patched = [&](int at, Bytes b) { QByteArray d = good; d.replace(at, b.b.size(), b.b); return d; };
    // The name takes 2 + 4 bytes, AniPos, ZhenCount, InUse and RGBInPhase take 12, and the blocks
    // take 4 × 48, so the descriptor starts at 210. Offset 10 is ZhenCount. Offset frames + 12 is
    // lamp 1's descriptor, after the 10-byte Frames descriptor and lamp 0's 2 bytes.
    const int frames = 2 + 4 + 12 + 4 * 48;  // offset of the Frames descriptor
    struct Case {
        const char* what;
        std::optional<QByteArray> file;  // nothing: no file
    };
    const std::vector<Case> cases = {
        {"no file", std::nullopt},
        {"empty", QByteArray()},
        {"inside the name", good.left(3)},
        {"inside the parameters", good.left(100)},
        {"inside the frames", good.left(260)},
        {"last byte missing", good.left(273)},
        {"name longer than the file", patched(0, Bytes().i16(30000))},
        {"negative frame count", patched(10, Bytes().i32(-3))},
        {"frames in two dimensions", patched(frames, Bytes().i16(2))},
        {"frames in three dimensions", patched(frames, Bytes().i16(3))},
        {"frames beyond the lamp limit", patched(frames, Bytes().i16(1).i32(502).i32(0))},
        {"frames from lower bound 1", patched(frames, Bytes().i16(1).i32(3).i32(1))},
        {"frame count negative", patched(frames, Bytes().i16(1).i32(-1).i32(0))},
        {"colours beyond the file", patched(frames + 12, Bytes().i16(1).i32(0x7FFFFFFF).i32(0))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A segment is appended to group 6 in each case, so position 1 exists to paste into.
        AniDesign().AddAin(6);
        const ZuRecord before = G(6);
        const int32_t total = MainData().TotalZhen;
        if (c.file)
            WriteClipboard(*c.file);
        else
            QFile::remove(zlAniDesignClass::ClipboardPath());
        // Each refusal must leave the group, the total and the change flag unchanged and show
        // exactly one prompt.
        AniDesign().isChange = false;
        ScriptedPromptsGuard prompts;
        EXPECT_FALSE(AniDesign().Paste(6, 1));
        EXPECT_EQ(G(6), before);
        EXPECT_EQ(MainData().TotalZhen, total);
        EXPECT_FALSE(AniDesign().isChange);
        ASSERT_EQ(prompts->calls.size(), 1u);
        EXPECT_EQ(prompts->calls[0].text, QStringLiteral("打开文件失败!"));
        EXPECT_EQ(prompts->calls[0].title, kTitle2004());
    }
    // A segment whose last lamp has no colours takes its frame count for the
    // lamps the target adds: 60,000,000 frames of 4-byte colours are far past
    // the store's byte limit, though their count alone is not.
    {
        AniRecord huge = SmallSegment();
        huge.ZhenCount = 60'000'000;
        huge.Frames(2).Colors = DynArray<int32_t>();
        Seg(5, 1) = huge;
        Seg(5, 1).AniPos = 1;
        ASSERT_TRUE(AniDesign().Copy(5, 1));
        // The colourless lamp is stored as just its 2-byte descriptor, so the file stays small
        // while ZhenCount is large.
        ASSERT_LT(ReadClipboard().size(), 300);
        AniDesign().AddAin(6);
        const ZuRecord before = G(6);
        ScriptedPromptsGuard prompts;
        EXPECT_FALSE(AniDesign().Paste(6, 1));
        EXPECT_EQ(G(6), before);
        ASSERT_EQ(prompts->calls.size(), 1u);
        EXPECT_EQ(prompts->calls[0].text, QStringLiteral("打开文件失败!"));
        WriteClipboard(good);
    }
    // A stale tail after a whole record is not read.
    WriteClipboard(good + QByteArray(40, '\x7F'));
    ScriptedPromptsGuard prompts;
    // Only one record is read, so the trailing bytes are ignored and Paste succeeds without a
    // prompt.
    EXPECT_TRUE(AniDesign().Paste(6, 1));
    EXPECT_TRUE(prompts->calls.empty());
}

TEST_F(AniDesignTest, CopyRefusalsAndCut)
{
    MakeGroup(4, {1}, 8);
    MakeGroup(5, {1, 2});
    AniDesign().AddAin(4);
    for (int i = 0; i < 3; ++i)
        AniDesign().AddAin(5);
    Seg(5, 2).Name = "second";
    ASSERT_TRUE(AniDesign().Copy(5, 1));
    const QByteArray first = ReadClipboard();
    {
        ScriptedPromptsGuard prompts;
        // A type 8 group is refused with a warning prompt when cut. A position past the count,
        // position 0 and group 0 are refused without a prompt. The clipboard, CopyZu and group 4's
        // segment all stay as they were.
        EXPECT_FALSE(AniDesign().Copy(4, 1, true));
        ASSERT_EQ(prompts->calls.size(), 1u);
        EXPECT_EQ(prompts->calls[0].text, QStringLiteral("流水灯组不能复制!"));
        EXPECT_EQ(prompts->calls[0].icon, Prompts::Icon::Warning);
        EXPECT_EQ(prompts->calls[0].buttons, Prompts::Ok);
        EXPECT_EQ(prompts->calls[0].title, kTitle2004());
        EXPECT_FALSE(AniDesign().Copy(5, 4));
        EXPECT_FALSE(AniDesign().Copy(5, 0));
        EXPECT_FALSE(AniDesign().Copy(0, 1));
        EXPECT_EQ(prompts->calls.size(), 1u);
    }
    EXPECT_EQ(ReadClipboard(), first);
    EXPECT_EQ(AniDesign().CopyZu, 5);
    EXPECT_EQ(Order(4).size(), 1u);

    // Cut position 2 while the cursor is on position 3: position 2 goes.
    CurrentZu() = 5;
    CurrentAniPos() = 3;
    CurrentAniId() = 3;
    // The cut copies position 2 and then deletes it, clearing the cursor as DelAni does, and sets
    // isCut. The file holds the record as it was before the delete: in use, at position 2.
    ASSERT_TRUE(AniDesign().Copy(5, 2, true));
    EXPECT_TRUE(AniDesign().isCut);
    EXPECT_EQ(Order(5), (std::vector<int32_t>{1, 3}));
    EXPECT_EQ(Cursor(), (std::vector<int32_t>{0, 0, 0}));
    AniRecord held;
    const QByteArray file = ReadClipboard();
    RecordReader r(file);
    ReadField(r, held);
    EXPECT_EQ(held.Name, "second");
    EXPECT_EQ(held.InUse, -1);
    EXPECT_EQ(held.AniPos, 2);
}

TEST_F(AniDesignTest, PasteCompatibility)
{
    // Each pair is source type, target type, expected result. Types 0, 5 and 6 take each other's
    // segments. A type takes its own in every shown case. 0 into 1, 1 into 2, 3 into 4 and 7 into
    // 0 are refused.
    const std::vector<std::tuple<int32_t, int32_t, bool>> pairs = {
        {0, 6, true}, {5, 0, true}, {6, 5, true}, {0, 1, false}, {1, 1, true}, {1, 2, false},
        {2, 2, true}, {3, 3, true}, {3, 4, false}, {7, 0, false}, {9, 9, true}, {8, 8, true}};
    for (auto [t1, t2, ok] : pairs) {
        MainData().Groups(10).ZuType = t1;
        MainData().Groups(11).ZuType = t2;
        // Nothing has been copied yet, so the groups' current types decide.
        EXPECT_EQ(AniDesign().CompZuIsPaste(10, 11), ok) << t1 << " into " << t2;
    }
    // The source's type when the segment was copied counts, not a type given
    // to the group afterwards.
    MakeGroup(5, {1});
    MakeGroup(6, {1}, 1);
    AniDesign().AddAin(5);
    ASSERT_TRUE(AniDesign().Copy(5, 1));
    // Group 5 was type 0 when copied. Making it type 1 now changes nothing, so pasting into a type
    // 0 group works and into type 1 group 6 does not.
    MainData().Groups(5).ZuType = 1;
    MainData().Groups(10).ZuType = 0;
    EXPECT_TRUE(AniDesign().CompZuIsPaste(5, 10));
    EXPECT_FALSE(AniDesign().CompZuIsPaste(5, 6));
    // Another instance has copied nothing: the group's type counts there.
    zlAniDesignClass window;
    EXPECT_TRUE(window.CompZuIsPaste(5, 6));
}

}  // namespace
