/*
 * Keeps the link between canvas element IDs and lamps, a lamp being a group (Zu) with a number
 * (Hao). IdTable in the project record holds each ID's group, number and in-use flag, and ZuHaoIds
 * holds one 1-based ID list per group and number. Add, Delete and ReNameZuHao change these one ID
 * at a time and set isChange, while ReMakNameTab rebuilds every list from the shapes on the
 * canvas. Look-ups answer from the table or from the lists, and canvas work goes through
 * MainCanvasHook. InstallGroupingHooks hands isChange to the project-file object for its change
 * check.
 */
#include "core/zlGroupingClass.h"

#include <algorithm>
#include <exception>

#include "canvas/Canvas.h"
#include "canvas/model/DrawingDocument.h"
#include "core/AniCursor.h"
#include "core/AniNameTables.h"
#include "core/MainData.h"
#include "core/ProjectLimits.h"
#include "foundation/Prompts.h"
#include "core/zlFilesClass.h"

namespace {

// The flat list storage is indexed zu + hao * kRowSize with zu varying fastest; with 121 cells a
// row, group 3 number 2 is cell 3 + 2 * 121 = 245.
constexpr int32_t kRowSize = kMaxZu + 1;  // groups 0..120 per number

// An element ID a canvas can hold.
bool IsElementId(int32_t id) { return id >= 1 && id <= DrawingDocument::kMaxId; }

// The highest element index of a list; 0 for an empty or never dimensioned
// one.
int32_t Upper(const IdList& l)
{
    // Element 0 of a list is unused, so the upper bound is the count of IDs: a list dimensioned
    // 0..0 has none.
    return l.Ids.Dims() == 1 ? std::max(l.Ids.UBound(), 0) : 0;
}

bool NonEmpty(const IdList* l) { return l && Upper(*l) >= 1; }

// Copies elements 1..k of a list into out 0..k.
void CopyList(const IdList& l, int32_t k, DynArray<int32_t>& out)
{
    // Element 0 of out is left as ReDim gives it, and an index the list does not reach is copied
    // as 0.
    out.ReDim(0, k);
    for (int32_t i = 1; i <= k; ++i)
        out(i) = l.Ids.InRange(i) ? l.Ids(i) : 0;
}

// Makes sure the table runs from 0 and reaches id, keeping its entries.
void CoverId(DynArray<IdEntry>& table, int32_t id)
{
    // A table that is not dimensioned is made 0..id, and one with another lower bound is moved to
    // start at 0, so table(ID) always addresses ID.
    if (table.Dims() != 1)
        table.ReDim(0, id);
    else if (table.UBound() < id || table.LBound() != 0)
        table.ReDimPreserve(0, std::max(id, table.UBound()));
}

}  // namespace

// Null for a pair outside ZuHaoIds, so callers check the pointer instead of the bounds.
const IdList* zlGroupingClass::ListAt(int32_t Zu, int32_t Hao) const
{
    const DynArray<IdList>& lists = MainData().ZuHaoIds;
    return lists.InRange(Zu, Hao) ? &lists(Zu, Hao) : nullptr;
}

IdList* zlGroupingClass::ListAt(int32_t Zu, int32_t Hao)
{
    DynArray<IdList>& lists = MainData().ZuHaoIds;
    return lists.InRange(Zu, Hao) ? &lists(Zu, Hao) : nullptr;
}

// Resets the limits, makes group 1 number 1 the default and empties the ID table; only lists for
// groups 1..kMaxZu and numbers 1..MaxHao get an empty 0..0 array, and row and column 0 stay as
// ReDim leaves them.
void zlGroupingClass::Init()
{
    MaxZu = kMaxZu;
    MaxHao = kMaxHao;
    Defzu = 1;
    DefHao = 1;
    MainDataRecord& m = MainData();
    m.IdTable.ReDim(0, 0);
    m.ZuHaoIds.ReDim(0, kMaxZu, 0, MaxHao);
    for (int32_t hao = 1; hao <= MaxHao; ++hao)
        for (int32_t zu = 1; zu <= kMaxZu; ++zu)
            m.ZuHaoIds(zu, hao).Ids.ReDim(0, 0);
}

// ---- group types

int32_t zlGroupingClass::ZuType(int32_t Zu) const
{
    const DynArray<ZuRecord>& groups = MainData().Groups;
    // -1 for a group outside 1..kMaxZu or one that Groups does not reach.
    if (Zu < 1 || Zu > kMaxZu || !groups.InRange(Zu))
        return -1;
    return groups(Zu).ZuType;
}

void zlGroupingClass::SetZuType(int32_t Zu, int32_t value)
{
    DynArray<ZuRecord>& groups = MainData().Groups;
    if (Zu < 1 || Zu > kMaxZu || !groups.InRange(Zu))
        return;
    // isChange is set only when the value really differs, so setting the same type again does not
    // mark the project changed.
    if (groups(Zu).ZuType != value) {
        groups(Zu).ZuType = value;
        isChange = true;
    }
}

void zlGroupingClass::ChangeZuType(int32_t Zu, int32_t NewType)
{
    if (Zu < 1 || Zu > kMaxZu)
        return;
    const int32_t old = ZuType(Zu);
    if (NewType == old)
        return;
    if (old == 8) {
        // The group is still a flow strip while its segments go.
        CurrentZu() = Zu;
        CurrentAniPos() = 1;
        DelAniHook(CurrentZu(), CurrentAniPos());
        SetZuType(Zu, NewType);
        return;
    }
    // Here the type becomes 8 before the segments are deleted, which is the reverse of the order
    // used when leaving type 8.
    if (NewType == 8) {
        SetZuType(Zu, 8);
        CurrentZu() = Zu;
        CurrentAniPos() = 1;
        DelAniHook(CurrentZu(), CurrentAniPos());
        return;
    }
    // For types 5, 6 and 9, every element of the group gets its lens turned on with type 9 and
    // amount 50 before the type is set; with no canvas only the type changes.
    if (NewType == 5 || NewType == 6 || NewType == 9) {
        DynArray<int32_t> ids;
        Canvas* canvas = MainCanvasHook();
        if (canvas && GetIDforZu(Zu, ids)) {
            const Shapes shapes = canvas->Page().Shapes();
            for (int32_t i = 1; i <= ids.UBound(); ++i) {
                const Shape s = shapes.ItemByID(ids(i));
                s.SetLensOn(true);
                const LensEffect lens = s.Lens();
                lens.SetLensType(9);
                lens.SetLensAmount(50);
            }
        }
    }
    SetZuType(Zu, NewType);
}

bool zlGroupingClass::GetZuIsAllowEdit(int32_t Zu) const
{
    // Only an enabled group, one with at least one non-empty list, of type 0, 1, 5, 6 or 8 may be
    // edited.
    if (Zu < 1 || Zu > kMaxZu || !ZuEanble(Zu))
        return false;
    switch (ZuType(Zu)) {
    case 0:
    case 1:
    case 5:
    case 6:
    case 8:
        return true;
    default:
        return false;
    }
}

// ---- assigning elements

bool zlGroupingClass::Add(int32_t ID, int32_t Zu, int32_t Hao)
{
    // The number is checked against the project's MaxHaoCount, not MaxHao, so the ListAt check
    // below is what keeps it inside the lists.
    if (Hao < 1 || Hao > MainData().MaxHaoCount || Zu < 1 || Zu > kMaxZu || !IsElementId(ID))
        return false;
    // A number the lists do not reach (a file's MaxHaoCount above them) is
    // refused before anything changes.
    IdList* list = ListAt(Zu, Hao);
    if (!list || list->Ids.Dims() == 2)
        return false;
    DynArray<IdEntry>& table = MainData().IdTable;
    try {
        CoverId(table, ID);
        // The table entry is written before the duplicate scan, so adding an ID already in this
        // list refreshes its entry and returns true without setting isChange.
        table(ID) = IdEntry{Zu, Hao, -1};
        DynArray<int32_t>& ids = list->Ids;
        const int32_t k = Upper(*list);
        for (int32_t i = 1; i <= k; ++i)
            if (ids.InRange(i) && ids(i) == ID)
                return true;
        // An undimensioned list has k = 0 and becomes 0..1.
        if (!ids.IsDimensioned())
            ids.ReDim(0, k + 1);
        else
            ids.ReDimPreserve(ids.LBound(), k + 1);
        // Example: a list holding 3 IDs grows to 0..4 and the new ID goes into element 4.
        ids(k + 1) = ID;
        isChange = true;
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool zlGroupingClass::ReNameZuHao(int32_t ID, int32_t Zu, int32_t Hao)
{
    // Unlike Add, group 0 and number 0 pass; only the table entry changes, and the lists keep the
    // ID where it was until ReMakNameTab rebuilds them.
    if (Zu < 0 || Zu > kMaxZu || Hao < 0 || Hao > MaxHao || !IsElementId(ID))
        return false;
    DynArray<IdEntry>& table = MainData().IdTable;
    CoverId(table, ID);
    table(ID).Zu = Zu;
    table(ID).Hao = Hao;
    isChange = true;
    return true;
}

bool zlGroupingClass::Delete(int32_t ID)
{
    DynArray<IdEntry>& table = MainData().IdTable;
    if (ID <= 0 || !table.InRange(ID))
        return false;
    IdEntry& e = table(ID);
    // An entry naming no group 1..kMaxZu is refused without touching the flag or any list.
    if (e.Zu < 1 || e.Zu > kMaxZu || e.Hao < 0 || e.Hao > MaxHao)
        return false;
    e.InUse = 0;
    // The list of number 0 is never dimensioned: there is nothing to take
    // the element out of.
    IdList* list = ListAt(e.Zu, e.Hao);
    if (list && list->Ids.Dims() == 1) {
        DynArray<int32_t>& ids = list->Ids;
        const int32_t k = Upper(*list);
        int32_t j = 0;
        // Compacts in place, keeping order: a list 0..3 holding 5, 7, 9 with 7 deleted becomes
        // 0..2 holding 5, 9; zero entries are dropped too.
        for (int32_t i = 1; i <= k; ++i) {
            const int32_t v = ids.InRange(i) ? ids(i) : 0;
            if (v != ID && v != 0)
                ids(++j) = v;
        }
        ids.ReDimPreserve(0, j);
    }
    isChange = true;
    return true;
}

void zlGroupingClass::ReMakNameTab(const Shapes& shapes)
{
    MainDataRecord& m = MainData();
    DynArray<IdEntry>& table = m.IdTable;
    // The table must start at 0 so that entries[i] is the entry of ID i.
    if (table.Dims() != 1)
        table.ReDim(0, 0);
    else if (table.LBound() != 0)
        table.ReDimPreserve(0, std::max(table.UBound(), 0));
    IdEntry* entries = table.Data();

    // 1. Nothing is in use until a shape says so.
    for (int32_t i = 1; i <= table.UBound(); ++i)
        entries[i].InUse = 0;

    // 2. Every shape on the canvas, the table grown once to its highest ID.
    const ShapeRange all = shapes.Range();
    const std::vector<int32_t>& ids = all.IDs();
    int32_t top = table.UBound();
    for (const int32_t id : ids)
        if (IsElementId(id))
            top = std::max(top, id);
    if (top > table.UBound()) {
        table.ReDimPreserve(0, top);
        // The pointer is taken again after the resize so it points into the resized storage.
        entries = table.Data();
    }
    for (const int32_t id : ids) {
        if (!IsElementId(id))
            continue;
        IdEntry& e = entries[id];
        // An entry outside the lists (group above 120 or number above
        // MaxHao, from a damaged file) has no lamp to be listed in.
        if (e.Zu > 0 && e.Hao > 0 && e.Zu <= kMaxZu && e.Hao <= MaxHao)
            e.InUse = -1;
    }

    // 3. The lists anew, each sized for its elements; the storage of every
    // list is reused, so a rebuild allocates only for lists that grew.
    const size_t cells = static_cast<size_t>(kRowSize) * static_cast<size_t>(MaxHao + 1);
    // First pass: lampCounts_ counts the in-use IDs of each cell.
    lampCounts_.assign(cells, 0);
    const int32_t m1 = table.UBound();
    for (int32_t i = 1; i <= m1; ++i) {
        const IdEntry& e = entries[i];
        if (e.InUse)
            ++lampCounts_[static_cast<size_t>(e.Zu) + static_cast<size_t>(e.Hao) * kRowSize];
    }
    DynArray<IdList>& lists = m.ZuHaoIds;
    // The lists are redimensioned only when their bounds differ from 0..kMaxZu by 0..MaxHao, which
    // the flat indexing below requires.
    if (lists.Dims() != 2 || lists.LBound(1) != 0 || lists.UBound(1) != kMaxZu || lists.LBound(2) != 0
        || lists.UBound(2) != MaxHao)
        lists.ReDim(0, kMaxZu, 0, MaxHao);
    IdList* cell = lists.Data();
    for (size_t c = 0; c < cells; ++c) {
        const size_t zu = c % kRowSize;
        const size_t hao = c / kRowSize;
        // Row 0 and column 0 hold no IDs and are erased.
        if (zu == 0 || hao == 0) {
            cell[c].Ids.Erase();
        } else {
            // A cell with 3 IDs gets 0..3, and the IDs fill elements 1..3.
            cell[c].Ids.ReDim(0, lampCounts_[c]);
            lampCounts_[c] = 1;  // from here on: where the next ID goes
        }
    }

    // 4. The IDs in use, ascending, each into its lamp's list.
    for (int32_t i = 1; i <= m1; ++i) {
        const IdEntry& e = entries[i];
        if (!e.InUse)
            continue;
        const size_t c = static_cast<size_t>(e.Zu) + static_cast<size_t>(e.Hao) * kRowSize;
        cell[c].Ids.Data()[lampCounts_[c]++] = i;
    }
}

// ---- default group

int32_t zlGroupingClass::CountDefHao()
{
    // One past the group's highest non-empty number: highest number 4 gives 5, and an empty group
    // gives 1.
    DefHao = GetMaxHaoForZu(Defzu) + 1;
    return DefHao;
}

bool zlGroupingClass::SetVacancyZuAsDefault()
{
    // One walk of the table counts the elements of every group.
    std::vector<int32_t> inUse(kMaxZu + 1, 0);
    const DynArray<IdEntry>& table = MainData().IdTable;
    if (table.Dims() == 1) {
        for (int32_t i = std::max(1, table.LBound()); i <= table.UBound(); ++i) {
            const IdEntry& e = table(i);
            if (e.InUse && e.Zu >= 1 && e.Zu <= kMaxZu)
                ++inUse[static_cast<size_t>(e.Zu)];
        }
    }
    // The lowest group with no element in use becomes the default at number 1; when all groups
    // hold elements, the message is shown and Defzu and DefHao stay as they were.
    for (int32_t zu = 1; zu <= kMaxZu; ++zu) {
        if (inUse[static_cast<size_t>(zu)] == 0) {
            Defzu = zu;
            DefHao = 1;
            ShowDefZuHook();
            return true;
        }
    }
    MsgBox(QStringLiteral("没有可分配的组!"), Prompts::Ok, Prompts::Icon::Information, kTitle2004());
    return false;
}

// ---- the canvas

void zlGroupingClass::SelectShapeForZu(int32_t Zu, bool NoAdd)
{
    DynArray<int32_t> ids;
    if (!GetIDforZu(Zu, ids))
        return;
    Canvas* canvas = MainCanvasHook();
    if (!canvas)
        return;
    // Redraw is off while the selection changes, followed by one refresh.
    canvas->SetRedraw(false);
    // With NoAdd the selection is replaced by the group's shapes; otherwise they are added to it.
    if (NoAdd)
        canvas->Page().Selection().Clear();
    const Shapes shapes = canvas->Page().Shapes();
    // A missing shape gives a handle that does nothing: that step is skipped.
    for (int32_t i = 1; i <= ids.UBound(); ++i)
        shapes.ItemByID(ids(i)).AddToSelection();
    canvas->SetRedraw(true);
    canvas->Refresh();
}

void zlGroupingClass::HideNotZu(int32_t NotZu)
{
    Canvas* canvas = MainCanvasHook();
    if (!canvas)
        return;
    canvas->SetRedraw(false);
    const Shapes shapes = canvas->Page().Shapes();
    // A non-zero group hides every shape and then shows that group's; 0 shows every shape.
    if (NotZu != 0) {
        shapes.Range().SetHidden(true);
        DynArray<int32_t> ids;
        if (GetIDforZu(NotZu, ids))
            for (int32_t i = 1; i <= ids.UBound(); ++i)
                shapes.ItemByID(ids(i)).SetHidden(false);
    } else {
        shapes.Range().SetHidden(false);
    }
    canvas->SetRedraw(true);
    canvas->Refresh();
}

// ---- look-ups

int32_t zlGroupingClass::ZuInsSnpCount(int32_t Zu) const
{
    // Counts in-use table entries, not list entries, so it can differ from the lists until
    // ReMakNameTab runs.
    if (Zu < 1 || Zu > kMaxZu)
        return 0;
    const DynArray<IdEntry>& table = MainData().IdTable;
    if (table.Dims() != 1)
        return 0;
    int32_t n = 0;
    for (int32_t i = std::max(1, table.LBound()); i <= table.UBound(); ++i) {
        const IdEntry& e = table(i);
        if (e.Zu == Zu && e.InUse)
            ++n;
    }
    return n;
}

bool zlGroupingClass::ZuEanble(int32_t Zu) const
{
    if (Zu < 1 || Zu > kMaxZu)
        return false;
    // The store asks this of every group at each change: the numbers the
    // lists hold are bounded once, not looked up one by one.
    const DynArray<IdList>& lists = MainData().ZuHaoIds;
    if (lists.Dims() != 2 || !lists.InRange(Zu, lists.LBound(2)))
        return false;
    // The walk is bounded by MaxHao and by the lists' own upper bound, whichever is lower.
    const int64_t last = std::min<int64_t>(MaxHao, lists.UBound(2));
    for (int64_t hao = std::max<int64_t>(1, lists.LBound(2)); hao <= last; ++hao)
        if (NonEmpty(&lists(Zu, hao)))
            return true;
    return false;
}

int32_t zlGroupingClass::ZuInsHao(int32_t Zu, DynArray<int32_t>& InsHao) const
{
    if (Zu < 1 || Zu > kMaxZu)
        return 0;
    std::vector<int32_t> used;
    for (int32_t hao = 1; hao <= MaxHao; ++hao)
        if (NonEmpty(ListAt(Zu, hao)))
            used.push_back(hao);
    const int32_t n = static_cast<int32_t>(used.size());
    InsHao.ReDim(0, n);
    // InsHao is filled from element 1 in ascending order: numbers 2 and 5 in use give n = 2,
    // InsHao(1) = 2, InsHao(2) = 5.
    std::copy(used.begin(), used.end(), InsHao.Data() + 1);
    return n;
}

int32_t zlGroupingClass::ZuInsHaoCount(int32_t Zu) const
{
    if (Zu < 1 || Zu > kMaxZu)
        return 0;
    int32_t n = 0;
    for (int32_t hao = 1; hao <= MaxHao; ++hao)
        if (NonEmpty(ListAt(Zu, hao)))
            ++n;
    return n;
}

int32_t zlGroupingClass::GetFristIDForHao(int32_t Zu, int32_t Hao) const
{
    // Group 0 and number 0 are accepted here; any empty or missing list gives 0.
    if (Zu < 0 || Zu > kMaxZu || Hao < 0 || Hao > MaxHao)
        return 0;
    const IdList* l = ListAt(Zu, Hao);
    if (!NonEmpty(l) || !l->Ids.InRange(1))
        return 0;
    return l->Ids(1);
}

int32_t zlGroupingClass::GetIdAndCount(int32_t Zu, int32_t Hao, DynArray<int32_t>& Item) const
{
    const IdList* l = ListAt(Zu, Hao);
    if (!l)
        return 0;
    const int32_t k = Upper(*l);
    // Unlike GetIdForHao, an empty list leaves Item untouched.
    if (k == 0)
        return 0;
    CopyList(*l, k, Item);
    return k;
}

bool zlGroupingClass::GetIDforZu(int32_t Zu, DynArray<int32_t>& ID) const
{
    if (Zu < 1 || Zu > kMaxZu)
        return false;
    const DynArray<IdEntry>& table = MainData().IdTable;
    std::vector<int32_t> found;
    if (table.Dims() == 1) {
        for (int32_t i = std::max(1, table.LBound()); i <= table.UBound(); ++i) {
            const IdEntry& e = table(i);
            if (e.Zu == Zu && e.InUse)
                found.push_back(i);
        }
    }
    const int32_t n = static_cast<int32_t>(found.size());
    // true for any valid group, even one with no elements, which then gets ID as 0..0; IDs come
    // out ascending.
    ID.ReDim(0, n);
    std::copy(found.begin(), found.end(), ID.Data() + 1);
    return true;
}

int32_t zlGroupingClass::GetZuForID(int32_t ID) const
{
    const DynArray<IdEntry>& table = MainData().IdTable;
    // 0 for an ID the table does not reach, the same value as an entry holding group 0.
    return ID >= 1 && table.InRange(ID) ? table(ID).Zu : 0;
}

int32_t zlGroupingClass::GetHaoForID(int32_t ID) const
{
    const DynArray<IdEntry>& table = MainData().IdTable;
    return ID >= 1 && table.InRange(ID) ? table(ID).Hao : 0;
}

int32_t zlGroupingClass::GetIdForHao(int32_t Zu, int32_t Hao, DynArray<int32_t>& ID) const
{
    if (Zu < 0 || Zu > kMaxZu || Hao < 0 || Hao > MaxHao)
        return 0;
    const IdList* l = ListAt(Zu, Hao);
    const int32_t k = l ? Upper(*l) : 0;
    if (k == 0) {
        ID.ReDim(0, 0);
        return 0;
    }
    CopyList(*l, k, ID);
    return k;
}

int32_t zlGroupingClass::GetMaxHaoForZu(int32_t Zu) const
{
    if (Zu < 1 || Zu > kMaxZu)
        return 0;
    // Walks down from MaxHao, so the first non-empty list found is the highest.
    for (int32_t hao = MaxHao; hao >= 1; --hao)
        if (NonEmpty(ListAt(Zu, hao)))
            return hao;
    return 0;
}

int32_t zlGroupingClass::GetCountForName(int32_t Zu, int32_t Hao) const
{
    const IdList* l = ListAt(Zu, Hao);
    return l ? Upper(*l) : 0;
}

int32_t zlGroupingClass::GetCountForID(int32_t ID) const
{
    const DynArray<IdEntry>& table = MainData().IdTable;
    if (ID < 1 || !table.InRange(ID))
        return 0;
    return GetCountForName(table(ID).Zu, table(ID).Hao);
}

QString zlGroupingClass::GetZuTypeStr(int32_t ZuTypeNo) const
{
    const DynArray<QString>& names = GroupTypeNames();
    // An empty string for a type number with no name.
    return names.InRange(ZuTypeNo) ? names(ZuTypeNo) : QString();
}

void InstallGroupingHooks()
{
    // The flag is looked up in the current session on each call; with no grouping object it is
    // null, which isChange and InitChange skip.
    zlFilesClass::GroupingChangeFlag.Set([]() -> bool* {
        zlGroupingClass* g = Session::Current().Find<zlGroupingClass>();
        return g ? &g->isChange : nullptr;
    });
}
