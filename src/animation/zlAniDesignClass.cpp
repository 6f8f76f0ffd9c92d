/*
 * Keeps each group's timeline of segments in MainData().Groups. The helpers in the anonymous
 * namespace find groups, positions and ids, and rebuild a group's PlayOrder from its records'
 * AniPos. The edit methods change AniPos, InUse and the records, then call SetChange, whose
 * AniModeInit rebuilds PlayOrder and the frame totals before Change is emitted. The blank-frame
 * and tail-fill methods create a record through AniDesign().AddAin or InsAni, then set its
 * parameters and frames. Copy writes one record to the clipboard work file; Paste reads it back,
 * fits it to the target group's lamps and replaces the segment in place.
 */
#include "animation/zlAniDesignClass.h"

#include "animation/SegmentFit.h"

#include <QFile>
#include <QSaveFile>
#include <algorithm>
#include <exception>
#include <limits>

#include "animation/AniGenFrame.h"
#include "canvas/Canvas.h"
#include "canvas/Page.h"
#include "canvas/Shapes.h"
#include "core/AniCursor.h"
#include "core/AniDataInit.h"
#include "core/AniRecord.h"
#include "foundation/Folders.h"
#include "core/FreeObjectsHooks.h"
#include "core/MainData.h"
#include "core/ProjectLimits.h"
#include "foundation/Prompts.h"
#include "foundation/RecordReader.h"
#include "foundation/RecordWriter.h"
#include "core/SharedHelpers.h"
#include "core/ZuRecord.h"
#include "core/zlFilesClass.h"
#include "core/zlGroupingClass.h"

namespace {

// The true value stored in the 16-bit flags Enabled, InUse and RGBInPhase; tests compare against
// 0.
constexpr int16_t kTrue = -1;

// Null for a group number outside 1..kMaxZu or beyond the dimensioned group array, so callers need
// only a null check.
ZuRecord* GroupOf(int32_t zu)
{
    DynArray<ZuRecord>& groups = MainData().Groups;
    if (zu < 1 || zu > kMaxZu || !groups.InRange(zu))
        return nullptr;
    return &groups(zu);
}

// Upper bound of a one-index array; 0 for one never dimensioned (or empty).
template <class T>
int32_t Upper(const DynArray<T>& a)
{
    return a.Dims() == 1 ? std::max(a.UBound(), 0) : 0;
}

// The segment id at a position of the play order, or 0 when the position or
// the id it holds is not there.
int32_t IdAt(const ZuRecord& g, int64_t pos)
{
    // Both the position and the id it holds are range-checked, so a stale PlayOrder entry reads as
    // 0 instead of indexing out of range.
    if (pos < 1 || !g.PlayOrder.InRange(pos))
        return 0;
    const int32_t id = g.PlayOrder(pos);
    return id >= 1 && g.AniRecords.InRange(id) ? id : 0;
}

// The play order of one group from its segments' positions.
void RebuildOrder(ZuRecord& g)
{
    // Example: u = 4, segment 1 at position 2, segment 2 at position 1, segment 4 at position 3,
    // none at 4 gives order 2, 1, 4, 0 and is cut to n = 3; a later id overwrites an earlier one
    // at the same position.
    const int32_t u = Upper(g.AniRecords);
    DynArray<int32_t> order;
    order.ReDim(0, u);
    for (int32_t i = 1; i <= u; ++i) {
        if (!g.AniRecords.InRange(i))
            continue;
        const AniRecord& a = g.AniRecords(i);
        if (a.InUse != 0 && a.AniPos >= 0 && a.AniPos <= u)
            order(a.AniPos) = i;
    }
    // With no gap in 1..u, every position is kept.
    int32_t n = u;
    for (int32_t p = 1; p <= u; ++p) {
        if (order(p) == 0) {
            n = p - 1;
            break;
        }
    }
    order.ReDimPreserve(0, n);
    g.PlayOrder = std::move(order);
}

int32_t Clamp32(int64_t v)
{
    return static_cast<int32_t>(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

// Group types the blank-frame operations act on.
bool BlankFrameType(int32_t t)
{
    return t == 0 || t == 1 || t == 5 || t == 6;
}

// Colour arrays of (lamps + 1) x (frames + 1) colours fit the program's
// limit for stored frames, in bytes.
bool FramesFit(int32_t lamps, int64_t frames)
{
    // Example: 99 lamps and 999 frames need 100 x 1000 x 4 = 400000 bytes.
    constexpr int64_t kColorBytes = sizeof(int32_t);
    // frames is at most 2^31 - 1, so the product fits 64 bits.
    return lamps >= 0 && frames >= 0
        && (static_cast<int64_t>(lamps) + 1) * (frames + 1) * kColorBytes <= AniGenFrame::kMaxPlaneBytes;
}

// Every element 0..L of Frames gets ZenCount + 1 dark frames.
void StoreDarkFrames(AniRecord& a, int32_t lamps, int32_t zenCount)
{
    // Lamp 0 is sized too, so that every element of Frames has a colour array.
    a.Frames.ReDim(0, lamps);
    for (LampFrames& f : a.Frames.Storage())
        f.Colors.ReDim(0, zenCount);
}

void SetBlankParameters(AniRecord& a, int32_t aniType, int32_t frames, const QByteArray& name)
{
    // Every channel's parameter set gets the same type and periods.
    for (AniEditPara& p : a.Para) {
        p.AniType = aniType;
        p.OnPeriod = frames;
        p.OffPeriod = frames;
    }
    a.ZhenCount = frames;
    a.Name = name;
}

// Types the source of a paste may have for a target type.
// A clipboard file larger than this is not one of ours.
constexpr qint64 kMaxClipboardBytes = qint64{1} << 30;

}  // namespace

zlAniDesignClass::zlAniDesignClass(QObject* parent) : QObject(parent) {}

// ---------------------------------------------------------------- tables

void zlAniDesignClass::IntiMainData()
{
    ::IntiMainData();
}

void zlAniDesignClass::Init()
{
    InitAniData();
}

// Order matters: lamps are re-read first, the play order is rebuilt next, and the totals are
// summed last because they walk the play order.
void zlAniDesignClass::AniModeInit(bool IsAll)
{
    if (IsAll)
        AniAddAllNumber();
    MakeTable();
    SumMainTotalZhen();
    ClampSpeedIndex(MainData().SpeedIndex);
}

void zlAniDesignClass::MakeTable()
{
    // Groups for which ZuEanble is false keep their PlayOrder as it is.
    for (int32_t zu = 1; zu <= kMaxZu; ++zu) {
        ZuRecord* g = GroupOf(zu);
        if (!g || !Grouping().ZuEanble(zu))
            continue;
        RebuildOrder(*g);
    }
}

bool zlAniDesignClass::AniAddAllNumber()
{
    if (Canvas* canvas = zlGroupingClass::MainCanvasHook())
        Grouping().ReMakNameTab(canvas->Page().Shapes());
    bool result = false;
    for (int32_t zu = 1; zu <= kMaxZu; ++zu) {
        ZuRecord* g = GroupOf(zu);
        if (!g)
            continue;
        DynArray<int32_t> numbers;
        const int32_t lamps = Grouping().ZuInsHao(zu, numbers);
        // Enabled follows whether the grouping reports any lamps for the group; a flip alone makes
        // the result true.
        if ((g->Enabled != 0) != (lamps > 0)) {
            g->Enabled = lamps > 0 ? kTrue : 0;
            result = true;
        }
        if (g->Enabled == 0)
            continue;
        try {
            if (g->LampNumbers.Dims() != 1)
                g->LampNumbers.ReDim(0, 0);
            if (g->LampIds.Dims() != 1)
                g->LampIds.ReDim(0, 0);
            // Growing re-dimensions without preserving, and shrinking preserves; either way the id
            // lists are emptied next, and a lamp whose number has no ids keeps whatever
            // LampNumbers held.
            if (lamps > g->LampNumbers.UBound()) {
                g->LampNumbers.ReDim(0, lamps);
                g->LampIds.ReDim(0, lamps);
            } else {
                g->LampNumbers.ReDimPreserve(0, lamps);
                g->LampIds.ReDimPreserve(0, lamps);
            }
            for (IdList& l : g->LampIds.Storage())
                l.Ids.ReDim(0, 0);
            // Set for every enabled group that gets this far, so the result is true whenever one
            // exists.
            result = true;
            for (int32_t a = 1; a <= lamps; ++a) {
                const int32_t hao = numbers(a);
                DynArray<int32_t> ids;
                const int32_t m = Grouping().GetIdForHao(zu, hao, ids);
                if (m <= 0)
                    continue;
                g->LampNumbers(a) = hao;
                DynArray<int32_t>& mine = g->LampIds(a).Ids;
                // The list was emptied just above, so this sizes it to 0..m before the ids 1..m
                // are copied.
                mine.ReDimPreserve(0, m);
                for (int32_t i = 1; i <= m; ++i)
                    mine(i) = ids(i);
            }
        } catch (const std::exception&) {
            // A damaged lamp table of one group leaves that group as it is.
        }
    }
    return result;
}

void zlAniDesignClass::SumMainTotalZhen()
{
    MainDataRecord& m = MainData();
    m.TotalZhen = 0;
    for (int32_t zu = 1; zu <= kMaxZu; ++zu) {
        ZuRecord* g = GroupOf(zu);
        if (!g || g->Enabled == 0)
            continue;
        int64_t total = 0;
        const int32_t n = Upper(g->PlayOrder);
        for (int32_t p = 1; p <= n; ++p)
            if (const int32_t id = IdAt(*g, p))
                total += g->AniRecords(id).ZhenCount;
        // A sum beyond 32 bits is held at the limit instead of wrapping.
        g->ZuTotalZhen = Clamp32(total);
        if (m.TotalZhen < g->ZuTotalZhen)
            m.TotalZhen = g->ZuTotalZhen;
    }
}

void zlAniDesignClass::SetChange()
{
    // The tables are rebuilt before the flags and the signal, so Change handlers see the current
    // play order and totals.
    AniModeInit(false);
    isChange = true;
    // One project change flag, whichever instance made the change.
    AniDesign().isChange = true;
    emit Change();
}

// ---------------------------------------------------------------- timeline

int32_t zlAniDesignClass::AddAin(int32_t Zu, bool NoChange)
{
    ZuRecord* g = GroupOf(Zu);
    if (!g || !Grouping().ZuEanble(Zu))
        return 0;
    // The new segment follows the last one played: a segment beyond a gap in
    // the positions is not part of the timeline.
    RebuildOrder(*g);
    // A group with an empty play order has its records cut to 0..1 below, and the new segment
    // takes id 1.
    int32_t n = Upper(g->AniRecords);
    int32_t b = Upper(g->PlayOrder);
    if (b == 0)
        n = 0;
    g->AniRecords.ReDimPreserve(0, n + 1);
    AniRecord& a = g->AniRecords(n + 1);
    a = AniRecord{};
    a.AniPos = b + 1;
    a.InUse = kTrue;
    for (AniEditPara& p : a.Para)
        p.AniType = 1;
    a.RGBInPhase = kTrue;
    a.Frames.ReDim(0, 0);
    CurrentZu() = Zu;
    CurrentAniPos() = b + 1;
    // The new record has the highest id, so it wins any tie at position b + 1 in the rebuild, and
    // IdAt returns n + 1.
    MakeTable();
    CurrentAniId() = IdAt(*g, b + 1);
    if (!NoChange)
        SetChange();
    return CurrentAniId();
}

int32_t zlAniDesignClass::InsAni(int32_t sZu, int32_t sID)
{
    ZuRecord* g = GroupOf(sZu);
    if (!g || !Grouping().ZuEanble(sZu))
        return 0;
    RebuildOrder(*g);
    const int32_t n = Upper(g->PlayOrder);
    // Position 0 is not part of the timeline: the segment goes to the front
    // (also of an empty timeline).
    const bool front = sID == 0;
    if (front)
        sID = 1;
    // Example: n = 3 accepts sID 1..3; sID = 0 with n = 0 becomes 1 and is accepted through max(n,
    // 1).
    if (sID < 1 || sID > (front ? std::max(n, 1) : n))
        return 0;
    const int32_t u = Upper(g->AniRecords);
    // IdAt reads the PlayOrder rebuilt above, which is not redone until MakeTable, so raising
    // AniPos here does not disturb the lookup. Example: n = 3, sID = 2 moves positions 2 and 3 to
    // 3 and 4.
    for (int32_t p = sID; p <= n; ++p)
        if (const int32_t id = IdAt(*g, p))
            ++g->AniRecords(id).AniPos;
    g->AniRecords.ReDimPreserve(0, u + 1);
    AniRecord& a = g->AniRecords(u + 1);
    a = AniRecord{};
    a.AniPos = sID;
    a.InUse = kTrue;
    MakeTable();
    const int32_t result = IdAt(*g, sID);
    CurrentAniId() = result;
    CurrentZu() = sZu;
    SetChange();
    return result;
}

void zlAniDesignClass::DelAni(int32_t sZu, int32_t sID)
{
    ZuRecord* g = GroupOf(sZu);
    if (!g || !Grouping().ZuEanble(sZu))
        return;
    const int32_t n = Upper(g->PlayOrder);
    if (sID < 1 || sID > n)
        return;
    // A type-8 group loses all its records at once, whatever sID is.
    if (Grouping().ZuType(sZu) == 8) {
        g->AniRecords.ReDimPreserve(0, 0);
        RemoveFlowRecordsHook(sZu);
    } else {
        const int32_t id = IdAt(*g, sID);
        if (id == 0)
            return;
        AniRecord& a = g->AniRecords(id);
        // The record stays in AniRecords so the other ids keep their meaning; with InUse 0 the
        // rebuild in SetChange drops it from the play order.
        a.InUse = 0;
        a.Frames.ReDim(0, 0);
        for (int32_t i = sID + 1; i <= n; ++i)
            if (const int32_t later = IdAt(*g, i))
                --g->AniRecords(later).AniPos;
    }
    CurrentZu() = 0;
    CurrentAniPos() = 0;
    CurrentAniId() = 0;
    SetChange();
}

void zlAniDesignClass::DelAniForZu(int32_t Zu)
{
    ZuRecord* g = GroupOf(Zu);
    if (!g)
        return;
    // Unlike DelAni, the group is not required to pass ZuEanble.
    g->AniRecords.ReDimPreserve(0, 0);
    if (Grouping().ZuType(Zu) == 8)
        RemoveFlowRecordsHook(Zu);
    else
        g->PlayOrder.ReDim(0, 0);
    CurrentZu() = 0;
    CurrentAniPos() = 0;
    CurrentAniId() = 0;
    SetChange();
}

std::optional<int32_t> zlAniDesignClass::GetAniCount(int32_t Zu) const
{
    const ZuRecord* g = GroupOf(Zu);
    if (!g || g->Enabled == 0)
        return std::nullopt;
    return Upper(g->PlayOrder);
}

int32_t zlAniDesignClass::GetULzen(int32_t Zu, int32_t ID, int32_t& Lzen, int32_t& Uzen) const
{
    Lzen = 0;
    Uzen = 0;
    const ZuRecord* g = GroupOf(Zu);
    if (!g || ID <= 0 || ID > Upper(g->PlayOrder))
        return 0;
    int64_t lower = 0;
    int64_t upper = 0;
    // Example with frame counts 10, 0, 5: ID 1 gives 1..10, ID 3 gives 11..15, and ID 2 gives 0..0
    // because its own count is 0.
    for (int32_t i = 1; i <= ID; ++i) {
        const int32_t id = IdAt(*g, i);
        if (id == 0)
            continue;
        const int32_t f = g->AniRecords(id).ZhenCount;
        if (f != 0) {
            lower = upper + 1;
            upper += f;
        }
        if (i == ID && f == 0)
            lower = upper = 0;
    }
    Lzen = Clamp32(lower);
    Uzen = Clamp32(upper);
    return 0;
}

int32_t zlAniDesignClass::IdToItem(int32_t Zu, int32_t ID) const
{
    const ZuRecord* g = GroupOf(Zu);
    if (!g)
        return 0;
    const int32_t u = Upper(g->AniRecords);
    // Scans records rather than the play order, so the lowest matching id is returned, while
    // RebuildOrder lets the highest win.
    for (int32_t i = 1; i <= u; ++i) {
        const AniRecord& a = g->AniRecords(i);
        if (a.AniPos == ID && a.InUse != 0)
            return i;
    }
    return 0;
}

void zlAniDesignClass::AddNullZhen(int32_t Zu, int32_t ZenCount, const QByteArray& AniName)
{
    const ZuRecord* g = GroupOf(Zu);
    if (!g || g->Enabled == 0 || !BlankFrameType(Grouping().ZuType(Zu)))
        return;
    const int32_t lamps = Grouping().ZuInsHaoCount(Zu);
    if (!FramesFit(lamps, ZenCount))
        return;
    // Goes through AniDesign(); its SetChange runs before the parameters below are set, so the
    // totals it rebuilt count this segment as 0 frames until the next rebuild.
    const int32_t id = AniDesign().AddAin(Zu, false);
    if (id == 0)
        return;
    // Taken after AddAin, whose ReDimPreserve may have moved the records; the group pointer above
    // is const.
    AniRecord& a = GroupOf(Zu)->AniRecords(id);
    SetBlankParameters(a, 2, ZenCount, AniName);
    StoreDarkFrames(a, lamps, ZenCount);
}

void zlAniDesignClass::InsertNullZhen(int32_t Zu, int32_t ZenCount, int32_t InsID, const QByteArray& AniName)
{
    const ZuRecord* g = GroupOf(Zu);
    if (!g || g->Enabled == 0 || !BlankFrameType(Grouping().ZuType(Zu)))
        return;
    const int32_t lamps = Grouping().ZuInsHaoCount(Zu);
    if (!FramesFit(lamps, ZenCount))
        return;
    // InsID beyond the play order appends without SetChange; a negative InsID goes to InsAni,
    // which refuses it.
    const int32_t id = Upper(g->PlayOrder) < InsID ? AniDesign().AddAin(Zu, true)
                                                    : AniDesign().InsAni(Zu, InsID);
    if (id == 0)
        return;
    AniRecord& a = GroupOf(Zu)->AniRecords(id);
    SetBlankParameters(a, 2, ZenCount, AniName);
    StoreDarkFrames(a, lamps, ZenCount);
}

bool zlAniDesignClass::CaudalFill(int32_t Zu, int32_t AniType, const QByteArray& AniName)
{
    const ZuRecord* g = GroupOf(Zu);
    if (!g || g->Enabled == 0)
        return false;
    // Totals are summed first, so ZuTotalZhen and TotalZhen are current before the gap is
    // measured.
    AniDesign().SumMainTotalZhen();
    const int32_t zuType = Grouping().ZuType(Zu);
    if (!BlankFrameType(zuType) || (AniType != 2 && AniType != 3))
        return false;
    // Example: the longest group has 120 frames and this one 100, so a 20-frame segment is added.
    const int64_t missing = static_cast<int64_t>(MainData().TotalZhen) - g->ZuTotalZhen;
    const int32_t lamps = Grouping().ZuInsHaoCount(Zu);
    if (missing <= 0 || !FramesFit(lamps, missing))
        return false;
    const int32_t d = static_cast<int32_t>(missing);
    AniDesign().AddAin(Zu, false);
    ZuRecord& group = *GroupOf(Zu);
    // The new record is looked up at the last position after AddAin's rebuild.
    const int32_t id = IdAt(group, Upper(group.PlayOrder));
    if (id == 0)
        return false;
    AniRecord& a = group.AniRecords(id);
    SetBlankParameters(a, AniType, d, AniName);
    // The frames the effect editor would store for these parameters: lamps
    // 1..L with frames 0..d, every frame from 1 dark (type 2) or full in
    // every channel of the group's kind (type 3); lamp 0 and frame 0 carry
    // nothing.
    const int32_t lit = AniType == 3 ? (zuType == 1 ? 0xFFFFFF : 0xFF) : 0;
    a.Frames.ReDim(0, lamps);
    for (int32_t l = 1; l <= lamps; ++l) {
        DynArray<int32_t>& colors = a.Frames(l).Colors;
        colors.ReDim(0, d);
        // Only frames 1..d are filled; frame 0 keeps the value ReDim gave it.
        std::fill(colors.Storage().begin() + 1, colors.Storage().end(), lit);
    }
    // The result is false on success as well as on refusal.
    return false;
}

// ---------------------------------------------------------------- clipboard

QString zlAniDesignClass::ClipboardPath()
{
    return TempPath() + QStringLiteral("/Temp01");
}

bool zlAniDesignClass::Copy(int32_t Zu, int32_t ID, bool mIsCut)
{
    const int32_t zuType = Grouping().ZuType(Zu);
    if (zuType == 8) {
        MsgBox(QStringLiteral("流水灯组不能复制!"), Prompts::Ok, Prompts::Icon::Warning, kTitle2004());
        return false;
    }
    const ZuRecord* g = GroupOf(Zu);
    if (!g)
        return false;
    const int32_t id = IdAt(*g, ID);
    if (id == 0)
        return false;
    // The record is serialised before the work folder or file is touched, so an encoding failure
    // leaves the old clipboard file in place; QSaveFile replaces the file only on commit.
    try {
        RecordWriter w;
        WriteField(w, g->AniRecords(id));
        if (!Folders::EnsureWorkDir())
            return false;
        QSaveFile f(ClipboardPath());
        if (!f.open(QIODevice::WriteOnly))
            return false;
        const QByteArray bytes = w.ToByteArray();
        if (f.write(bytes) != bytes.size() || !f.commit())
            return false;
    } catch (const std::exception&) {
        return false;  // a name too long for the encoding, or no memory
    }
    // The group and its type are recorded only after a successful write, so a failed copy keeps
    // the previous clipboard state.
    CopyZu = Zu;
    copyZuType_ = zuType;
    isCut = mIsCut;
    // A cut deletes the segment only after the clipboard file is committed.
    if (mIsCut)
        DelAni(Zu, ID);
    return true;
}

bool zlAniDesignClass::Paste(int32_t Zu, int32_t ID)
{
    ZuRecord* g = GroupOf(Zu);
    if (!g)
        return false;
    const int32_t target = IdAt(*g, ID);
    // Paste only replaces an existing segment; an empty position is refused. Types are not checked
    // here; CompZuIsPaste is the separate test.
    if (target == 0)
        return false;
    const int32_t lamps = Grouping().ZuInsHaoCount(Zu);

    AniRecord pasted;
    bool whole = false;
    try {
        QFile f(ClipboardPath());
        // A file over the size limit is treated like one that cannot be opened.
        if (f.open(QIODevice::ReadOnly) && f.size() <= kMaxClipboardBytes) {
            const QByteArray bytes = f.readAll();
            RecordReader r(bytes);
            // One record from offset 0; what follows it is not read.
            ReadField(r, pasted);
            whole = pasted.ZhenCount >= 0;
        }
        if (whole)
            whole = SegmentFit::FitToLamps(pasted, lamps);
    } catch (const std::exception&) {
        whole = false;  // RecordError for a damaged record, or no memory
    }
    if (!whole) {
        MsgBox(QStringLiteral("打开文件失败!"), Prompts::Ok, Prompts::Icon::Warning,
               kTitle2004());
        return false;
    }
    // The pasted record takes the target's position and replaces it under the same id, so the play
    // order keeps its shape.
    pasted.AniPos = ID;
    g->AniRecords(target) = std::move(pasted);
    MakeTable();
    SetChange();
    return true;
}

bool zlAniDesignClass::CompZuIsPaste(int32_t z1, int32_t z2) const
{
    // The type saved at copy time is used for the copied group, so a group whose type changed
    // since the copy is judged by its old type.
    const int32_t t1 = (z1 == CopyZu && copyZuType_ >= 0) ? copyZuType_ : Grouping().ZuType(z1);
    return SegmentFit::TypesCompatible(t1, Grouping().ZuType(z2));
}

// ---------------------------------------------------------------- hooks

void InstallAniDesignHooks()
{
    // Each hook calls through AniDesign() at call time, not through an instance captured here.
    zlGroupingClass::DelAniHook.Set([](int32_t zu, int32_t pos) { AniDesign().DelAni(zu, pos); });
    zlFilesClass::MakeTableHook.Set([] { AniDesign().MakeTable(); });
    // The main window unloading: the store goes with the other program-wide
    // objects (it is destroyed once control is back in the event loop).
    ReleaseAniDesignHook.Set([] { Session::Current().Drop<zlAniDesignClass>(); });
    zlFilesClass::AniDesignChangeFlag.Set([]() -> bool* {
        zlAniDesignClass* store = Session::Current().Find<zlAniDesignClass>();
        return store ? &store->isChange : nullptr;
    });
}
