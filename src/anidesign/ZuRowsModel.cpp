/*
 * Derives the workspace's group rows and segment cells from the project data, and answers hit
 * tests, selection, scroll ranges and display texts from them. BuildZuRows must run before
 * BuildClipCells, which fills the cells of the existing rows and bumps Generation so cached cell
 * pictures go stale. Hit tests turn a scaled mouse position into a row and column, and the
 * selection calls write the shared cursor CurrentAni. RefreshZuTypes rereads group types into both
 * the rows and the play-data elements.
 */
#include "anidesign/ZuRowsModel.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "animation/zlAniDesignClass.h"
#include "core/AniCursor.h"
#include "core/AniNameTables.h"
#include "core/GroupTypes.h"
#include "core/MainData.h"
#include "core/ProjectLimits.h"
#include "core/zlGroupingClass.h"
#include "foundation/Cp936.h"
#include "foundation/Numeric.h"
#include "player/FrameRules.h"
#include "player/PlayData.h"

namespace {

// Whole pixels of a mouse position, far positions held to 32 bits.
int64_t WholePixel(double v)
{
    // Non-finite positions count as 0. Finite ones are held to ±1e9 before RoundHalfEven, so the
    // result fits the 32-bit row and column maths.
    if (!std::isfinite(v))
        return 0;
    return RoundHalfEven(std::clamp(v, -1.0e9, 1.0e9));
}

const ZuRecord* GroupRecord(int32_t zu)
{
    const DynArray<ZuRecord>& groups = MainData().Groups;
    return groups.InRange(zu) ? &groups(zu) : nullptr;
}

int32_t ChannelType(const AniRecord& a, int ch)
{
    return a.Para[ch].AniType;
}

// The effect names by type, worked out once per rebuild of the cells.
struct EffectNames {
    // Index t holds EffectName(t) for every t of the type table's one-dimensional range. Any other
    // t falls back to a direct EffectName call.
    std::vector<QString> names;
    EffectNames()
    {
        const DynArray<QString>& table = AniTypeNames();
        if (table.Dims() == 1 && table.UBound() >= 0)
            for (int32_t t = 0; t <= table.UBound(); ++t)
                names.push_back(ZuRowsModel::EffectName(t));
    }
    QString operator()(int32_t t) const
    {
        return t >= 0 && static_cast<size_t>(t) < names.size() ? names[static_cast<size_t>(t)]
                                                               : ZuRowsModel::EffectName(t);
    }
};

// Title and summary of one segment of a group of the given type.
void DescribeSegment(AniRecord& a, int32_t zuType, ClipCell& c, const EffectNames& name)
{
    // The three colour channels 1..3 stand in for channel 0. A channel of type 0 is written back
    // as 1 in the record itself.
    if (IsRGBGroup(zuType)) {
        for (int ch = 1; ch <= 3; ++ch)
            if (a.Para[ch].AniType == 0)
                a.Para[ch].AniType = 1;
        // The title uses the first channel with a type above 1, or channel 3 when all are 1.
        // Example: types 1, 4, 1 give channel 2's name.
        int lead = 3;
        for (int ch = 1; ch <= 3; ++ch)
            if (ChannelType(a, ch) > 1) {
                lead = ch;
                break;
            }
        c.Title = name(ChannelType(a, lead));
        c.Summary = QStringLiteral("红-") + name(ChannelType(a, 1)) + QStringLiteral(",绿-") + name(ChannelType(a, 2))
            + QStringLiteral(",蓝-") + name(ChannelType(a, 3));
    } else {
        c.Title = name(ChannelType(a, 0));
        c.Summary = c.Title;
    }
    // A flow strip's title gets the suffix, and its summary is made equal to that title.
    if (zuType == PlayZuType::FlowStrip) {
        c.Title += QStringLiteral("灯带");
        c.Summary = c.Title;
    }
    // A stored segment name replaces only the title; the summary keeps the effect names.
    if (!a.Name.isEmpty())
        c.Title = Cp936::Decode(a.Name);
}

}  // namespace

void ZuRowsModel::BuildZuRows()
{
    std::vector<int32_t> kept;
    for (int32_t zu = 1; zu <= kMaxZu; ++zu)
        if (Grouping().GetZuIsAllowEdit(zu))
            kept.push_back(zu);
    // Element 0 stays empty and rows run 1..n in ascending group number. A group without a record
    // keeps name and type at their defaults.
    ZuRows.ReDim(0, static_cast<int32_t>(kept.size()));
    for (size_t i = 0; i < kept.size(); ++i) {
        ZuRow& row = ZuRows(static_cast<int64_t>(i) + 1);
        row.Zu = kept[i];
        if (const ZuRecord* g = GroupRecord(row.Zu)) {
            row.Name = g->Name;
            row.ZuType = g->ZuType;
        }
    }
}

void ZuRowsModel::BuildClipCells()
{
    // Bumped first, so every picture painted before this rebuild is dropped by ClipCellPictures.
    ++Generation;
    const EffectNames names;
    for (int32_t i = 1; i <= RowCount(); ++i) {
        ZuRow& row = ZuRows(i);
        DynArray<ZuRecord>& groups = MainData().Groups;
        if (!groups.InRange(row.Zu)) {
            row.Cells.ReDim(0, 0);
            continue;
        }
        ZuRecord& g = groups(row.Zu);
        const int32_t m = g.PlayOrder.Dims() == 1 ? std::max(g.PlayOrder.UBound(), 0) : 0;
        row.Cells.ReDim(0, m);
        int64_t upper = 0;
        for (int32_t p = 1; p <= m; ++p) {
            ClipCell& c = row.Cells(p);
            const int32_t s = g.PlayOrder(p);
            // An index outside the records leaves the cell at its defaults (AniId 0, empty texts),
            // and the frame count does not advance.
            if (s < 1 || !g.AniRecords.InRange(s))
                continue;
            AniRecord& a = g.AniRecords(s);
            c.AniId = s;
            DescribeSegment(a, g.ZuType, c, names);
            c.ZhenCount = a.ZhenCount;
            // Frame numbers run on across the segments of the group. Example: 30 then 20 frames
            // give 1..30 and 31..50. A zero-frame segment leaves 0..0 and moves nothing. The int64
            // running sum is clamped into int32.
            if (a.ZhenCount != 0) {
                const int64_t lower = upper + 1;
                upper += a.ZhenCount;
                c.FirstZhen = static_cast<int32_t>(std::clamp<int64_t>(lower, INT32_MIN, INT32_MAX));
                c.LastZhen = static_cast<int32_t>(std::clamp<int64_t>(upper, INT32_MIN, INT32_MAX));
            }
        }
    }
}

int32_t ZuRowsModel::RowCount() const
{
    return ZuRows.Dims() == 1 ? std::max(ZuRows.UBound(), 0) : 0;
}

const ZuRow* ZuRowsModel::RowOf(int32_t zu) const
{
    for (int32_t i = 1; i <= RowCount(); ++i)
        if (ZuRows(i).Zu == zu)
            return &ZuRows(i);
    return nullptr;
}

const ClipCell* ZuRowsModel::CellOf(int32_t zu, int32_t p) const
{
    const ZuRow* row = RowOf(zu);
    if (!row || p < 1 || !row->Cells.InRange(p))
        return nullptr;
    return &row->Cells(p);
}

int32_t ZuRowsModel::RowAt(double y) const
{
    // Example: y = -8 gives 0 and row 1, y = 70 gives row 3, and y = -40 gives -1, which is row 0
    // and means no row.
    const int64_t r = WholePixel(y) / RowHeight;  // truncated toward zero
    const int64_t row = r + 1;
    return row >= 1 && row <= RowCount() ? static_cast<int32_t>(row) : 0;
}

int32_t ZuRowsModel::RowZuAt(double y) const
{
    const int32_t r = RowAt(y);
    return r == 0 ? 0 : ZuRows(r).Zu;
}

bool ZuRowsModel::IsOnEye(double x, double y) const
{
    return RowAt(y) != 0 && x > EyeLeft && x < EyeLeft + EyeWidth;
}

int32_t ZuRowsModel::ColumnAt(double x)
{
    // Truncation toward zero makes x in -93..93 column 0. Farther left is negative, and
    // SelectCellAt treats that as no cell.
    return static_cast<int32_t>(WholePixel(x) / CellWidth);
}

void ZuRowsModel::SelectZuAt(double, double y) const
{
    const int32_t g = RowZuAt(y);
    if (g != 0)
        CurrentAni() = AniCursor{g, 0, 0};
}

bool ZuRowsModel::SelectCellAt(double x, double y)
{
    const int32_t r = RowAt(y);
    if (r == 0)
        return false;
    const ZuRow& row = ZuRows(r);
    const int32_t c = ColumnAt(x);
    // A column outside the row's cells, such as a click right of the last cell, selects the row
    // with position 0. The grid draws that as the append marker.
    if (c >= 0 && row.Cells.InRange(static_cast<int64_t>(c) + 1) && c + 1 >= 1)
        CurrentAni() = AniCursor{row.Zu, c + 1, row.Cells(c + 1).AniId};
    else
        CurrentAni() = AniCursor{row.Zu, 0, 0};
    // Replays an eye click at x = EyeLeft + 1 = 111, inside 110..125. This moves the shown-alone
    // group to the clicked row.
    if (EyeZu != 0)
        return ToggleEye(EyeLeft + 1, y);
    return false;
}

bool ZuRowsModel::ToggleEye(double x, double y)
{
    const int32_t zu = RowZuAt(y);
    const int32_t next = zu != 0 && IsOnEye(x, y) ? zu : 0;
    // Clicking the eye of the group already shown alone gives next == EyeZu, which changes nothing
    // and returns false.
    if (next == EyeZu)
        return false;
    EyeZu = next;
    return true;
}

int32_t ZuRowsModel::VerticalMax(double listScaleHeight) const
{
    // Example: height 338 gives 330 / 33 = 10 rows shown, so 15 rows give 15 - 10 + 1 = 6.
    const int64_t shown = static_cast<int64_t>(std::floor((listScaleHeight - Margin) / RowHeight));
    return static_cast<int32_t>(std::max<int64_t>(RowCount() - shown + 1, 0));
}

int32_t ZuRowsModel::HorizontalMax(const zlAniDesignClass& store, double gridScaleWidth) const
{
    int32_t m = 0;
    for (int32_t i = 1; i <= RowCount(); ++i)
        m = std::max(m, store.GetAniCount(ZuRows(i).Zu).value_or(0));
    const int64_t shown = static_cast<int64_t>(std::floor((gridScaleWidth - Margin) / CellWidth));
    return static_cast<int32_t>(std::max<int64_t>(m - shown + 1, 0));
}

std::optional<QString> ZuRowsModel::ClipInfo() const
{
    const AniCursor& cur = CurrentAni();
    if (cur.CurrentAniPos != 0) {
        const ClipCell* c = CellOf(cur.CurrentZu, cur.CurrentAniPos);
        // With a position but no cell found, for example before the cells are rebuilt, the summary
        // part is empty.
        return QString::number(cur.CurrentZu) + QStringLiteral("组 第") + QString::number(cur.CurrentAniPos)
            + QStringLiteral("片断  ") + (c ? c->Summary : QString());
    }
    if (cur.CurrentZu != 0)
        return QString::number(cur.CurrentZu) + QStringLiteral("组");
    return std::nullopt;
}

void ZuRowsModel::RefreshZuTypes()
{
    for (int32_t i = 1; i <= RowCount(); ++i)
        ZuRows(i).ZuType = Grouping().ZuType(ZuRows(i).Zu);
    PlayDataRecord& pd = PlayData();
    if (pd.Elements.Dims() != 1)
        return;
    // Only a one-dimensional element array is updated, each element taking the type of its own
    // group.
    for (int64_t e = pd.Elements.LBound(); e <= pd.Elements.UBound(); ++e)
        pd.Elements(e).ZuType = Grouping().ZuType(pd.Elements(e).Zu);
}

QString ZuRowsModel::EffectName(int32_t t)
{
    const DynArray<QString>& names = AniTypeNames();
    return names.InRange(t) ? names(t).mid(3) : QString();
}

QString ZuRowsModel::CutName(const QString& name)
{
    const qsizetype len = name.size();
    int units = 0;
    // The last character is never counted, so a name is only cut before its final character.
    // Example: 14 ASCII characters reach 13 at index 12, giving the first 13. Eight characters
    // above "z" reach 14 at index 6, giving 7.
    for (qsizetype i = 0; i + 1 < len; ++i) {
        units += name.at(i).unicode() > u'z' ? 2 : 1;
        if (units >= LabelUnits)
            return name.left(i + 1);
    }
    return name;
}

QString ZuRowsModel::ZuLabel(const ZuRow& row)
{
    if (!row.Name.isEmpty())
        return CutName(Cp936::Decode(row.Name));
    // The group number is zero-padded to two digits, followed by the type string without its first
    // two characters.
    return QStringLiteral("%1 组 ").arg(row.Zu, 2, 10, QLatin1Char('0'))
        + Grouping().GetZuTypeStr(row.ZuType).mid(2);
}

QString ZuRowsModel::CellFirstLine(int32_t j, const ClipCell& c)
{
    return QString::number(j) + QLatin1Char('-') + c.Title;
}

QString ZuRowsModel::CellSecondLine(const ClipCell& c)
{
    return QString::number(c.FirstZhen) + QLatin1Char('<') + QString::number(c.ZhenCount) + QLatin1Char('>')
        + QString::number(c.LastZhen);
}

QString ZuRowsModel::TotalText(int32_t total)
{
    return QStringLiteral("共") + QString::number(total) + QStringLiteral("帧 ");
}
