/*
 * Builds the group tree's entries and the default-group texts from the group model and the main
 * canvas's shapes. Build first counts the in-use elements per group in the element table. It then
 * walks groups 1 upward, skipping empty ones, and asks the model for each group's numbers. For
 * each number it checks the first element's shape to pick a picture. The key and text helpers turn
 * group and number into the strings the tree and list show.
 */
#include "mainwindow/GroupTreeBuilder.h"

#include <algorithm>

#include "canvas/Canvas.h"
#include "foundation/Cp936.h"
#include "core/MainData.h"
#include "core/ProjectLimits.h"
#include "core/zlGroupingClass.h"

QString GroupTreeBuilder::GroupKey(int32_t zu)
{
    return QStringLiteral("Zu") + QString::number(zu);
}

QString GroupTreeBuilder::NumberKey(int32_t zu, int32_t hao)
{
    // The group is padded to two digits and the number is not: group 7, number 3 gives "Name073",
    // and group 12, number 3 gives "Name123".
    return QStringLiteral("Name") + QStringLiteral("%1").arg(zu, 2, 10, QLatin1Char('0')) + QString::number(hao);
}

QString GroupTreeBuilder::GroupText(int32_t zu, const QString& name, const QString& typeName)
{
    if (!name.isEmpty())
        return name;
    // mid(2) drops the type name's first two characters; a shorter type name leaves only the
    // number and " 组 ".
    return QString::number(zu) + QStringLiteral(" 组 ") + typeName.mid(2);
}

QString GroupTreeBuilder::NumberText(int32_t hao)
{
    return QString::number(hao) + QStringLiteral("号");
}

int GroupTreeBuilder::NumberPicture(bool exists, bool locked, bool hidden)
{
    // A missing element gives the normal picture whatever the other flags say, which is why Build
    // passes false for them.
    if (!exists)
        return kNumber;
    if (hidden)
        return kHidden;
    return locked ? kLocked : kNumber;
}

std::vector<GroupTreeGroup> GroupTreeBuilder::Build(const zlGroupingClass& grouping, const Shapes& shapes)
{
    // Elements in use per group, in one walk of the table.
    std::vector<int32_t> inUse(static_cast<size_t>(kMaxZu) + 1, 0);
    const DynArray<IdEntry>& table = MainData().IdTable;
    // Only a one-dimensional table is counted; otherwise every count stays 0 and the result is
    // empty.
    if (table.Dims() == 1) {
        // Entries below 1 are skipped, and entries whose group lies outside 1..kMaxZu are not
        // counted.
        const int32_t lo = std::max(1, table.LBound());
        for (int32_t i = lo; i <= table.UBound(); ++i) {
            const IdEntry& e = table(i);
            if (e.InUse && e.Zu >= 1 && e.Zu <= kMaxZu)
                ++inUse[static_cast<size_t>(e.Zu)];
        }
    }
    const DynArray<ZuRecord>& groups = MainData().Groups;
    std::vector<GroupTreeGroup> out;
    DynArray<int32_t> numbers;
    for (int32_t zu = 1; zu <= kMaxZu; ++zu) {
        if (inUse[static_cast<size_t>(zu)] == 0)
            continue;
        GroupTreeGroup g;
        g.Zu = zu;
        // A group without a record in Groups gets an empty name, so GroupText falls back to the
        // number and type.
        const QString name = groups.InRange(zu) ? Cp936::Decode(groups(zu).Name) : QString();
        g.Text = GroupText(zu, name, grouping.GetZuTypeStr(grouping.ZuType(zu)));
        // ZuInsHao fills numbers from index 1 and returns how many it wrote; that count bounds the
        // loop below.
        const int32_t n = grouping.ZuInsHao(zu, numbers);
        g.Numbers.reserve(static_cast<size_t>(n));
        for (int32_t i = 1; i <= n; ++i) {
            const int32_t hao = numbers(i);
            const Shape s = shapes.ItemByID(grouping.GetFristIDForHao(zu, hao));
            const bool exists = s.IsValid();
            // The locked and hidden flags are read only when the shape exists.
            g.Numbers.push_back({hao, NumberPicture(exists, exists && s.Protection().Locked(),
                                                    exists && s.Hidden())});
        }
        out.push_back(std::move(g));
    }
    return out;
}

QString GroupTreeBuilder::DefZuListEntry(int32_t zu, int32_t defZu, bool hasLamps)
{
    QString t = QString::number(zu) + QStringLiteral("组");
    if (zu == defZu)
        t += QStringLiteral("(默认组)");
    else if (hasLamps)
        t += QStringLiteral("(已存在)");
    return t;
}

QString GroupTreeBuilder::ShowDefZuText(int32_t defZu)
{
    const QString t = QString::number(defZu) + QStringLiteral("组(默认)");
    // Any value up to 9, including 0 or negatives, gets the leading blank.
    return defZu <= 9 ? QStringLiteral(" ") + t : t;
}

int32_t GroupTreeBuilder::ClampZu(int32_t zu)
{
    // Example: 0 becomes 1; values above kMaxZu become kMaxZu.
    return std::clamp<int32_t>(zu, 1, kMaxZu);
}
