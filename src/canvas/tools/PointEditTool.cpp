/*
 * Lets the user drag single vertices of the selected freeform shapes, and otherwise select shapes
 * as a click does. A press first looks for a vertex handle (EditableShapes, then VertexAt) and
 * only marks the gesture pending; a drag beyond kClickSlack starts live mode, and each drag step
 * builds preview_ through WithVertexAt at the snapped point. Release rebuilds the shape from the
 * document's current copy and target_, then writes outline and box in one Update. Outline points
 * are stored relative to the shape's box, so moving one vertex can change the box, and
 * WithVertexAt refits both together.
 */
#include "canvas/tools/PointEditTool.h"

#include <QPen>
#include <algorithm>
#include <cmath>
#include <limits>

#include "canvas/view/CanvasView.h"
#include "canvas/model/DrawingDocument.h"
#include "foundation/Numeric.h"

namespace {

// Outline coordinates run from 0 to kUnit across the box's width or height; WithVertexAt maps the
// smallest local value to 0 and the largest to kUnit.
constexpr double kUnit = 65536.0;
// Half the side, in pixels, of a painted vertex square; the hit test reaches 2 pixels beyond it.
constexpr double kMarkHalf = 3.0;
// Largest number of vertex handles painted; more are not shown.
constexpr size_t kMaxMarks = 20000;

// Only freeform shapes with a non-empty outline get handles; every other shape yields no vertices.
bool HasOwnVertices(const ShapeData& s)
{
    return s.type == ShapeTypes::kFreeform && s.outline && !s.outline->points.empty();
}

}  // namespace

// Scales each stored point by the unsigned width and height and leaves turning and mirroring to
// LocalToPage. Example: w = 40 and x = 32768 give local x 20 before the map to the page.
std::vector<QPointF> PointEditTool::VertexPoints(const ShapeData& s)
{
    std::vector<QPointF> out;
    if (!HasOwnVertices(s))
        return out;
    const double w = std::abs(s.Width());
    const double h = std::abs(s.Height());
    const QTransform m = s.LocalToPage();
    out.reserve(s.outline->points.size());
    for (const OutlinePoint& q : s.outline->points)
        out.push_back(m.map(QPointF(q.x / kUnit * w, q.y / kUnit * h)));
    return out;
}

// The copy's cache is cleared on every path, including the early returns that leave the geometry
// as it was.
ShapeData PointEditTool::WithVertexAt(const ShapeData& s, int index, QPointF page)
{
    ShapeData out = s;
    out.cache.reset();
    if (!HasOwnVertices(s) || index < 0 || static_cast<size_t>(index) >= s.outline->points.size())
        return out;
    const OutlinePoints& o = *s.outline;
    const double w = std::abs(s.Width());
    const double h = std::abs(s.Height());
    const QTransform toPage = s.LocalToPage();
    bool ok = false;
    // If the local-to-page map cannot be inverted, the shape comes back with unchanged geometry.
    const QTransform toLocal = toPage.inverted(&ok);
    if (!ok)
        return out;

    // All vertices are put into unnormalised local units first, so the moved one and the rest
    // share one frame before the box is refitted.
    std::vector<QPointF> local;
    local.reserve(o.points.size());
    for (const OutlinePoint& q : o.points)
        local.emplace_back(q.x / kUnit * w, q.y / kUnit * h);
    const QPointF moved = toLocal.map(page);
    local[static_cast<size_t>(index)] = moved;
    // The twin that closes the vertex's contour moves with it.
    for (size_t c = 0; c < o.starts.size(); ++c) {
        const size_t b = static_cast<size_t>(o.starts[c]);
        const size_t e = o.ContourEnd(c);
        // A contour counts as closed only with at least three points whose first and last are
        // equal; e is one past its last index. Example: b = 0, e = 5, points[0] == points[4], so
        // moving index 0 also moves index 4.
        if (e <= b + 2 || !(o.points[b] == o.points[e - 1]))
            continue;
        if (static_cast<size_t>(index) == b)
            local[e - 1] = moved;
        else if (static_cast<size_t>(index) == e - 1)
            local[b] = moved;
    }

    // The local bounding box of all vertices after the move becomes the shape's new box.
    double minX = std::numeric_limits<double>::max(), minY = minX;
    double maxX = std::numeric_limits<double>::lowest(), maxY = maxX;
    for (const QPointF& q : local) {
        minX = std::min(minX, q.x());
        maxX = std::max(maxX, q.x());
        minY = std::min(minY, q.y());
        maxY = std::max(maxY, q.y());
    }
    const double nw = maxX - minX;
    const double nh = maxY - minY;
    auto points = std::make_shared<OutlinePoints>(o);
    for (size_t i = 0; i < local.size(); ++i) {
        // A zero extent on an axis sets every coordinate on it to 0 instead of dividing by zero.
        // Example: x spans 10..30 and a vertex sits at 20, giving (20 - 10) / 20 * 65536 = 32768.
        points->points[i].x = nw > 0.0 ? RoundHalfEven((local[i].x() - minX) / nw * kUnit) : 0;
        points->points[i].y = nh > 0.0 ? RoundHalfEven((local[i].y() - minY) / nh * kUnit) : 0;
    }
    // The new box has the same turn and mirroring; its centre is where the
    // centre of the vertices' local box lies on the page.
    const QPointF c = toPage.map(QPointF((minX + maxX) / 2.0, (minY + maxY) / 2.0));
    // The signs keep the old order of the corners, and the new extent is split evenly about c.
    // Example: c.x = 50, nw = 20, x2 < x1 before, so x1 = 60 and x2 = 40.
    const double sx = s.x2 >= s.x1 ? 1.0 : -1.0;
    const double sy = s.y2 >= s.y1 ? 1.0 : -1.0;
    out.x1 = c.x() - sx * nw / 2.0;
    out.x2 = c.x() + sx * nw / 2.0;
    out.y1 = c.y() - sy * nh / 2.0;
    out.y2 = c.y() + sy * nh / 2.0;
    out.outline = std::move(points);
    return out;
}

// Keeps selection order and drops ids that no longer resolve or lack their own vertices; VertexAt
// relies on this order.
std::vector<int32_t> PointEditTool::EditableShapes() const
{
    std::vector<int32_t> out;
    const DrawingDocument& doc = view_.Document();
    for (int32_t id : view_.EditableSelection()) {
        const ShapeData* s = doc.Find(id);
        if (s && HasOwnVertices(*s))
            out.push_back(id);
    }
    return out;
}

// The distance is the larger of the x and y pixel offsets, matching a square handle, and must be
// at most 5 pixels. Within one shape the closest vertex wins.
PointEditTool::Hit PointEditTool::VertexAt(QPointF pixel) const
{
    const DrawingDocument& doc = view_.Document();
    const ViewTransform v = view_.View();
    const double reach = kMarkHalf + 2.0;
    Hit best;
    double bestD = 0.0;
    const std::vector<int32_t> ids = EditableShapes();
    // The shape selected last lies on top of the handles.
    for (auto it = ids.rbegin(); it != ids.rend(); ++it) {
        const ShapeData* s = doc.Find(*it);
        const std::vector<QPointF> pts = VertexPoints(*s);
        for (size_t i = 0; i < pts.size(); ++i) {
            const QPointF px = v.ToPixel(pts[i]);
            const double d = std::max(std::abs(px.x() - pixel.x()), std::abs(px.y() - pixel.y()));
            if (d <= reach && (best.index < 0 || d < bestD)) {
                best = {*it, static_cast<int>(i)};
                bestD = d;
            }
        }
        // Once a shape gives a hit, shapes selected earlier are not searched, even if one of their
        // vertices lies closer.
        if (best.index >= 0)
            return best;
    }
    return best;
}

void PointEditTool::Press(const ToolEvent& e)
{
    // Ends any drag still open from an earlier gesture and leaves live mode.
    Cancel();
    pressPixel_ = e.pixel;
    hit_ = VertexAt(e.pixel);
    // A press on a handle changes nothing yet; the edit waits until the pointer travels
    // kClickSlack pixels.
    if (hit_.index >= 0) {
        pending_ = true;
        target_ = view_.Snap(e.page);
        return;
    }
    // With bit 1 of shift the shape is added; otherwise an unselected shape becomes the only
    // selection and a selected one keeps the current selection. No gesture state is set, so Drag
    // ignores what follows.
    DrawingDocument& doc = view_.Document();
    const int32_t id = doc.ShapeAt(e.page, view_.HitToleranceMm());
    if (id != 0) {
        if (e.shift & 1)
            doc.AddToSelection(id);
        else if (!doc.IsSelected(id))
            doc.Select({id});
        view_.RaiseShapeMouseDown(id, e.shift);
    } else if (!(e.shift & 1)) {
        doc.ClearSelection();
    }
    view_.UpdateOverlay();
}

void PointEditTool::Drag(const ToolEvent& e)
{
    if (!pending_ && !dragging_)
        return;
    if (!dragging_) {
        // Measured in pixels from the press, so the threshold does not change with zoom.
        if (std::hypot(e.pixel.x() - pressPixel_.x(), e.pixel.y() - pressPixel_.y()) < CanvasView::kClickSlack)
            return;
        // If the document no longer holds the shape, the gesture is cancelled instead of starting
        // live mode.
        const ShapeData* s = view_.Document().Find(hit_.id);
        if (!s) {
            Cancel();
            return;
        }
        dragging_ = true;
        pending_ = false;
        view_.BeginLive({hit_.id});
    }
    const ShapeData* s = view_.Document().Find(hit_.id);
    if (!s) {
        Cancel();
        return;
    }
    // Each step starts from the document's shape, not the last preview, so the vertex jumps
    // straight from its stored place to the snapped target.
    target_ = view_.Snap(e.page);
    preview_ = WithVertexAt(*s, hit_.index, target_);
    view_.UpdateOverlay();
}

void PointEditTool::Release(const ToolEvent&)
{
    // A click on a handle that was never dragged ends here and leaves the document untouched.
    const bool was = dragging_;
    pending_ = dragging_ = false;
    if (!was)
        return;
    view_.EndLive();
    DrawingDocument& doc = view_.Document();
    const ShapeData* s = doc.Find(hit_.id);
    if (!s)
        return;
    // The commit uses target_, the last snapped drag point, not the release event's position.
    const ShapeData next = WithVertexAt(*s, hit_.index, target_);
    // When outline and corners come out equal, no Update is made and no transform event is raised.
    if (next.outline && *next.outline == *s->outline && next.x1 == s->x1 && next.y1 == s->y1 && next.x2 == s->x2
        && next.y2 == s->y2)
        return;
    // Only the outline and the four corners are copied across; every other field of the stored
    // shape stays.
    doc.Update(hit_.id, [&](ShapeData& d) {
        d.outline = next.outline;
        d.x1 = next.x1;
        d.y1 = next.y1;
        d.x2 = next.x2;
        d.y2 = next.y2;
    });
    view_.RaiseSelectionTransformed();
    view_.UpdateOverlay();
}

void PointEditTool::Cancel()
{
    // Idle calls return at once, so Press can call Cancel unconditionally.
    if (!pending_ && !dragging_)
        return;
    // Only a real drag entered live mode; a pending press did not.
    if (dragging_)
        view_.EndLive();
    pending_ = dragging_ = false;
    view_.UpdateOverlay();
}

// While dragging, the preview is painted first and the dragged shape's handles are taken from it,
// so they follow the pointer. The hit vertex is filled once the press is pending or dragging.
void PointEditTool::PaintOverlay(QPainter& p)
{
    const DrawingDocument& doc = view_.Document();
    const ViewTransform v = view_.View();
    if (dragging_)
        view_.PaintShape(p, preview_);
    p.setRenderHint(QPainter::Antialiasing, false);
    size_t painted = 0;
    for (int32_t id : EditableShapes()) {
        const ShapeData* s = (dragging_ && id == hit_.id) ? &preview_ : doc.Find(id);
        const std::vector<QPointF> pts = VertexPoints(*s);
        p.setPen(QPen(QColor(0, 90, 200), 1.0));
        // The count runs across all shapes, so at most kMaxMarks squares are drawn in total.
        for (size_t i = 0; i < pts.size() && painted < kMaxMarks; ++i, ++painted) {
            const QPointF px = v.ToPixel(pts[i]);
            const bool active = (dragging_ || pending_) && id == hit_.id && static_cast<int>(i) == hit_.index;
            p.setBrush(active ? QColor(0, 90, 200) : QColor(Qt::white));
            p.drawRect(QRectF(px.x() - kMarkHalf, px.y() - kMarkHalf, 2 * kMarkHalf, 2 * kMarkHalf));
        }
    }
}

Qt::CursorShape PointEditTool::CursorAt(const ToolEvent& e) const
{
    // Recomputes the hit on each call, so the cross shows only over a handle.
    return VertexAt(e.pixel).index >= 0 ? Qt::CrossCursor : Qt::ArrowCursor;
}
