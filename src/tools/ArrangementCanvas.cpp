#include "tools/ArrangementCanvas.h"

#include <QHash>
#include <QSet>
#include <unordered_map>
#include <unordered_set>

#include "canvas/Canvas.h"
#include "core/zlGroupingClass.h"

namespace {

// Full colour: the type every group of an arrangement gets.
constexpr int32_t kFullColour = 1;

// The shapes of ids, a group replaced by its members (one level), in order.
std::vector<int32_t> Members(const DrawingDocument& doc, const std::vector<int32_t>& ids)
{
    std::vector<int32_t> out;
    for (int32_t id : ids) {
        const ShapeData* s = doc.Find(id);
        if (!s)
            continue;
        if (!s->IsGroup()) {
            out.push_back(id);
            continue;
        }
        for (const ShapePtr& c : s->children)
            out.push_back(c->id);
    }
    return out;
}

}  // namespace

int32_t ArrangementCanvas::FindNamed(const Canvas& canvas, const QString& name)
{
    for (const ShapePtr& s : canvas.Document().Shapes())
        if (s->name == name)
            return s->id;
    return 0;
}

QStringList ArrangementCanvas::ShapeNames(const Canvas& canvas)
{
    QStringList names;
    for (const ShapePtr& s : canvas.Document().Shapes())
        names << s->name;
    return names;
}

std::vector<PlacedTube> ArrangementCanvas::MakeTubes(Canvas& canvas, const std::vector<TubeSpec>& tubes,
                                                     const std::function<void()>& pump)
{
    const Shapes shapes = canvas.Page().Shapes();
    Shape templ = shapes.ItemByID(FindNamed(canvas, QString::fromLatin1(kTemplateName)));
    Shape border = shapes.ItemByID(FindNamed(canvas, QString::fromLatin1(kBorderName)));
    bool needTemplate = false, needBorder = false;
    for (const TubeSpec& t : tubes)
        (t.FromBorder ? needBorder : needTemplate) = true;
    if ((needTemplate && !templ.IsValid()) || (needBorder && !border.IsValid()))
        return {};

    std::vector<PlacedTube> placed(tubes.size() + 1);
    for (const TubeSpec& t : tubes) {
        Shape& source = t.FromBorder ? border : templ;
        // The copy carries the style's name on; the shape itself becomes the tube.
        const Shape next = source.Duplicate();
        const Shape tube = source;
        tube.SetName(t.Entry.Name);
        tube.SetX1(t.X1);
        tube.SetX2(t.X2);
        tube.SetY1(t.Y1);
        tube.SetY2(t.Y2);
        if (t.HasRotation)
            tube.SetRotation(t.Rotation);
        if (t.Position >= 1 && static_cast<size_t>(t.Position) < placed.size())
            placed[static_cast<size_t>(t.Position)] = {t.Entry, tube.ID()};
        source = next;
        if (pump)
            pump();
    }
    return placed;
}

void ArrangementCanvas::RemoveStyleShapes(Canvas& canvas, const QStringList& names,
                                          const std::vector<PlacedTube>& keep)
{
    std::unordered_set<int32_t> tubes;
    for (const PlacedTube& t : keep)
        if (t.Id)
            tubes.insert(t.Id);
    QSet<QString> named;
    for (const QString& n : names)
        if (!n.isEmpty())
            named.insert(n);
    std::vector<int32_t> gone;
    for (const ShapePtr& s : canvas.Document().Shapes())
        if (named.contains(s->name) && !tubes.count(s->id))
            gone.push_back(s->id);
    canvas.Document().Delete(gone);
}

bool ArrangementCanvas::GroupAndTurn(Canvas& canvas, double angle)
{
    const Shapes shapes = canvas.Page().Shapes();
    if (shapes.Count() == 0)
        return false;
    const Shape g = shapes.Range().Group();
    g.SetRotation(angle);
    return true;
}

std::vector<int32_t> ArrangementCanvas::ApplyArrangement(Canvas& polar, Canvas& main, zlGroupingClass& grouping,
                                                         const std::vector<PlacedTube>& tubes,
                                                         const Progress& progress)
{
    const int64_t n = tubes.empty() ? 0 : static_cast<int64_t>(tubes.size()) - 1;
    const Shapes mainShapes = main.Page().Shapes();

    // 1. Names of the main drawing that a new tube will bear go to their
    // shapes' IDs, through one index of the names.
    QHash<QString, std::vector<int32_t>> byName;
    for (const ShapePtr& s : main.Document().Shapes())
        if (!s->name.isEmpty())
            byName[s->name].push_back(s->id);
    for (int64_t i = 1; i <= n; ++i) {
        auto it = byName.find(tubes[static_cast<size_t>(i)].Entry.Name);
        if (it != byName.end()) {
            for (int32_t id : it.value())
                mainShapes.ItemByID(id).SetName(QString::number(id));
            byName.erase(it);
        }
        if (progress)
            progress(i, 2 * n);
    }

    // 2. Everything on the dialog's canvas goes over in one batch, where it
    // lies, and is broken up into its tubes. The two lists of members stand
    // in the same order, so a tube's shape in the main drawing is found by
    // its place.
    DrawingDocument& from = polar.Document();
    DrawingDocument& to = main.Document();
    std::vector<int32_t> all;
    all.reserve(static_cast<size_t>(from.Count()));
    for (const ShapePtr& s : from.Shapes())
        all.push_back(s->id);
    const std::vector<int32_t> before = Members(from, all);
    const std::vector<int32_t> pasted = to.Paste(from.CopyOf(all));
    const std::vector<int32_t> after = Members(to, pasted);
    to.Ungroup(pasted);
    from.ClearSelection();

    std::unordered_map<int32_t, int32_t> mainIdOf;
    if (before.size() == after.size())
        for (size_t k = 0; k < before.size(); ++k)
            mainIdOf.emplace(before[k], after[k]);

    // 3. Each tube takes its group and number; every group taking part
    // becomes full colour.
    std::vector<int32_t> ids(tubes.size(), 0);
    int32_t previousZu = 0;
    for (int64_t i = 1; i <= n; ++i) {
        const PlacedTube& t = tubes[static_cast<size_t>(i)];
        auto it = mainIdOf.find(t.Id);
        if (it != mainIdOf.end()) {
            ids[static_cast<size_t>(i)] = it->second;
            grouping.ReNameZuHao(it->second, t.Entry.Zu, t.Entry.Hao);
        }
        if (t.Entry.Zu != previousZu)
            grouping.SetZuType(t.Entry.Zu, kFullColour);
        previousZu = t.Entry.Zu;
        if (progress)
            progress(n + i, 2 * n);
    }
    grouping.ReMakNameTab(mainShapes);
    return ids;
}
