/*
 * Works on the global group store through the animation designer. Range turns typed texts into a
 * bounded group span, and Counts gives each group of that span its frame count for a kind. Run
 * refreshes totals and play-order tables, evens out segment counts when padding or appending, then
 * adds or inserts one blank segment per counted group. DeleteRow and PasteTo walk the same spans.
 * Positions is read afresh after each store call, because those calls change it.
 */
#include "anidesign/FrameSequence.h"

#include <algorithm>

#include "animation/zlAniDesignClass.h"
#include "core/AniCursor.h"
#include "core/MainData.h"
#include "core/ProjectLimits.h"
#include "core/zlGroupingClass.h"
#include "foundation/Cp936.h"
#include "foundation/Numeric.h"
#include "player/FrameRules.h"

namespace {

// Counts the play positions as the upper bound of a one-dimensional PlayOrder. An out-of-range
// group, an undimensioned order or any other shape counts 0.
int32_t Positions(int32_t g)
{
    const DynArray<ZuRecord>& groups = MainData().Groups;
    if (!groups.InRange(g))
        return 0;
    const DynArray<int32_t>& order = groups(g).PlayOrder;
    return order.Dims() == 1 ? std::max(order.UBound(), 0) : 0;
}

// The range of two typed group texts, held to 1..120.
std::pair<int32_t, int32_t> Range(const QString& startText, const QString& endText)
{
    // A start typed below 1 becomes 1, and an end above kMaxZu becomes kMaxZu. A start past the
    // end gives an empty walk.
    return {std::max(LeadingInt(startText), 1), std::min(LeadingInt(endText), kMaxZu)};
}

}  // namespace

const QStringList& FrameSequence::KindTexts()
{
    static const QStringList kinds = {QStringLiteral("| 补齐"), QStringLiteral("\\ 递增"),
                                      QStringLiteral("/ 递减"), QStringLiteral("> 递增-递减"),
                                      QStringLiteral("< 递减-递增")};
    return kinds;
}

QString FrameSequence::GroupItem(int32_t g)
{
    return QLatin1Char(' ') + QString::number(g) + QStringLiteral("组");
}

FrameSequence::GroupRange FrameSequence::LoadGroupRange()
{
    GroupRange r;
    const zlGroupingClass& gm = Grouping();
    for (int32_t g = 1; g <= kMaxZu; ++g) {
        const int32_t t = gm.ZuType(g);
        if ((t == 0 || t == 1 || t == 2) && gm.ZuInsHaoCount(g) > 0)
            r.items.append(GroupItem(g));
    }
    // If the current group is disabled, the first enabled group is written back through the cursor
    // reference. If none is enabled, only the item list is returned.
    int32_t& current = CurrentZu();
    if (!gm.ZuEanble(current))
        for (int32_t g = 1; g <= kMaxZu; ++g)
            if (gm.ZuEanble(g)) {
                current = g;
                break;
            }
    if (!gm.ZuEanble(current))
        return r;
    const int32_t type = gm.ZuType(current);
    // Walks outward from the current group while groups stay enabled and of its type. For example,
    // current 5 with groups 3..7 enabled and alike gives start " 3组" and end " 7组".
    for (int32_t g = current; g >= 1 && gm.ZuEanble(g) && gm.ZuType(g) == type; --g)
        r.start = GroupItem(g);
    for (int32_t g = current; g <= kMaxZu && gm.ZuEanble(g) && gm.ZuType(g) == type; ++g)
        r.end = GroupItem(g);
    return r;
}

QByteArray FrameSequence::SegmentName(QChar kind)
{
    QString name;
    switch (kind.unicode()) {
    case u'|': name = QStringLiteral("结尾补齐"); break;
    case u'\\': name = QStringLiteral("递增"); break;
    case u'/': name = QStringLiteral("递减"); break;
    case u'>': name = QStringLiteral("递增>递减"); break;
    case u'<': name = QStringLiteral("递减<递增"); break;
    default: return QByteArray();
    }
    return Cp936::Encode(name);
}

std::vector<std::pair<int32_t, int32_t>> FrameSequence::Counts(QChar kind, int32_t a, int32_t b, int32_t s)
{
    std::vector<std::pair<int32_t, int32_t>> out;
    a = std::max(a, 1);
    b = std::min(b, kMaxZu);
    // The running count is held in 64 bits so that a step times a span cannot overflow before the
    // final clamp.
    const int64_t step = s;
    const int64_t d = static_cast<int64_t>(b) - a + 1;
    int64_t n = 0;
    switch (kind.unicode()) {
    case u'\\': n = 0; break;
    // Example of a shrinking ramp: a=1, b=4, s=10 starts n at 30 and gives 30, 20, 10, 0. A
    // growing ramp ("\") starts at 0 and gives 0, 10, 20, 30.
    case u'/': n = (static_cast<int64_t>(b) - a) * step; break;
    // A grow-then-shrink ramp starts at minus one step, so the first group lands on 0. Example:
    // a=1, b=5, s=10 gives d=5. The count rises while twice < d and falls once twice > d, giving
    // 0, 10, 20, 10, 0.
    case u'>': n = -step; break;
    case u'<': n = RoundHalfEven(static_cast<double>(d) / 2 + 0.01 + static_cast<double>(step)); break;
    case u'|': break;
    default: return out;
    }
    for (int32_t g = a; g <= b; ++g) {
        // Disabled groups are skipped before the ramp moves, so they get no count and do not
        // advance it.
        if (!Grouping().ZuEanble(g))
            continue;
        const int64_t twice = 2 * (static_cast<int64_t>(g) - a);
        int64_t count = 0;
        switch (kind.unicode()) {
        case u'|': {
            const DynArray<ZuRecord>& groups = MainData().Groups;
            // Padding is the show's total minus the group's own total. For example, 500 and 320
            // give 180. A group outside the array subtracts 0.
            count = static_cast<int64_t>(MainData().TotalZhen) - (groups.InRange(g) ? groups(g).ZuTotalZhen : 0);
            break;
        }
        case u'\\': count = n; n += step; break;
        case u'/': count = n; n -= step; break;
        case u'>':
            if (twice < d) n += step;
            if (twice > d) n -= step;
            count = n;
            break;
        default:  // '<'
            if (twice < d) n -= step;
            if (twice > d) n += step;
            count = n;
            break;
        }
        // Counts below zero, as a shrinking ramp can reach, become 0; counts too large for 32 bits
        // become INT32_MAX.
        out.emplace_back(g, static_cast<int32_t>(std::clamp<int64_t>(count, 0, INT32_MAX)));
    }
    return out;
}

void FrameSequence::EvenOut(int32_t a, int32_t b)
{
    a = std::max(a, 1);
    b = std::min(b, kMaxZu);
    // Visits enabled groups of a..b that are not flow strips. The first pass finds the longest
    // position count m, and the second pads every other group up to m.
    const auto counts = [&](auto&& each) {
        for (int32_t g = a; g <= b; ++g)
            if (Grouping().ZuEanble(g) && Grouping().ZuType(g) != PlayZuType::FlowStrip)
                each(g);
    };
    int32_t m = 0;
    counts([&](int32_t g) { m = std::max(m, Positions(g)); });
    const QByteArray name = Cp936::Encode(QStringLiteral("空帧"));
    counts([&](int32_t g) {
        for (int32_t k = Positions(g); k < m; ++k) {
            const int32_t before = Positions(g);
            AniDesign().AddNullZhen(g, 0, name);
            // Stops when a call added no position, so the loop cannot spin on a group that takes
            // none.
            if (Positions(g) == before)
                break;  // a group the store gives no blank segment
        }
    });
}

void FrameSequence::Run(const Request& r, zlAniDesignClass& workspaceStore)
{
    const auto [a, b] = Range(r.startText, r.endText);
    const int32_t s = LeadingInt(r.stepText);
    // Totals and tables are refreshed first, because the padding counts read TotalZhen and
    // ZuTotalZhen.
    AniDesign().SumMainTotalZhen();
    AniDesign().MakeTable();
    // An empty kind text gives a null QChar. SegmentName and Counts treat it as unknown: no name
    // and no counts. EvenOut still runs when appending.
    const QChar kind = r.kindText.isEmpty() ? QChar() : r.kindText.at(0);
    if (kind == u'|' || r.isAdd)
        EvenOut(a, b);
    const QByteArray name = SegmentName(kind);
    const int32_t P = LeadingInt(r.topText);
    for (const auto& [g, n] : Counts(kind, a, b, s)) {
        if (r.isAdd || P <= 0)
            AniDesign().AddNullZhen(g, n, name);
        else
            AniDesign().InsertNullZhen(g, n, P, name);
    }
    workspaceStore.SetChange();
}

void FrameSequence::DeleteRow(const QString& startText, const QString& endText, int32_t P)
{
    const auto [a, b] = Range(startText, endText);
    for (int32_t g = a; g <= b; ++g)
        if (Grouping().ZuType(g) != PlayZuType::FlowStrip)
            AniDesign().DelAni(g, P);
}

bool FrameSequence::PasteTo(const QString& startText, const QString& endText, const QString& topText,
                            bool replace, zlAniDesignClass& workspaceStore)
{
    const auto [a, b] = Range(startText, endText);
    const int32_t P = LeadingInt(topText);
    // The copy is taken from the current cursor. If it is refused, the function returns false
    // before any group is touched.
    if (!workspaceStore.Copy(CurrentZu(), CurrentAniPos(), false))
        return false;
    const int32_t source = workspaceStore.CopyZu;
    for (int32_t g = a; g <= b; ++g) {
        // Skips disabled groups, groups that cannot take the copy, and the source itself unless
        // the copy was a cut.
        if (!Grouping().ZuEanble(g) || !workspaceStore.CompZuIsPaste(source, g)
            || (g == source && !workspaceStore.isCut))
            continue;
        if (P <= 0 || P > Positions(g)) {
            // An id of 0 means no segment was added, so nothing is pasted there.
            const int32_t id = AniDesign().AddAin(g, false);
            if (id != 0)
                AniDesign().Paste(g, MainData().Groups(g).AniRecords(id).AniPos);
        } else {
            // Inserting at P moves the old segment to P + 1. With replace it is deleted there, if
            // the group reaches that far.
            AniDesign().InsAni(g, P);
            if (replace && AniDesign().GetAniCount(g).value_or(0) >= P + 1)
                AniDesign().DelAni(g, P + 1);
            AniDesign().Paste(g, P);
        }
    }
    AniDesign().SetChange();
    return true;
}
