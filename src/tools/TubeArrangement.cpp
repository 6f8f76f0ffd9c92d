/*
 * Turns an arrangement input into the list of tubes to make, with no canvas involved. Generate
 * dispatches on the type, either to the straight and concentric runs here or to
 * ObliqueArrangement. Beforehand, GroupsNeeded and AllocateGroups decide which free groups a run
 * receives, and each run takes them from ZuList by index. Tube builds every spec with its name and
 * list position, and TubeList then files those specs by position into a 1-based list.
 */
#include "tools/TubeArrangement.h"

#include <algorithm>

#include "core/zlGroupingClass.h"
#include "foundation/Numeric.h"
#include "foundation/Prompts.h"
#include "tools/ObliqueArrangement.h"

namespace {

// Rows (columns) of straight tubes: a single row leaves no gap.
int32_t GapOf(const ArrangementInput& in) { return in.RowCount == 1 ? 0 : in.RowGap; }

// At least two per row keeps the step's divisor PerRow-1 nonzero, and ZuList must hold a group for
// every row, since each row reads ZuList[r-1].
bool StraightInputOk(const ArrangementInput& in, const std::vector<int32_t>& ZuList)
{
    return in.PerRow >= 2 && in.RowCount >= 1 && static_cast<int32_t>(ZuList.size()) >= in.RowCount;
}

}  // namespace

const std::vector<QString>& TubeArrangement::TypeNames()
{
    static const std::vector<QString> names = {
        QStringLiteral("1-直管纵向排列"), QStringLiteral("2-直管横向排列"), QStringLiteral("3-左斜管排列"),
        QStringLiteral("4-右斜管排列"),   QStringLiteral("5-斜管交错排列"), QStringLiteral("6-菱形管排列"),
        QStringLiteral("7-同心排列"),
    };
    return names;
}

QString TubeArrangement::TubeName(QChar letter, int32_t Zu, int32_t Hao)
{
    // The group is zero-padded to width 2 only, so a three-digit group stays whole: 'A', 115, 3
    // gives A1153.
    return QString(letter) + QStringLiteral("%1").arg(Zu, 2, 10, QLatin1Char('0')) + QString::number(Hao);
}

TubeSpec TubeArrangement::Tube(QChar letter, int32_t Zu, int32_t Hao, int32_t position)
{
    TubeSpec t;
    t.Entry.Name = TubeName(letter, Zu, Hao);
    t.Entry.Zu = Zu;
    t.Entry.Hao = Hao;
    t.Position = position;
    return t;
}

int32_t TubeArrangement::GroupsNeeded(const ArrangementInput& in)
{
    switch (in.Type) {
    case 1:
    case 2:
        return in.RowCount;
    case 5:
    case 6:
        return 2;
    // Types 3, 4 and 7, and any unknown type, take one group.
    default:
        return 1;
    }
}

bool TubeArrangement::AllocateGroups(const zlGroupingClass& grouping, int32_t Count, std::vector<int32_t>& ZuList)
{
    std::vector<int32_t> found;
    int32_t k = 0;
    // k carries over between picks, so the groups come out ascending and distinct; a group is
    // taken only when ZuInsSnpCount reports zero for it. A Count of 0 or less returns true with an
    // empty list.
    for (int32_t j = 1; j <= Count; ++j) {
        do {
            ++k;
            if (k > grouping.MaxZu) {
                MsgBox(QStringLiteral("没有可分配的组!"), Prompts::Ok, Prompts::Icon::Information, kTitle2004());
                return false;
            }
        } while (grouping.ZuInsSnpCount(k) != 0);
        found.push_back(k);
    }
    ZuList = std::move(found);
    return true;
}

std::vector<TubeSpec> TubeArrangement::Generate(const ArrangementInput& in, const std::vector<int32_t>& ZuList)
{
    switch (in.Type) {
    case 1: return ArrangeVertical(in, ZuList);
    case 2: return ArrangeHorizontal(in, ZuList);
    case 3: return ObliqueArrangement::ArrangeLeftOblique(in, ZuList);
    case 4: return ObliqueArrangement::ArrangeRightOblique(in, ZuList);
    case 5: return ObliqueArrangement::ArrangeCrossed(in, ZuList);
    case 6: return ObliqueArrangement::ArrangeDiamond(in, ZuList);
    case 7: return ArrangeConcentric(in, ZuList);
    default: return {};
    }
}

std::vector<TubeEntry> TubeArrangement::TubeList(const std::vector<TubeSpec>& tubes)
{
    // Element 0 stays empty; a position outside 1..N is ignored, and when a position repeats, the
    // later spec wins.
    std::vector<TubeEntry> list(tubes.size() + 1);
    for (const TubeSpec& t : tubes)
        if (t.Position >= 1 && static_cast<size_t>(t.Position) < list.size())
            list[static_cast<size_t>(t.Position)] = t.Entry;
    return list;
}

std::vector<TubeSpec> TubeArrangement::ArrangeVertical(const ArrangementInput& in, const std::vector<int32_t>& ZuList)
{
    std::vector<TubeSpec> out;
    if (!StraightInputOk(in, ZuList))
        return out;
    // Example: width 1000 with 4 per row gives step round(333.33) = 333, so the tubes lie at left
    // + 0, 333, 666 and 999.
    const int32_t TubeStep = RoundHalfEven(static_cast<double>(in.BorderWidth) / (in.PerRow - 1));
    const int32_t gap = GapOf(in);
    const double h = static_cast<double>(in.BorderHeight) / in.RowCount;
    out.reserve(static_cast<size_t>(in.PerRow) * static_cast<size_t>(in.RowCount));
    for (int32_t r = 1; r <= in.RowCount; ++r) {
        const int32_t Zu = ZuList[static_cast<size_t>(r - 1)];
        // Each row takes an equal share h of the height and gives up the gap at its end. Example:
        // height 900, top 0, 2 rows, gap 20 gives h = 450; row 1 spans 0 to 430 and row 2 spans
        // 450 to 880.
        const int32_t y1 = RoundHalfEven(h * (r - 1) + in.BorderTop);
        const int32_t y2 = RoundHalfEven(h + y1 - static_cast<double>(gap));
        for (int32_t j = 1; j <= in.PerRow; ++j) {
            // Positions run row by row: tube j of row r is at (r-1)*PerRow + j.
            TubeSpec t = Tube(QLatin1Char('A'), Zu, j, (r - 1) * in.PerRow + j);
            const double x = static_cast<double>(in.BorderLeft) + static_cast<double>(TubeStep) * (j - 1);
            t.X1 = x;
            t.X2 = x;
            t.Y1 = y1;
            t.Y2 = y2;
            out.push_back(std::move(t));
        }
    }
    return out;
}

std::vector<TubeSpec> TubeArrangement::ArrangeHorizontal(const ArrangementInput& in,
                                                         const std::vector<int32_t>& ZuList)
{
    std::vector<TubeSpec> out;
    if (!StraightInputOk(in, ZuList))
        return out;
    const int32_t TubeStep = RoundHalfEven(static_cast<double>(in.BorderHeight) / (in.PerRow - 1));
    const int32_t gap = GapOf(in);
    const double w = static_cast<double>(in.BorderWidth) / in.RowCount;
    out.reserve(static_cast<size_t>(in.PerRow) * static_cast<size_t>(in.RowCount));
    for (int32_t r = 1; r <= in.RowCount; ++r) {
        const int32_t Zu = ZuList[static_cast<size_t>(r - 1)];
        // Each column takes a share of the width with the gap after it, and its tubes step down
        // the height.
        const int32_t x1 = RoundHalfEven(w * (r - 1) + in.BorderLeft);
        const int32_t x2 = RoundHalfEven(w + x1 - static_cast<double>(gap));
        for (int32_t j = 1; j <= in.PerRow; ++j) {
            TubeSpec t = Tube(QLatin1Char('A'), Zu, j, (r - 1) * in.PerRow + j);
            const double y = static_cast<double>(in.BorderTop) + static_cast<double>(TubeStep) * (j - 1);
            t.X1 = x1;
            t.X2 = x2;
            t.Y1 = y;
            t.Y2 = y;
            out.push_back(std::move(t));
        }
    }
    return out;
}

std::vector<TubeSpec> TubeArrangement::ArrangeConcentric(const ArrangementInput& in,
                                                         const std::vector<int32_t>& ZuList)
{
    std::vector<TubeSpec> out;
    if (in.PerRow < 3 || ZuList.empty())
        return out;
    // Each step is half the border's side divided by the copy count. Example: width 1200 with 4
    // copies gives step 150, so the copies are inset 0, 150, 300 and 450 from both left and right.
    const int32_t TubeStep = RoundHalfEven(static_cast<double>(in.BorderWidth) / 2.0 / in.PerRow);
    const int32_t VStep = RoundHalfEven(static_cast<double>(in.BorderHeight) / 2.0 / in.PerRow);
    // Every copy shares the first group, and its number is also its position.
    const int32_t Zu = ZuList.front();
    out.reserve(static_cast<size_t>(in.PerRow));
    for (int32_t i = 1; i <= in.PerRow; ++i) {
        TubeSpec t = Tube(QLatin1Char('A'), Zu, i, i);
        const double dx = static_cast<double>(TubeStep) * (i - 1);
        const double dy = static_cast<double>(VStep) * (i - 1);
        // Each copy keeps the border's orientation (left stays left) and is
        // unturned: the finished arrangement turns with the border as a whole.
        t.X1 = in.BorderLeft + dx;
        t.X2 = in.BorderRight - dx;
        t.Y1 = in.BorderTop + dy;
        t.Y2 = in.BorderBottom - dy;
        t.HasRotation = true;
        t.Rotation = 0;
        t.FromBorder = true;
        out.push_back(std::move(t));
    }
    return out;
}
