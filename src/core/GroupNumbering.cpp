/*
 * Group and number logic shared by the group dialogs, working on the main canvas selection and the
 * grouping model. The checks (ValidZuHao, ValidAutoNumber) come before the changes (ApplyOneLamp,
 * ApplyAutoNumber), because the changes do not check their input. Each change renames the elements
 * one by one and then calls Finish to rebuild the model's lists and the group tree.
 */
#include "core/GroupNumbering.h"

#include <algorithm>
#include <cmath>

#include "core/AniNameTables.h"
#include "core/MainCanvasObjects.h"
#include "core/MainData.h"
#include "foundation/Numeric.h"
#include "core/zlDrawClass.h"
#include "core/zlGroupingClass.h"

std::vector<int32_t> GroupNumbering::SelectedIds()
{
    return CanvasSelection().ShapeRange().IDs();
}

bool GroupNumbering::SelectionExists()
{
    return Draw().SelectionExists();
}

QString GroupNumbering::ZuItemText(int32_t Zu, bool leadingBlank)
{
    QString text = (leadingBlank ? QStringLiteral(" ") : QString()) + QString::number(Zu) + QStringLiteral("组");
    if (Grouping().ZuEanble(Zu))
        text += QStringLiteral("(已存在)");
    return text;
}

std::vector<QString> GroupNumbering::ZuTypeItems()
{
    std::vector<QString> items;
    const DynArray<QString>& names = GroupTypeNames();
    // Only a one-dimensional table is listed; a table that has not been filled gives an empty
    // list.
    if (names.Dims() != 1)
        return items;
    for (int32_t t = names.LBound(); t <= names.UBound(); ++t)
        if (!names(t).isEmpty())
            items.push_back(names(t));
    return items;
}

bool GroupNumbering::IsZuType(int32_t type)
{
    return type >= 0 && type <= 9;
}

int32_t GroupNumbering::HighestHao()
{
    const int32_t maxHao = Grouping().MaxHao;
    const int32_t count = MainData().MaxHaoCount;
    // A MaxHaoCount of 0 or less means no project limit. With MaxHao 500, a count of 0 gives 500
    // and a count of 300 gives 300.
    return count > 0 ? std::min(maxHao, count) : maxHao;
}

bool GroupNumbering::ValidZuHao(int32_t Zu, int32_t Hao)
{
    return Zu >= 1 && Zu <= Grouping().MaxZu && Hao >= 1 && Hao <= HighestHao();
}

std::optional<int32_t> GroupNumbering::EndNumber(int32_t count, int32_t start, int32_t step)
{
    if (step < 1)
        return std::nullopt;
    // -floor(-q) is ceil(q). For count 7 and step 3, q is 2.33 and ceil gives 3, so start 10 ends
    // at 12. TryRoundHalfEven gives no value when the result lies beyond 32 bits.
    const double q = static_cast<double>(count) / step;
    return TryRoundHalfEven(static_cast<double>(start) - std::floor(-q) - 1.0);
}

std::optional<int32_t> GroupNumbering::TopMaximum(int32_t maxHao, int32_t count, int32_t step)
{
    if (step < 1)
        return std::nullopt;
    // For maxHao 500, count 7 and step 2, this gives 500 - 3.5 = 496.5, which rounds half to even
    // to 496.
    return TryRoundHalfEven(static_cast<double>(maxHao) - static_cast<double>(count) / step);
}

bool GroupNumbering::ValidAutoNumber(int32_t count, int32_t Zu, int32_t start, int32_t step)
{
    if (count < 1 || Zu < 1 || Zu > Grouping().MaxZu || start < 1 || step < 1)
        return false;
    // A missing end number (overflow) counts as invalid.
    const std::optional<int32_t> end = EndNumber(count, start, step);
    return end && *end <= HighestHao();
}

void GroupNumbering::ApplyOneLamp(const std::vector<int32_t>& ids, int32_t Zu, int32_t Hao, int32_t keepType)
{
    zlGroupingClass& grouping = Grouping();
    for (int32_t id : ids)
        grouping.ReNameZuHao(id, Zu, Hao);
    if (IsZuType(keepType))
        grouping.SetZuType(Zu, keepType);
    Finish();
}

void GroupNumbering::ApplyAutoNumber(const std::vector<int32_t>& ids, int32_t Zu, int32_t start, int32_t step,
                                     bool reversed, int32_t type)
{
    zlGroupingClass& grouping = Grouping();
    const int32_t n = static_cast<int32_t>(ids.size());
    int32_t k = 0;
    for (int32_t i = 1; i <= n; ++i) {
        // j walks the list forward, or from the end when reversed; for n 3 the reversed order is
        // 3, 2, 1.
        const int32_t j = reversed ? n - i + 1 : i;
        grouping.ReNameZuHao(ids[static_cast<size_t>(j - 1)], Zu, start + k);
        // k rises after every step elements, so step 2 from start 5 numbers five elements 5, 5, 6,
        // 6, 7.
        if (i % step == 0)
            ++k;
    }
    if (IsZuType(type))
        grouping.SetZuType(Zu, type);
    Finish();
}

void GroupNumbering::Finish()
{
    zlGroupingClass& grouping = Grouping();
    // The lamp lists are rebuilt from the canvas shapes first. The tree refresh runs last, after
    // the model has been marked changed.
    grouping.ReMakNameTab(CanvasShapes());
    grouping.CountDefHao();
    grouping.isChange = true;
    AddTreeHook();
}
