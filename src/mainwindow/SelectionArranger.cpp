#include "mainwindow/SelectionArranger.h"

#include <QStringList>
#include <algorithm>
#include <optional>

#include "canvas/Canvas.h"
#include "foundation/Numeric.h"
#include "foundation/Prompts.h"
#include "core/zlDrawClass.h"
#include "core/zlGroupingClass.h"
#include "mainwindow/RedrawOff.h"

void SelectionArranger::Align(int32_t side)
{
    const ShapeRange range = c_.Page().Selection().ShapeRange();
    const int n = range.Count();
    if (n < 2)
        return;
    const int32_t value = Draw().GetSnpSide(range.Item(1), side);
    RedrawOff off(&c_);
    for (int i = 1; i <= n; ++i)
        Draw().SetSnpSide(range.Item(i), side, value);
}

void SelectionArranger::Distribute(bool vertical)
{
    const ShapeRange range = c_.Page().Selection().ShapeRange();
    const int n = range.Count();
    if (n < 3)
        return;
    RedrawOff off(&c_);
    const auto centre = [&](int i) {
        int32_t x = 0, y = 0;
        Draw().GetSnpCenterForOneSelect(range.Item(i), x, y);
        return vertical ? y : x;
    };
    const int32_t c1 = centre(1);
    const int32_t cn = centre(n);
    // The step is a single-precision value; the moves are worked out in
    // double precision from it.
    const float step = static_cast<float>((static_cast<double>(cn) - c1) / (n - 1));
    for (int i = 2; i <= n - 1; ++i) {
        const int32_t c = centre(i);
        const std::optional<int32_t> d =
            TryRoundHalfEven(static_cast<double>(i - 1) * static_cast<double>(step) + c1 - c);
        if (!d)
            continue;  // a move that does not fit 32 bits: the shape stays
        if (vertical)
            range.Item(i).Move(0, *d);
        else
            range.Item(i).Move(*d, 0);
    }
}

void SelectionArranger::Order(int32_t code)
{
    c_.Page().Selection().ShapeRange().Order(code);
}

QString SelectionArranger::NoNumberLeftText(const std::vector<int32_t>& groups)
{
    QStringList names;
    for (int32_t zu : groups)
        names << QString::number(zu) + QStringLiteral("组");
    return names.join(QStringLiteral("、")) + QStringLiteral("没有可分配的编号!");
}

SelectionArranger::MirrorResult SelectionArranger::Mirror(int32_t side, int32_t spacing, bool moveOnly)
{
    MirrorResult result;
    const ShapeRange selected = c_.Page().Selection().ShapeRange();
    const int n = selected.Count();
    if (n == 0 || side < 1 || side > 4)
        return result;
    zlGroupingClass& grouping = Grouping();
    {
        RedrawOff off(&c_);

        // The mirror line: the outermost side of the selection.
        int32_t e = (side == 1 || side == 3) ? 100000000 : -100000000;
        for (int i = 1; i <= n; ++i) {
            const int32_t v = Draw().GetSnpSide(selected.Item(i), side);
            e = (side == 1 || side == 3) ? std::min(e, v) : std::max(e, v);
        }

        std::vector<int32_t> ids = selected.IDs();
        for (int32_t id : ids)
            if (grouping.GetZuForID(id) == 0) {
                grouping.SetVacancyZuAsDefault();
                grouping.Add(id, grouping.Defzu, 1);
            }

        const Shapes shapes = c_.Page().Shapes();
        // The new-element handling files every pasted copy under the default
        // group's next number before the copy takes its own lamp; each copy
        // is given the same passing number, so that many copies do not run
        // the default group out of numbers.
        const int32_t passingHao = grouping.DefHao;
        for (int32_t& id : ids) {
            const Shape source = shapes.ItemByID(id);
            if (!source.IsValid())
                continue;
            if (moveOnly)
                continue;  // the element itself is mirrored and keeps its lamp
            source.Select();
            grouping.DefHao = passingHao;
            c_.Copy();
            if (!c_.Paste())
                continue;
            // A handler of the new shape may have switched repainting back on.
            c_.SetRedraw(false);
            const Shape copy = c_.Page().Selection().ShapeRange().Item(1);
            if (!copy.IsValid())
                continue;
            const int32_t zu = grouping.GetZuForID(id);
            const int32_t hao = grouping.GetHaoForID(id);
            if (!grouping.Add(copy.ID(), zu, hao + 1) && zu >= 1
                && std::find(result.groupsWithoutNumber.begin(), result.groupsWithoutNumber.end(), zu)
                       == result.groupsWithoutNumber.end())
                result.groupsWithoutNumber.push_back(zu);
            id = copy.ID();
        }

        c_.Page().Selection().Clear();
        for (int32_t id : ids)
            shapes.ItemByID(id).AddToSelection();

        const ShapeRange mirrored = c_.Page().Selection().ShapeRange();
        const double m = 2.0 * e;
        for (int i = 1; i <= mirrored.Count(); ++i) {
            const Shape s = mirrored.Item(i);
            if (side == 1 || side == 2) {
                s.SetX1(m - s.X1());
                s.SetX2(m - s.X2());
                s.Move(side == 1 ? -spacing : spacing, 0);
            } else {
                s.SetY1(m - s.Y1());
                s.SetY2(m - s.Y2());
                s.Move(0, side == 3 ? -spacing : spacing);
            }
            s.SetRotation(360.0 - s.Rotation());
        }
        result.ids = mirrored.IDs();
    }
    // The copies were filed by the new-element handling too: the lists are
    // made again from the canvas so that each copy is listed once, under
    // its new lamp.
    grouping.ReMakNameTab(c_.Page().Shapes());
    if (!result.groupsWithoutNumber.empty())
        MsgBox(NoNumberLeftText(result.groupsWithoutNumber), Prompts::Ok, Prompts::Icon::Warning, kTitle2004());
    grouping.SetVacancyZuAsDefault();
    return result;
}
