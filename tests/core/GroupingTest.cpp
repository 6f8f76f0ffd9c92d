// The group model on a real canvas without a window: the ID table and the
// lamp lists through adds, renames, deletes, canvas edits and undo; group
// types with their side effects; the default group; the look-ups.
#include <QCoreApplication>

#include "TestFiles.h"
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <utility>
#include <vector>

#include "ProjectFixture.h"
#include "canvas/Canvas.h"
#include "canvas/model/DrawingDocument.h"
#include "core/AniCursor.h"
#include "core/AniNameTables.h"
#include "core/MainData.h"
#include "core/ProjectFile.h"
#include "foundation/ScriptedPrompts.h"
#include "core/zlFilesClass.h"
#include "core/zlGroupingClass.h"

namespace {

using Lamp = std::pair<int32_t, int32_t>;  // (Zu, Hao)


// Copies elements 1..UBound. Element 0 of a list holds no ID.
std::vector<int32_t> Elements(const DynArray<int32_t>& a)
{
    std::vector<int32_t> v;
    for (int32_t i = 1; i <= a.UBound(); ++i)
        v.push_back(a(i));
    return v;
}

// Fixture for the group model on a windowless canvas. Fresh can be called again inside a test to
// start a scenario over. The hooks hand the model this canvas, record every DelAni call with the
// group's type at the time of the call, and count ShowDefZu calls.
class GroupingTest : public testing::Test {
protected:
    void SetUp() override { Fresh(); }
    // A new project whose drawing holds six rectangles.
    void Fresh()
    {
        Session::Reset();
        Session::CollectRetired();
        MakeFreshProject();
        NameTables().Fill();
        Grouping().Init();
        // Through this hook the model's canvas-side effects (lens, selection, hiding) land on this
        // canvas. Clearing the hook leaves only the model changing.
        zlGroupingClass::MainCanvasHook.Set([this] { return &canvas; });
        zlGroupingClass::DelAniHook.Set([this](int32_t zu, int32_t pos) {
            // The group's type is read during the call, which shows whether ChangeZuType stores
            // the new type before or after calling DelAni.
            delAniCalls.push_back({zu, pos, Grouping().ZuType(zu)});
        });
        zlGroupingClass::ShowDefZuHook.Set([this] { ++showDefZuCalls; });
        delAniCalls.clear();
        showDefZuCalls = 0;
        CanvasShapes().DeleteAll();
        Settle();
        ids.clear();
        // Six rectangles with ascending IDs. Scenarios refer to them by index 0..5.
        for (int i = 0; i < 6; ++i)
            ids.push_back(Draw());
        Settle();
    }
    void TearDown() override
    {
        zlGroupingClass::MainCanvasHook.Clear();
        zlGroupingClass::DelAniHook.Clear();
        zlGroupingClass::ShowDefZuHook.Clear();
        zlFilesClass::GroupingChangeFlag.Clear();
    }

    Shapes CanvasShapes() { return canvas.Page().Shapes(); }
    int32_t Draw() { return CanvasShapes().AddShape(ShapeTypes::kRectangle, 10, 10, 50, 30).ID(); }
    // Rebuilds the ID lists from the shapes on this canvas.
    void Rebuild() { Grouping().ReMakNameTab(CanvasShapes()); }

    // Every list and entry agree: each list holds ascending IDs from
    // element 1 (element 0 unused); every ID listed has its lamp in the
    // table and InUse; every entry in use is listed exactly once, under its
    // lamp; the lists of group 0 and number 0 were never dimensioned.
    void ExpectConsistent()
    {
        const MainDataRecord& m = MainData();
        // The lists cover groups 0..120 and numbers 0..500.
        ASSERT_EQ(m.ZuHaoIds.Dims(), 2);
        ASSERT_EQ(m.ZuHaoIds.UBound(1), 120);
        ASSERT_EQ(m.ZuHaoIds.UBound(2), 500);
        std::map<int32_t, Lamp> listed;
        for (int32_t hao = 0; hao <= 500; ++hao) {
            for (int32_t zu = 0; zu <= 120; ++zu) {
                const DynArray<int32_t>& l = m.ZuHaoIds(zu, hao).Ids;
                if (zu == 0 || hao == 0) {
                    EXPECT_FALSE(l.IsDimensioned()) << zu << "," << hao;
                    continue;
                }
                ASSERT_EQ(l.Dims(), 1);
                ASSERT_EQ(l.LBound(), 0);
                // Element 0 of every list holds 0.
                EXPECT_EQ(l(0), 0) << zu << "," << hao;
                for (int32_t i = 1; i <= l.UBound(); ++i) {
                    const int32_t id = l(i);
                    if (i > 1) {
                        // IDs must strictly ascend, so a duplicate in one list fails here as well.
                        EXPECT_LT(l(i - 1), id) << "list " << zu << "," << hao;
                    }
                    // emplace returns false when the ID is already listed under another lamp.
                    EXPECT_TRUE(listed.emplace(id, Lamp{zu, hao}).second) << "ID " << id << " twice";
                    ASSERT_TRUE(m.IdTable.InRange(id));
                    // A listed ID's entry must name its list's lamp with InUse -1. A deleted or
                    // skipped entry has InUse 0.
                    EXPECT_EQ(m.IdTable(id), (IdEntry{zu, hao, -1})) << "ID " << id;
                }
            }
        }
        for (int32_t id = 1; id <= m.IdTable.UBound(); ++id) {
            if (m.IdTable(id).InUse) {
                // This is the reverse check: no entry in use may be missing from every list.
                EXPECT_TRUE(listed.count(id)) << "ID " << id << " in use but listed nowhere";
            }
        }
    }

    // The non-empty lamps and their lists.
    std::map<Lamp, std::vector<int32_t>> Lamps()
    {
        std::map<Lamp, std::vector<int32_t>> out;
        for (int32_t zu = 1; zu <= 120; ++zu)
            for (int32_t hao = 1; hao <= 500; ++hao) {
                if (Grouping().GetCountForName(zu, hao) == 0)
                    continue;
                DynArray<int32_t> l;
                EXPECT_GT(Grouping().GetIdForHao(zu, hao, l), 0);
                out[{zu, hao}] = Elements(l);
            }
        return out;
    }

    struct DelAniCall {
        // The group and animation position passed to DelAni, and the group's type at the time of
        // the call.
        int32_t zu, pos, typeDuringCall;
    };

    Canvas canvas;
    std::vector<int32_t> ids;  // the six shapes, ascending IDs
    std::vector<DelAniCall> delAniCalls;
    int showDefZuCalls = 0;
};

// ---- adds, renames, deletes, canvas edits and undo

struct Step {
    // Add, Rename and Delete call the model directly. CanvasDelete and Undo change only the
    // drawing, and Rebuild rebuilds the lists from it.
    enum Kind { Add, Rename, Delete, CanvasDelete, Undo, Rebuild } kind;
    int shape = 0;  // index into the six shapes
    int32_t zu = 0, hao = 0;
};

struct Scenario {
    const char* name;
    std::vector<Step> steps;
    // The expected lists, given as shape indices in list order. Lamps left out must be empty.
    std::map<Lamp, std::vector<int>> lamps;  // shape indices, in list order
};

TEST_F(GroupingTest, ScenariosKeepTableAndListsConsistent)
{
    using S = Step;
    // Add appends to a list without sorting, so the third scenario adds shape 4 before shape 1 and
    // relies on the rebuild to sort them. A rename changes only the table, and the rebuild moves
    // the element. A shape deleted on the canvas drops out at the rebuild, and undo plus another
    // rebuild put it back under its old lamp.
    const Scenario scenarios[] = {
        {"add",
         {{S::Add, 0, 3, 1}, {S::Add, 1, 3, 1}, {S::Add, 2, 3, 2}, {S::Add, 3, 5, 7}},
         {{{3, 1}, {0, 1}}, {{3, 2}, {2}}, {{5, 7}, {3}}}},
        {"add twice lists once",
         {{S::Add, 0, 3, 1}, {S::Add, 0, 3, 1}},
         {{{3, 1}, {0}}}},
        {"rebuild sorts what add appended",
         {{S::Add, 4, 3, 1}, {S::Add, 1, 3, 1}, {S::Rebuild}},
         {{{3, 1}, {1, 4}}}},
        {"rename then rebuild moves the element",
         {{S::Add, 0, 3, 1}, {S::Add, 1, 3, 1}, {S::Rename, 1, 4, 2}, {S::Rebuild}},
         {{{3, 1}, {0}}, {{4, 2}, {1}}}},
        {"rename to no group lists it nowhere",
         {{S::Add, 0, 3, 1}, {S::Add, 1, 3, 1}, {S::Rename, 0, 0, 0}, {S::Rebuild}},
         {{{3, 1}, {1}}}},
        {"delete takes one element out",
         {{S::Add, 0, 3, 1}, {S::Add, 1, 3, 1}, {S::Add, 2, 3, 1}, {S::Delete, 1}},
         {{{3, 1}, {0, 2}}}},
        {"delete and re-add",
         {{S::Add, 0, 3, 1}, {S::Add, 1, 3, 1}, {S::Delete, 0}, {S::Add, 0, 3, 1}, {S::Rebuild}},
         {{{3, 1}, {0, 1}}}},
        {"deleted on the canvas, rebuilt",
         {{S::Add, 0, 3, 1}, {S::Add, 1, 3, 1}, {S::Add, 2, 4, 1}, {S::CanvasDelete, 1}, {S::Rebuild}},
         {{{3, 1}, {0}}, {{4, 1}, {2}}}},
        {"undo brings it back to its lamp",
         {{S::Add, 0, 3, 1},
          {S::Add, 1, 3, 1},
          {S::Add, 2, 4, 1},
          {S::CanvasDelete, 1},
          {S::CanvasDelete, 2},
          {S::Rebuild},
          {S::Undo},
          {S::Undo},
          {S::Rebuild}},
         {{{3, 1}, {0, 1}}, {{4, 1}, {2}}}},
        {"shapes never assigned stay out",
         {{S::Add, 5, 120, 500}, {S::Rebuild}},
         {{{120, 500}, {5}}}},
    };
    for (const Scenario& sc : scenarios) {
        SCOPED_TRACE(sc.name);
        Fresh();
        for (const Step& st : sc.steps) {
            // Undo and Rebuild steps leave shape at 0, and their id is not used.
            const int32_t id = ids[static_cast<size_t>(st.shape)];
            switch (st.kind) {
            case Step::Add:
                ASSERT_TRUE(Grouping().Add(id, st.zu, st.hao));
                break;
            case Step::Rename:
                ASSERT_TRUE(Grouping().ReNameZuHao(id, st.zu, st.hao));
                break;
            case Step::Delete:
                ASSERT_TRUE(Grouping().Delete(id));
                break;
            case Step::CanvasDelete:
                // A canvas delete does not touch the model; only the next rebuild drops the shape
                // from its list.
                CanvasShapes().ItemByID(id).Delete();
                break;
            case Step::Undo:
                ASSERT_TRUE(canvas.Undo());
                break;
            case Step::Rebuild:
                Rebuild();
                break;
            }
            Settle();  // each canvas edit is its own undo step
        }
        std::map<Lamp, std::vector<int32_t>> want;
        for (const auto& [lamp, shapes] : sc.lamps)
            for (int s : shapes)
                want[lamp].push_back(ids[static_cast<size_t>(s)]);
        EXPECT_EQ(Lamps(), want);
        ExpectConsistent();
        // No ID is 0, so entry 0 must stay empty.
        EXPECT_EQ(MainData().IdTable(0), IdEntry{}) << "entry 0 is not used";
    }
}

TEST_F(GroupingTest, DeletedShapeKeepsItsEntryAndComesBackByUndo)
{
    ASSERT_TRUE(Grouping().Add(ids[2], 7, 4));
    Settle();
    CanvasShapes().ItemByID(ids[2]).Delete();
    Settle();
    Rebuild();
    // After the rebuild the entry keeps group 7 number 4 but has InUse 0. Its lamp can still be
    // read while group 7 counts no elements.
    EXPECT_EQ(MainData().IdTable(ids[2]), (IdEntry{7, 4, 0}));
    EXPECT_EQ(Grouping().GetZuForID(ids[2]), 7);
    EXPECT_EQ(Grouping().GetHaoForID(ids[2]), 4);
    EXPECT_FALSE(Grouping().ZuEanble(7));
    EXPECT_EQ(Grouping().ZuInsSnpCount(7), 0);
    ASSERT_TRUE(canvas.Undo());
    Rebuild();
    // The rebuild after undo lists the shape again with InUse -1.
    EXPECT_EQ(MainData().IdTable(ids[2]), (IdEntry{7, 4, -1}));
    EXPECT_EQ(Grouping().GetFristIDForHao(7, 4), ids[2]);
}

TEST_F(GroupingTest, RebuildGrowsTableToShapesAndLeavesChangeFlag)
{
    MainData().IdTable.ReDim(0, 2);
    Grouping().isChange = false;
    Rebuild();
    // The table grows to the highest shape ID, with empty entries. A rebuild does not count as a
    // change.
    EXPECT_EQ(MainData().IdTable.UBound(), ids.back());
    for (int32_t id = 1; id <= ids.back(); ++id)
        EXPECT_EQ(MainData().IdTable(id), IdEntry{});
    EXPECT_FALSE(Grouping().isChange);
    ExpectConsistent();
}

TEST_F(GroupingTest, RebuildSkipsEntriesOutsideTheListsFromADamagedFile)
{
    // A file may hold any group and number in its table.
    MainDataRecord& m = MainData();
    // Entries naming a group or number outside 1..120 and 1..500 are skipped at the rebuild and
    // have InUse cleared. The shape whose entry says InUse 0, at a valid lamp, is listed and
    // marked in use again.
    m.IdTable.ReDim(0, ids.back());
    m.IdTable(ids[0]) = IdEntry{121, 1, -1};
    m.IdTable(ids[1]) = IdEntry{3, 501, -1};
    m.IdTable(ids[2]) = IdEntry{-4, 2, -1};
    m.IdTable(ids[3]) = IdEntry{3, -1, -1};
    m.IdTable(ids[4]) = IdEntry{2000000000, 2000000000, -1};
    m.IdTable(ids[5]) = IdEntry{3, 2, 0};
    Rebuild();
    EXPECT_EQ(Lamps(), (std::map<Lamp, std::vector<int32_t>>{{{3, 2}, {ids[5]}}}));
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(m.IdTable(ids[static_cast<size_t>(i)]).InUse, 0) << i;
    EXPECT_EQ(Grouping().ZuInsSnpCount(3), 1);
    ExpectConsistent();
}

// ---- Add, ReNameZuHao and Delete on their own

TEST_F(GroupingTest, AddRefusesWhatIsNoLampOrNoElement)
{
    // The cases are number 501, group 121, group 0, number 0, a negative group or number, ID 0, a
    // negative ID, an ID past kMaxId, and INT32_MAX.
    struct Case {
        int32_t id, zu, hao;
    } cases[] = {
        {5, 3, 501}, {5, 121, 1}, {5, 0, 1}, {5, 3, 0}, {5, -1, 1}, {5, 3, -1},
        {0, 3, 1},   {-7, 3, 1},  {DrawingDocument::kMaxId + 1, 3, 1}, {INT32_MAX, 3, 1},
    };
    // The whole record is copied, so the test can check that none of the refusals changed anything
    // at all.
    const MainDataRecord before = MainData();
    Grouping().isChange = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.id << " " << c.zu << " " << c.hao);
        EXPECT_FALSE(Grouping().Add(c.id, c.zu, c.hao));
    }
    EXPECT_TRUE(MainData() == before);
    EXPECT_FALSE(Grouping().isChange);
}

TEST_F(GroupingTest, AddGrowsTableWithZeroEntriesAndMarksChangeOnlyForNewIds)
{
    // The table ends at 50. Adding ID 7000 grows it to 7000, fills the gap with empty entries, and
    // marks a change.
    MainData().IdTable.ReDim(0, 50);
    Grouping().isChange = false;
    ASSERT_TRUE(Grouping().Add(7000, 3, 9));
    ASSERT_EQ(MainData().IdTable.UBound(), 7000);
    for (int32_t id = 51; id < 7000; ++id)
        ASSERT_EQ(MainData().IdTable(id), IdEntry{}) << id;
    EXPECT_EQ(MainData().IdTable(7000), (IdEntry{3, 9, -1}));
    EXPECT_TRUE(Grouping().isChange);
    Grouping().isChange = false;
    // Adding the same ID to the same lamp again neither marks a change nor lists it twice.
    ASSERT_TRUE(Grouping().Add(7000, 3, 9));
    EXPECT_FALSE(Grouping().isChange);
    DynArray<int32_t> l;
    EXPECT_EQ(Grouping().GetIdForHao(3, 9, l), 1);
}

TEST_F(GroupingTest, AddBeyondTheListsOfAFileWithLargerMaxHaoCountChangesNothing)
{
    // The record claims 1000 numbers, but the lists end at 500. Number 600 is refused with nothing
    // changed, while 500 is still accepted.
    MainData().MaxHaoCount = 1000;  // as a file may carry it
    const MainDataRecord before = MainData();
    EXPECT_FALSE(Grouping().Add(ids[0], 3, 600));
    EXPECT_TRUE(MainData() == before);
    EXPECT_TRUE(Grouping().Add(ids[0], 3, 500));
}

TEST_F(GroupingTest, ReNameZuHaoChecksRangesAndLeavesListsAndInUse)
{
    ASSERT_TRUE(Grouping().Add(ids[0], 3, 1));
    Grouping().isChange = false;
    // Renames to group 121 or -1, number 501 or -1, ID 0, or an ID past kMaxId are all refused
    // without marking a change.
    EXPECT_FALSE(Grouping().ReNameZuHao(ids[0], 121, 1));
    EXPECT_FALSE(Grouping().ReNameZuHao(ids[0], -1, 1));
    EXPECT_FALSE(Grouping().ReNameZuHao(ids[0], 1, 501));
    EXPECT_FALSE(Grouping().ReNameZuHao(ids[0], 1, -1));
    EXPECT_FALSE(Grouping().ReNameZuHao(0, 1, 1));
    EXPECT_FALSE(Grouping().ReNameZuHao(DrawingDocument::kMaxId + 1, 1, 1));
    EXPECT_FALSE(Grouping().isChange);
    ASSERT_TRUE(Grouping().ReNameZuHao(ids[0], 8, 2));
    EXPECT_TRUE(Grouping().isChange);
    EXPECT_EQ(MainData().IdTable(ids[0]), (IdEntry{8, 2, -1}));
    EXPECT_EQ(Grouping().GetFristIDForHao(3, 1), ids[0]) << "lists stay until the rebuild";
    // Group 0 number 0 is an accepted rename. It grows the table to the ID 900.
    ASSERT_TRUE(Grouping().ReNameZuHao(900, 0, 0));
    EXPECT_EQ(MainData().IdTable.UBound(), 900);
}

TEST_F(GroupingTest, DeleteOfNumberZeroClearsInUseAndReadsNoList)
{
    ASSERT_TRUE(Grouping().Add(ids[0], 3, 1));
    // Number 0 is no lamp, yet Delete still succeeds. It clears InUse and never reads the list of
    // number 0.
    ASSERT_TRUE(Grouping().ReNameZuHao(ids[0], 3, 0));
    Grouping().isChange = false;
    EXPECT_TRUE(Grouping().Delete(ids[0]));
    EXPECT_EQ(MainData().IdTable(ids[0]), (IdEntry{3, 0, 0}));
    EXPECT_FALSE(MainData().ZuHaoIds(3, 0).Ids.IsDimensioned());
    EXPECT_TRUE(Grouping().isChange);
}

TEST_F(GroupingTest, DeleteRefusesOutsideTheTableAndDropsStrayZeros)
{
    MainData().IdTable.ReDim(0, ids.back());
    // Delete refuses ID 0, a negative ID, an ID past the table, group 0, and number 501.
    EXPECT_FALSE(Grouping().Delete(0));
    EXPECT_FALSE(Grouping().Delete(-3));
    EXPECT_FALSE(Grouping().Delete(MainData().IdTable.UBound() + 1));
    ASSERT_TRUE(Grouping().ReNameZuHao(ids[0], 0, 1));
    EXPECT_FALSE(Grouping().Delete(ids[0])) << "no group";
    MainData().IdTable(ids[1]) = IdEntry{3, 501, -1};
    EXPECT_FALSE(Grouping().Delete(ids[1]));

    DynArray<int32_t>& l = MainData().ZuHaoIds(3, 1).Ids;
    l.ReDim(0, 5);
    // A hand-made list 0..5 with stray zeros at elements 1 and 3 around the IDs of shapes 2, 3 and
    // 4.
    const int32_t stored[] = {0, 0, ids[2], 0, ids[3], ids[4]};
    for (int32_t i = 0; i <= 5; ++i)
        l(i) = stored[i];
    for (int i : {2, 3, 4})
        MainData().IdTable(ids[static_cast<size_t>(i)]) = IdEntry{3, 1, -1};
    ASSERT_TRUE(Grouping().Delete(ids[3]));
    // Deleting shape 3 removes it along with both stray zeros, leaving 1..2.
    EXPECT_EQ(Elements(l), (std::vector<int32_t>{ids[2], ids[4]}));
    EXPECT_EQ(l.UBound(), 2);
    ASSERT_TRUE(Grouping().Delete(ids[2]));
    EXPECT_EQ(Elements(l), std::vector<int32_t>{ids[4]});
    ASSERT_TRUE(Grouping().Add(ids[4], 3, 1));
    ASSERT_TRUE(Grouping().Delete(ids[4]));
    // Emptying the list leaves it dimensioned as 0..0, not erased.
    EXPECT_EQ(l.UBound(), 0) << "an emptied list is 0..0";
    EXPECT_TRUE(l.IsDimensioned());
}

// ---- group types

TEST_F(GroupingTest, ChangeToPictureTypeSwitchesLensOnForEveryElementOfTheGroup)
{
    // Group 6 holds shapes 0, 2 and 3, numbered 1, 3 and 4. Shape 1 sits in group 7 as the control
    // that must stay untouched.
    for (int i : {0, 2, 3})
        ASSERT_TRUE(Grouping().Add(ids[static_cast<size_t>(i)], 6, i + 1));
    ASSERT_TRUE(Grouping().Add(ids[1], 7, 1));
    // Each of types 5, 6 and 9 is tried from type 0, with every lens reset first. Each time, only
    // the group's members get the lens on with type 9 and amount 50.
    for (const int32_t type : {5, 6, 9}) {
        SCOPED_TRACE(type);
        for (int32_t id : ids) {
            const Shape s = CanvasShapes().ItemByID(id);
            s.SetLensOn(false);
            s.Lens().SetLensType(0);
            s.Lens().SetLensAmount(0);
        }
        Grouping().SetZuType(6, 0);
        Grouping().isChange = false;
        Grouping().ChangeZuType(6, type);
        EXPECT_EQ(Grouping().ZuType(6), type);
        EXPECT_TRUE(Grouping().isChange);
        for (size_t i = 0; i < ids.size(); ++i) {
            const Shape s = CanvasShapes().ItemByID(ids[i]);
            const bool inGroup = i == 0 || i == 2 || i == 3;
            EXPECT_EQ(s.LensOn(), inGroup) << i;
            EXPECT_EQ(s.Lens().LensType(), inGroup ? 9 : 0) << i;
            EXPECT_EQ(s.Lens().LensAmount(), inGroup ? 50 : 0) << i;
        }
    }
    Grouping().ChangeZuType(6, 0);
    EXPECT_TRUE(CanvasShapes().ItemByID(ids[0]).LensOn()) << "back to 0 leaves the lens";
    // None of these types calls DelAni.
    EXPECT_TRUE(delAniCalls.empty());
}

TEST_F(GroupingTest, FlowStripInOrOutClearsTheTimelineWithTheGroupAsFlowStrip)
{
    // Changing into type 8 and out of it each call DelAni once with position 1, and the group
    // reads type 8 during both calls. The new type is stored before the call when entering type 8
    // and after it when leaving. The model also moves CurrentZu and CurrentAniPos to that group
    // and position.
    Grouping().ChangeZuType(4, 8);
    Grouping().ChangeZuType(4, 1);
    ASSERT_EQ(delAniCalls.size(), 2u);
    for (const DelAniCall& c : delAniCalls) {
        EXPECT_EQ(c.zu, 4);
        EXPECT_EQ(c.pos, 1);
        EXPECT_EQ(c.typeDuringCall, 8);
    }
    EXPECT_EQ(Grouping().ZuType(4), 1);
    EXPECT_EQ(CurrentZu(), 4);
    EXPECT_EQ(CurrentAniPos(), 1);

    Grouping().isChange = false;
    // An unchanged type, group 0 and group 121 make no call and no change.
    Grouping().ChangeZuType(4, 1);  // same type
    Grouping().ChangeZuType(0, 8);  // no group
    Grouping().ChangeZuType(121, 8);
    EXPECT_EQ(delAniCalls.size(), 2u);
    EXPECT_FALSE(Grouping().isChange);
}

TEST_F(GroupingTest, ZuTypeSetterMarksOnlyRealChanges)
{
    Grouping().isChange = false;
    Grouping().SetZuType(3, 0);  // already 0
    Grouping().SetZuType(0, 4);
    Grouping().SetZuType(121, 4);
    EXPECT_FALSE(Grouping().isChange);
    // Groups outside 1..120 read type -1 and cannot be set.
    EXPECT_EQ(Grouping().ZuType(0), -1);
    EXPECT_EQ(Grouping().ZuType(121), -1);
    Grouping().SetZuType(3, 7);
    EXPECT_TRUE(Grouping().isChange);
    EXPECT_EQ(MainData().Groups(3).ZuType, 7);
}

TEST_F(GroupingTest, AllowEditNeedsLampsAndAnAnimatedType)
{
    ASSERT_TRUE(Grouping().Add(ids[0], 2, 1));
    for (int32_t type = 0; type <= 9; ++type) {
        Grouping().SetZuType(2, type);
        Grouping().SetZuType(3, type);
        // Editing needs one of types 0, 1, 5, 6 or 8, and a group with at least one lamp. Group 3
        // has none.
        const bool animated = type == 0 || type == 1 || type == 5 || type == 6 || type == 8;
        EXPECT_EQ(Grouping().GetZuIsAllowEdit(2), animated) << type;
        EXPECT_FALSE(Grouping().GetZuIsAllowEdit(3)) << "group without lamps, type " << type;
    }
    EXPECT_FALSE(Grouping().GetZuIsAllowEdit(0));
    EXPECT_FALSE(Grouping().GetZuIsAllowEdit(121));
}

TEST_F(GroupingTest, TypeNames)
{
    EXPECT_EQ(Grouping().GetZuTypeStr(1), QStringLiteral("1-三原色组"));
    EXPECT_EQ(Grouping().GetZuTypeStr(8), GroupTypeNames()(8));
    // Types without a name, such as 2, 10 and -1, give an empty string.
    for (int32_t t : {2, 10, -1})
        EXPECT_TRUE(Grouping().GetZuTypeStr(t).isEmpty()) << t;
}

// ---- default group

TEST_F(GroupingTest, VacantGroupBecomesDefault)
{
    // Groups 1..4 each get a lamp from IDs 1001..1004. Add accepts IDs that have no shape.
    for (int32_t zu = 1; zu <= 4; ++zu)
        ASSERT_TRUE(Grouping().Add(1000 + zu, zu, 3));
    Grouping().ReNameZuHao(2000, 5, 1);  // a name alone does not make a group used
    Grouping().DefHao = 9;
    EXPECT_TRUE(Grouping().SetVacancyZuAsDefault());
    EXPECT_EQ(Grouping().Defzu, 5);
    // The first vacant group, 5, becomes the default, DefHao resets to 1, and ShowDefZu runs once.
    EXPECT_EQ(Grouping().DefHao, 1);
    EXPECT_EQ(showDefZuCalls, 1);
}

TEST_F(GroupingTest, NoVacantGroupShowsItsMessageOnce)
{
    ScriptedPromptsGuard prompts;
    // IDs 1..120 put one lamp in every group, so no group is vacant.
    for (int32_t zu = 1; zu <= 120; ++zu)
        ASSERT_TRUE(Grouping().Add(zu, zu, 1));
    Grouping().Defzu = 17;
    Grouping().DefHao = 4;
    EXPECT_FALSE(Grouping().SetVacancyZuAsDefault());
    ASSERT_EQ(prompts->calls.size(), 1u);
    EXPECT_EQ(prompts->calls[0].text, QStringLiteral("没有可分配的组!"));
    EXPECT_EQ(prompts->calls[0].title, QStringLiteral("LumiquadCAD 2004"));
    EXPECT_EQ(prompts->calls[0].icon, Prompts::Icon::Information);
    EXPECT_EQ(prompts->calls[0].buttons, Prompts::Ok);
    // When no group is vacant, the defaults stay as they were and ShowDefZu is not called.
    EXPECT_EQ(Grouping().Defzu, 17);
    EXPECT_EQ(Grouping().DefHao, 4);
    EXPECT_EQ(showDefZuCalls, 0);
}

TEST_F(GroupingTest, CountDefHaoFollowsTheHighestNumberInUse)
{
    Grouping().Defzu = 9;
    // An empty default group gives 1.
    EXPECT_EQ(Grouping().CountDefHao(), 1);
    for (int32_t hao : {1, 2, 7})
        ASSERT_TRUE(Grouping().Add(100 + hao, 9, hao));
    // With numbers 1, 2 and 7 in use, the next default is the highest plus one, 8, and it is
    // stored in DefHao.
    EXPECT_EQ(Grouping().CountDefHao(), 8);
    EXPECT_EQ(Grouping().DefHao, 8);
    Grouping().Defzu = 0;
    // Group 0 as the default also gives 1.
    EXPECT_EQ(Grouping().CountDefHao(), 1);
}

// ---- look-ups

TEST_F(GroupingTest, GroupLookups)
{
    // hao % 6 picks the shape: 7 goes to shape 1, 2 to shape 2 and 30 to shape 0. Shape 5 also
    // takes number 2, so group 11 has 3 numbers and 4 elements.
    for (int32_t hao : {7, 2, 30})
        ASSERT_TRUE(Grouping().Add(ids[static_cast<size_t>(hao % 6)], 11, hao));
    ASSERT_TRUE(Grouping().Add(ids[5], 11, 2));
    Rebuild();
    DynArray<int32_t> hs;
    EXPECT_EQ(Grouping().ZuInsHao(11, hs), 3);
    EXPECT_EQ(hs.UBound(), 3);
    // The numbers come back ascending, in elements 1..3.
    EXPECT_EQ(Elements(hs), (std::vector<int32_t>{2, 7, 30}));
    EXPECT_EQ(Grouping().ZuInsHaoCount(11), 3);
    EXPECT_EQ(Grouping().ZuInsSnpCount(11), 4);
    EXPECT_EQ(Grouping().GetMaxHaoForZu(11), 30);
    EXPECT_TRUE(Grouping().ZuEanble(11));
    EXPECT_EQ(Grouping().GetCountForName(11, 2), 2);
    // Shape 5 shares lamp 11/2 with shape 2, so its count is 2.
    EXPECT_EQ(Grouping().GetCountForID(ids[5]), 2);
    DynArray<int32_t> members;
    ASSERT_TRUE(Grouping().GetIDforZu(11, members));
    // Members come in ascending ID order, not by number.
    EXPECT_EQ(Elements(members), (std::vector<int32_t>{ids[0], ids[1], ids[2], ids[5]}));

    DynArray<int32_t> untouched;
    // The out-of-range look-ups below must leave this preset 42 in place.
    untouched.ReDim(0, 1);
    untouched(1) = 42;
    for (int32_t zu : {0, 121, -1}) {
        EXPECT_EQ(Grouping().ZuInsHao(zu, untouched), 0);
        EXPECT_EQ(Grouping().ZuInsHaoCount(zu), 0);
        EXPECT_EQ(Grouping().ZuInsSnpCount(zu), 0);
        EXPECT_EQ(Grouping().GetMaxHaoForZu(zu), 0);
        EXPECT_FALSE(Grouping().ZuEanble(zu));
        EXPECT_FALSE(Grouping().GetIDforZu(zu, untouched));
    }
    EXPECT_EQ(Elements(untouched), std::vector<int32_t>{42});
    ASSERT_TRUE(Grouping().GetIDforZu(12, members));
    // An empty but valid group returns true with a 0..0 array.
    EXPECT_EQ(members.UBound(), 0) << "an empty group gives 0..0";
    EXPECT_EQ(Grouping().ZuInsHao(12, hs), 0);
    EXPECT_EQ(hs.UBound(), 0);
}

// A group is in use when one of its lists for numbers 1..MaxHao holds an ID,
// whatever the shape of the tables: the lists of the first and the last group
// and number count, number 0 and numbers above MaxHao do not.
TEST_F(GroupingTest, GroupInUseOverEveryShapeOfTheLists)
{
    struct Case {
        const char* name;
        // The index range the tables get for numbers in this case.
        int32_t haoLow, haoHigh;  // the tables' number index
        int32_t maxHao;
        int32_t zu, hao;          // the one list that holds an ID
        std::vector<std::pair<int32_t, bool>> expected;  // (group, in use)
    } cases[] = {
        {"first group, number 1", 0, 500, 500, 1, 1, {{1, true}, {2, false}, {120, false}}},
        {"last group, last number", 0, 500, 500, 120, 500, {{120, true}, {119, false}, {1, false}}},
        {"number 0 is no lamp", 0, 500, 500, 7, 0, {{7, false}}},
        {"number above MaxHao", 0, 500, 10, 7, 11, {{7, false}}},
        {"MaxHao itself", 0, 500, 10, 7, 10, {{7, true}}},
        {"tables shorter than MaxHao", 0, 9, 500, 7, 9, {{7, true}, {8, false}}},
        {"tables from number 3", 3, 12, 500, 7, 3, {{7, true}, {6, false}}},
        {"tables from number 3, last", 3, 12, 500, 7, 12, {{7, true}, {8, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DynArray<IdList>& lists = MainData().ZuHaoIds;
        // Each case dimensions the tables anew, so only the one list set here holds an ID.
        lists.ReDim(0, kMaxZu, c.haoLow, c.haoHigh);
        lists(c.zu, c.hao).Ids.ReDim(0, 1);
        // The ID value itself does not matter; the list only needs to hold one.
        lists(c.zu, c.hao).Ids(1) = 5;
        // MaxHao caps how far the scan goes, alongside the tables' own bounds. For example, number
        // 11 with MaxHao 10 does not count, and the tables 0..9 end the scan before 500.
        Grouping().MaxHao = c.maxHao;
        for (const auto& [zu, inUse] : c.expected)
            EXPECT_EQ(Grouping().ZuEanble(zu), inUse) << "group " << zu;
    }
    MainData().ZuHaoIds.Erase();
    // With the tables erased, no group is in use.
    EXPECT_FALSE(Grouping().ZuEanble(7)) << "no tables";
}

TEST_F(GroupingTest, ListLookupsOutsideTheListsGiveNothing)
{
    ASSERT_TRUE(Grouping().Add(ids[0], 3, 4));
    ASSERT_TRUE(Grouping().Add(ids[1], 3, 4));
    DynArray<int32_t> l;
    EXPECT_EQ(Grouping().GetIdForHao(3, 4, l), 2);
    EXPECT_EQ(Elements(l), (std::vector<int32_t>{ids[0], ids[1]}));
    EXPECT_EQ(Grouping().GetIdAndCount(3, 4, l), 2);
    EXPECT_EQ(Grouping().GetFristIDForHao(3, 4), ids[0]);

    struct Case {
        int32_t zu, hao;
    } outside[] = {{0, 4}, {3, 0}, {0, 0}, {121, 4}, {3, 501}, {-1, 4}, {3, -1}, {3, 5}};
    for (const Case& c : outside) {
        SCOPED_TRACE(testing::Message() << c.zu << "," << c.hao);
        EXPECT_EQ(Grouping().GetFristIDForHao(c.zu, c.hao), 0);
        EXPECT_EQ(Grouping().GetCountForName(c.zu, c.hao), 0);
        DynArray<int32_t> item;
        item.ReDim(0, 1);
        item(1) = 9;
        EXPECT_EQ(Grouping().GetIdAndCount(c.zu, c.hao, item), 0);
        // GetIdAndCount leaves the array untouched in every one of these cases, including the
        // in-range empty ones.
        EXPECT_EQ(Elements(item), std::vector<int32_t>{9}) << "untouched";
        DynArray<int32_t> got;
        got.ReDim(0, 1);
        got(1) = 9;
        EXPECT_EQ(Grouping().GetIdForHao(c.zu, c.hao, got), 0);
        const bool inRange = c.zu >= 0 && c.zu <= 120 && c.hao >= 0 && c.hao <= 500;
        // Lamp 0/4 is in range and empties the array to 0..0. Lamp 121/4 is outside and leaves
        // 0..1.
        EXPECT_EQ(got.UBound(), inRange ? 0 : 1) << "empty in range, untouched outside";
    }
    EXPECT_EQ(Grouping().GetZuForID(0), 0);
    EXPECT_EQ(Grouping().GetHaoForID(MainData().IdTable.UBound() + 1), 0);
    EXPECT_EQ(Grouping().GetCountForID(0), 0);
    EXPECT_EQ(Grouping().GetCountForID(MainData().IdTable.UBound() + 1), 0);
    MainData().IdTable(ids[1]) = IdEntry{200, 900, -1};
    // An entry naming group 200 and number 900 counts 0.
    EXPECT_EQ(Grouping().GetCountForID(ids[1]), 0);
}

// ---- the canvas: selection and visibility

TEST_F(GroupingTest, SelectShapeForZuAddsOrReplacesInAscendingOrder)
{
    ASSERT_TRUE(Grouping().Add(ids[4], 2, 1));
    ASSERT_TRUE(Grouping().Add(ids[1], 2, 9));
    ASSERT_TRUE(Grouping().Add(ids[3], 5, 1));
    Rebuild();
    CanvasShapes().ItemByID(ids[0]).Select();
    Grouping().SelectShapeForZu(2);
    // Without replace, the group's shapes join shape 0, which was already selected, and the
    // selection comes back in ascending ID order.
    EXPECT_EQ(canvas.Page().Selection().ShapeRange().IDs(), (std::vector<int32_t>{ids[0], ids[1], ids[4]}));
    // With replace, the selection becomes only group 5's shape.
    Grouping().SelectShapeForZu(5, true);
    EXPECT_EQ(canvas.Page().Selection().ShapeRange().IDs(), std::vector<int32_t>{ids[3]});
    Grouping().SelectShapeForZu(121, true);  // no group: nothing happens
    // The selection from the call before is kept.
    EXPECT_EQ(canvas.Page().Selection().Count(), 1);
    EXPECT_TRUE(canvas.Redraw());

    // An element deleted on the canvas since the last rebuild is skipped.
    CanvasShapes().ItemByID(ids[1]).Delete();
    Grouping().SelectShapeForZu(2, true);
    EXPECT_EQ(canvas.Page().Selection().ShapeRange().IDs(), std::vector<int32_t>{ids[4]});
}

TEST_F(GroupingTest, HideNotZuShowsOneGroupOrAll)
{
    ASSERT_TRUE(Grouping().Add(ids[2], 4, 1));
    ASSERT_TRUE(Grouping().Add(ids[5], 4, 2));
    Rebuild();
    // Every shape outside group 4 is hidden, and shapes 2 and 5 stay visible.
    Grouping().HideNotZu(4);
    for (size_t i = 0; i < ids.size(); ++i)
        EXPECT_EQ(CanvasShapes().ItemByID(ids[i]).Hidden(), i != 2 && i != 5) << i;
    EXPECT_TRUE(canvas.Redraw());
    // Group 0 shows every shape again.
    Grouping().HideNotZu(0);
    for (int32_t id : ids)
        EXPECT_FALSE(CanvasShapes().ItemByID(id).Hidden());
}

TEST_F(GroupingTest, WithoutAMainCanvasOnlyTheModelChanges)
{
    ASSERT_TRUE(Grouping().Add(ids[0], 2, 1));
    // Without a main canvas, the type still changes, but no lens, selection or hiding reaches the
    // shapes.
    zlGroupingClass::MainCanvasHook.Clear();
    Grouping().ChangeZuType(2, 5);
    EXPECT_EQ(Grouping().ZuType(2), 5);
    EXPECT_FALSE(CanvasShapes().ItemByID(ids[0]).LensOn());
    Grouping().SelectShapeForZu(2, true);
    Grouping().HideNotZu(3);
    EXPECT_EQ(canvas.Page().Selection().Count(), 0);
    EXPECT_FALSE(CanvasShapes().ItemByID(ids[0]).Hidden());
}

// ---- with the rest of the program

TEST_F(GroupingTest, InitGivesEmptyTablesAndDefaults)
{
    ASSERT_TRUE(Grouping().Add(ids[0], 2, 1));
    Grouping().Defzu = 7;
    Grouping().DefHao = 3;
    // Init resets MaxZu, MaxHao and the defaults, and empties the tables to what ResetGroupTables
    // makes.
    Grouping().Init();
    EXPECT_EQ(Grouping().MaxZu, 120);
    EXPECT_EQ(Grouping().MaxHao, 500);
    EXPECT_EQ(Grouping().Defzu, 1);
    EXPECT_EQ(Grouping().DefHao, 1);
    EXPECT_EQ(MainData().IdTable.UBound(), 0);
    EXPECT_FALSE(Grouping().ZuEanble(2));
    MainDataRecord want;
    ResetGroupTables(want);
    EXPECT_TRUE(MainData().ZuHaoIds == want.ZuHaoIds);
    EXPECT_TRUE(MainData().IdTable == want.IdTable);
}

TEST_F(GroupingTest, ProjectChangeTestSeesTheModelsFlag)
{
    // With the grouping hooks installed, the project's change test sees the model's flag. Add
    // makes the project changed, and InitChange clears the model's flag.
    InstallGroupingHooks();
    Files().InitChange();
    EXPECT_FALSE(Files().isChange());
    ASSERT_TRUE(Grouping().Add(ids[0], 2, 1));
    EXPECT_TRUE(Files().isChange());
    Files().InitChange();
    EXPECT_FALSE(Grouping().isChange);
}

// The lists read from the file must equal the lists before saving. A rebuild from the loaded
// drawing must give the same lists again, so the shapes kept their IDs.
TEST_F(GroupingTest, ListsRebuiltAfterAProjectRoundTripMatch)
{
    // The canvas keeps every ID through its document; the tables go through
    // the project record.
    ASSERT_TRUE(Grouping().Add(ids[0], 3, 1));
    ASSERT_TRUE(Grouping().Add(ids[3], 3, 1));
    ASSERT_TRUE(Grouping().Add(ids[4], 9, 2));
    Rebuild();
    const auto before = Lamps();
    QByteArray doc;
    ASSERT_TRUE(canvas.SaveDocumentBytes(doc));
    RecordWriter w;
    ProjectFile::Encode(w, doc, MainData());
    const std::vector<uint8_t> file = w.Buffer();

    // The session is reset between saving and loading, and a second canvas becomes the main one.
    Session::Reset();
    Session::CollectRetired();
    Canvas other;
    zlGroupingClass::MainCanvasHook.Set([&other] { return &other; });
    QByteArray docRead;
    MainDataRecord read;
    ASSERT_NO_THROW(ProjectFile::Decode(file.data(), file.size(), docRead, read));
    ASSERT_TRUE(other.LoadDocumentBytes(docRead));
    // The decoded record replaces the model's data as a whole.
    MainData() = std::move(read);
    EXPECT_EQ(Lamps(), before) << "as stored";
    Grouping().ReMakNameTab(other.Page().Shapes());
    EXPECT_EQ(Lamps(), before) << "rebuilt from the loaded drawing";
    ExpectConsistent();
}

}  // namespace
