/*
 * Holds the drawing's shapes, page, guides, selection and ID counter, and changes them for the
 * canvas. Each change to the drawing runs between BeginChange and EndChange. BeginChange clears
 * the hit grid and warns the listener while the old state is still in place. EndChange raises the
 * revision and reports the change. Shapes are shared pointers: a node that an undo state also
 * holds is copied before it is written, and State and Restore only copy pointers. The ID-to-slot
 * index and the set of group-member IDs are rebuilt lazily after MarkIndexDirty. The selection is
 * kept twice, as an ordered vector and as a set, and the two are always updated together.
 */
#include "canvas/model/DrawingDocument.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "canvas/model/CanvasUnits.h"
#include "canvas/model/ShapeOutline.h"
#include "foundation/Numeric.h"

namespace {

// ForEachDescendant leaves out s itself (Add counts s separately), so only the IDs of members at
// any depth go into out.
void CollectIds(const ShapeData& s, std::unordered_set<int32_t>& out)
{
    s.ForEachDescendant([&](const ShapeData& d) { out.insert(d.id); });
}

// Zero counts as positive, so an axis squashed to nothing keeps the box's forward order.
double Sign(double v) { return v < 0.0 ? -1.0 : 1.0; }

// Bakes a shape into straight segments in page coordinates through m (used
// when m would shear the shape, which a box and a rotation cannot show).
void BakeIntoCurves(ShapeData& s, const QTransform& m)
{
    const OutlinePoints flat = ShapeOutline::Flatten(s);
    const QTransform toPage = s.LocalToPage() * m;
    const double w = std::abs(s.Width());
    const double h = std::abs(s.Height());
    std::vector<QPointF> pts;
    pts.reserve(flat.points.size());
    // The bounds start at the first point, so no outside value gets into them.
    double minX = 0, maxX = 0, minY = 0, maxY = 0;
    for (size_t i = 0; i < flat.points.size(); ++i) {
        // Flattened points are fractions of 65536 of the shape's box, so they are scaled by the
        // unsigned width and height into local units before the page map.
        const QPointF local(flat.points[i].x / 65536.0 * w, flat.points[i].y / 65536.0 * h);
        const QPointF q = toPage.map(local);
        pts.push_back(q);
        if (i == 0) {
            minX = maxX = q.x();
            minY = maxY = q.y();
        } else {
            minX = std::min(minX, q.x());
            maxX = std::max(maxX, q.x());
            minY = std::min(minY, q.y());
            maxY = std::max(maxY, q.y());
        }
    }
    // The copy keeps whatever else the flattening holds; only the points are rewritten below,
    // relative to the new page bounds.
    auto out = std::make_shared<OutlinePoints>(flat);
    const double bw = maxX - minX;
    const double bh = maxY - minY;
    for (size_t i = 0; i < pts.size(); ++i) {
        // A zero extent (all points on one vertical or horizontal line) would divide by zero, so
        // those points sit at 0. Otherwise, a point at x 150 in bounds 100..300 gives 0.25, stored
        // as 16384.
        const double fx = bw > 0.0 ? (pts[i].x() - minX) / bw : 0.0;
        const double fy = bh > 0.0 ? (pts[i].y() - minY) / bh : 0.0;
        out->points[i] = {RoundHalfEven(fx * 65536.0), RoundHalfEven(fy * 65536.0)};
    }
    s.outline = std::move(out);
    s.type = ShapeTypes::kFreeform;
    s.polygonKind = ShapeTypes::kPolygonStraight;
    s.text.value.clear();
    // The shear is now in the points, so the box becomes the axis-aligned page bounds with x1 <
    // x2, y1 < y2 and no rotation.
    s.x1 = minX;
    s.y1 = minY;
    s.x2 = maxX;
    s.y2 = maxY;
    s.rotation = 0.0;
}

}  // namespace

// ---------------------------------------------------------------- plumbing

void DrawingDocument::BeginChange()
{
    // The grid indexes the old shape positions and would answer ShapeAt wrongly after the change.
    // The listener is told before anything is altered, so its undo snapshot sees the old state.
    grid_.Clear();
    if (listener_)
        listener_->OnDocumentAboutToChange();
}

void DrawingDocument::EndChange()
{
    // The revision rises on every EndChange, even when the bracketed work turned out to change
    // nothing.
    ++revision_;
    if (listener_)
        listener_->OnDocumentChanged();
}

void DrawingDocument::SelectionChangedNow()
{
    if (listener_)
        listener_->OnSelectionChanged();
}

// A use count above one means an undo state or a copied DocumentState also holds this node, so
// writing in place would alter that state. Only this node is copied; its children stay shared.
ShapeData& DrawingDocument::MutableNode(ShapePtr& p)
{
    // The copy keeps the cached geometry: the caller drops it when the
    // change touches the geometry (Update compares, the movers drop it).
    if (p.use_count() > 1)
        p = std::make_shared<ShapeData>(*p);
    return *p;
}

ShapeData& DrawingDocument::Mutable(int slot)
{
    return MutableNode(shapes_[static_cast<size_t>(slot)]);
}

// Both tables are rebuilt together from the stacking order: top-level IDs map to their slot, and
// group members go only into nestedIds_.
void DrawingDocument::EnsureIndex() const
{
    if (!indexDirty_)
        return;
    index_.clear();
    nestedIds_.clear();
    index_.reserve(shapes_.size() * 2);
    for (size_t i = 0; i < shapes_.size(); ++i) {
        index_[shapes_[i]->id] = static_cast<int>(i);
        if (shapes_[i]->IsGroup())
            CollectIds(*shapes_[i], nestedIds_);
    }
    indexDirty_ = false;
}

// Returns -1 for an unknown ID and also for a group member, since members are not in index_.
int DrawingDocument::SlotOf(int32_t id) const
{
    EnsureIndex();
    auto it = index_.find(id);
    return it == index_.end() ? -1 : it->second;
}

const ShapeData* DrawingDocument::Find(int32_t id) const
{
    const int slot = SlotOf(id);
    return slot < 0 ? nullptr : shapes_[static_cast<size_t>(slot)].get();
}

// Unlike SlotOf, this also counts group members, which still hold their IDs.
bool DrawingDocument::IdInUse(int32_t id) const
{
    EnsureIndex();
    return index_.count(id) != 0 || nestedIds_.count(id) != 0;
}

// Unknown IDs are dropped, and the slots are sorted and made unique, so callers work in stacking
// order. For example, IDs {7, 3, 7} at slots 4, 1, 4 give {1, 4}.
std::vector<int> DrawingDocument::SlotsOf(const std::vector<int32_t>& ids) const
{
    std::vector<int> picked;
    picked.reserve(ids.size());
    for (int32_t id : ids) {
        const int s = SlotOf(id);
        if (s >= 0)
            picked.push_back(s);
    }
    std::sort(picked.begin(), picked.end());
    picked.erase(std::unique(picked.begin(), picked.end()), picked.end());
    return picked;
}

// The set is rebuilt and the listener told only when something was actually removed.
void DrawingDocument::DropFromSelection(const std::unordered_set<int32_t>& gone)
{
    const size_t before = selection_.size();
    std::erase_if(selection_, [&](int32_t id) { return gone.count(id) != 0; });
    if (selection_.size() != before) {
        selSet_.clear();
        selSet_.insert(selection_.begin(), selection_.end());
        SelectionChangedNow();
    }
}

// ---------------------------------------------------------------- page

void DrawingDocument::SetPage(const PageSettings& p)
{
    BeginChange();
    page_ = p;
    EndChange();
}

void DrawingDocument::AddGuide(bool horizontal, double position)
{
    BeginChange();
    (horizontal ? hGuides_ : vGuides_).push_back(position);
    EndChange();
}

// The index is checked before BeginChange, so a bad index makes no undo step and no revision.
bool DrawingDocument::RemoveGuide(bool horizontal, int index)
{
    auto& g = horizontal ? hGuides_ : vGuides_;
    if (index < 0 || static_cast<size_t>(index) >= g.size())
        return false;
    BeginChange();
    g.erase(g.begin() + index);
    EndChange();
    return true;
}

// ---------------------------------------------------------------- changes

void DrawingDocument::AssignFreshIds(ShapeData& s)
{
    // Parents are numbered before their children. A child is copied first when it is shared, so
    // the new ID cannot leak into an undo state or another shape.
    s.id = nextId_++;
    for (ShapePtr& c : s.children)
        AssignFreshIds(MutableNode(c));
}

int32_t DrawingDocument::Add(ShapeData proto)
{
    // Counts s plus its members. The test runs in 64 bits, so nextId_ + needed cannot overflow:
    // with nextId_ = kMaxId one shape fits and gets kMaxId, while a group of two does not.
    size_t needed = 1;
    proto.ForEachDescendant([&](const ShapeData&) { ++needed; });
    // Refused before BeginChange, so a full document gets no empty undo step.
    if (static_cast<int64_t>(nextId_) + static_cast<int64_t>(needed) > kMaxId + 1LL)
        return 0;
    BeginChange();
    auto p = std::make_shared<ShapeData>(std::move(proto));
    p->cache.reset();
    AssignFreshIds(*p);
    p->rotation = ShapeData::NormalizeAngle(p->rotation);
    const int32_t id = p->id;
    shapes_.push_back(p);
    // A clean index is extended in place. A dirty one is rebuilt whole by the next EnsureIndex,
    // which covers this shape too.
    if (!indexDirty_) {
        index_[id] = static_cast<int>(shapes_.size() - 1);
        CollectIds(*p, nestedIds_);
    }
    EndChange();
    // Creation is reported after the change has ended, so the listener sees the shape in place.
    if (listener_)
        listener_->OnShapeCreated(id);
    return id;
}

void DrawingDocument::Delete(const std::vector<int32_t>& ids)
{
    const std::vector<int> picked = SlotsOf(ids);
    if (picked.empty())
        return;
    BeginChange();
    std::unordered_set<int32_t> gone;
    // Marks go by slot, while gone collects the top-level IDs that the selection must lose.
    std::vector<char> drop(shapes_.size(), 0);
    for (int s : picked) {
        drop[static_cast<size_t>(s)] = 1;
        gone.insert(shapes_[static_cast<size_t>(s)]->id);
    }
    std::vector<ShapePtr> kept;
    kept.reserve(shapes_.size() - picked.size());
    for (size_t i = 0; i < shapes_.size(); ++i)
        if (!drop[i])
            kept.push_back(std::move(shapes_[i]));
    shapes_ = std::move(kept);
    MarkIndexDirty();
    DropFromSelection(gone);
    EndChange();
}

// Only shapes and the selection go. The page, the guides and the ID counter stay, so removed IDs
// are not handed out again.
void DrawingDocument::DeleteAll()
{
    if (shapes_.empty() && selection_.empty())
        return;
    BeginChange();
    shapes_.clear();
    MarkIndexDirty();
    const bool hadSelection = !selection_.empty();
    selection_.clear();
    selSet_.clear();
    if (hadSelection)
        SelectionChangedNow();
    EndChange();
}

std::vector<int32_t> DrawingDocument::Duplicate(const std::vector<int32_t>& ids)
{
    // Unknown or nested IDs are skipped, and repeats are dropped while the first-given order is
    // kept, which is the order of the result.
    std::vector<int32_t> sources;
    for (int32_t id : ids)
        if (SlotOf(id) >= 0 && std::find(sources.begin(), sources.end(), id) == sources.end())
            sources.push_back(id);
    std::vector<int32_t> made;
    if (sources.empty())
        return made;
    BeginChange();
    for (int32_t id : sources) {
        ShapePtr copy = Find(id)->DeepCopy();
        size_t needed = 1;
        copy->ForEachDescendant([&](const ShapeData&) { ++needed; });
        // The loop stops at the first source whose subtree no longer fits in the IDs; the copies
        // made before it stay.
        if (static_cast<int64_t>(nextId_) + static_cast<int64_t>(needed) > kMaxId + 1LL)
            break;
        AssignFreshIds(*copy);
        shapes_.push_back(copy);
        if (!indexDirty_) {
            index_[copy->id] = static_cast<int>(shapes_.size() - 1);
            CollectIds(*copy, nestedIds_);
        }
        made.push_back(copy->id);
    }
    EndChange();
    if (listener_)
        for (int32_t id : made)
            listener_->OnShapeCreated(id);
    return made;
}

int32_t DrawingDocument::Group(const std::vector<int32_t>& ids)
{
    const std::vector<int> picked = SlotsOf(ids);
    // A group needs just one new ID; its members keep theirs.
    if (picked.empty() || nextId_ > kMaxId)
        return 0;
    BeginChange();
    auto g = std::make_shared<ShapeData>();
    g->type = ShapeTypes::kGroup;
    g->lineVisible = false;
    bool first = true;
    std::vector<char> taken(shapes_.size(), 0);
    for (int s : picked) {
        const ShapePtr& m = shapes_[static_cast<size_t>(s)];
        // The group's box is the union of the members' visual bounds (Geometry), not of their
        // turned boxes.
        const QRectF b = Geometry(*m).bounds;
        g->base = first ? b : g->base.united(b);
        first = false;
        // Members are moved over as the same pointers, bottom first, because picked is sorted.
        g->children.push_back(m);
        taken[static_cast<size_t>(s)] = 1;
    }
    g->x1 = g->base.left();
    g->y1 = g->base.top();
    g->x2 = g->base.right();
    g->y2 = g->base.bottom();
    g->id = nextId_++;
    std::vector<ShapePtr> kept;
    kept.reserve(shapes_.size() - picked.size() + 1);
    for (size_t i = 0; i < shapes_.size(); ++i)
        if (!taken[i])
            kept.push_back(std::move(shapes_[i]));
    // The group goes on top of the stack, wherever its members lay.
    kept.push_back(g);
    shapes_ = std::move(kept);
    MarkIndexDirty();
    selection_.assign(1, g->id);
    selSet_.clear();
    selSet_.insert(g->id);
    SelectionChangedNow();
    EndChange();
    return g->id;
}

std::vector<int32_t> DrawingDocument::Ungroup(const std::vector<int32_t>& ids)
{
    std::vector<int32_t> freed;
    std::vector<int> picked;
    // Shapes that are not groups are ignored, and picked stays sorted because SlotsOf is.
    for (int s : SlotsOf(ids))
        if (shapes_[static_cast<size_t>(s)]->IsGroup())
            picked.push_back(s);
    if (picked.empty())
        return freed;
    BeginChange();
    std::vector<ShapePtr> next;
    next.reserve(shapes_.size() + 8);
    size_t k = 0;
    for (size_t i = 0; i < shapes_.size(); ++i) {
        // k steps through the sorted picked slots while i walks the stack, so each group's members
        // take its place in the same stacking position.
        if (k < picked.size() && static_cast<size_t>(picked[k]) == i) {
            ++k;
            const ShapeData& g = *shapes_[i];
            const QTransform m = g.ChildrenToPage();
            for (const ShapePtr& c : g.children) {
                // Each member is copied so the group, still shared with undo, keeps its own
                // children. It is mapped by the group's children-to-page map only when that map
                // moves it.
                auto member = std::make_shared<ShapeData>(*c);
                member->cache.reset();
                if (!m.isIdentity())
                    TransformShape(*member, m);
                // The group's look that was set on the group stays with its members.
                if (g.hidden)
                    member->hidden = true;
                freed.push_back(member->id);
                next.push_back(std::move(member));
            }
        } else {
            next.push_back(std::move(shapes_[i]));
        }
    }
    shapes_ = std::move(next);
    MarkIndexDirty();
    // The freed members keep their IDs, now top-level, and become the selection in stacking order.
    selection_ = freed;
    selSet_.clear();
    selSet_.insert(freed.begin(), freed.end());
    SelectionChangedNow();
    EndChange();
    return freed;
}

void DrawingDocument::Order(const std::vector<int32_t>& ids, int code)
{
    const std::vector<int> picked = SlotsOf(ids);
    if (picked.empty() || code < 0 || code > 3)
        return;
    BeginChange();
    std::vector<char> sel(shapes_.size(), 0);
    for (int s : picked)
        sel[static_cast<size_t>(s)] = 1;
    const size_t n = shapes_.size();
    // 0 and 3 split the stack stably into selected and unselected shapes, with the selected ones
    // first (to the bottom) or last (to the top).
    if (code == 0 || code == 3) {
        std::vector<ShapePtr> a, b;
        for (size_t i = 0; i < n; ++i)
            (sel[i] ? a : b).push_back(std::move(shapes_[i]));
        if (code == 0) {
            a.insert(a.end(), std::make_move_iterator(b.begin()), std::make_move_iterator(b.end()));
            shapes_ = std::move(a);
        } else {
            b.insert(b.end(), std::make_move_iterator(a.begin()), std::make_move_iterator(a.end()));
            shapes_ = std::move(b);
        }
    } else if (code == 2) {
        // Going down from n-2 lets a block of selected shapes each rise by one. For selected slots
        // 1 and 2 of 4: i=2 swaps with 3, then i=1 swaps with 2, leaving 2 and 3. A shape already
        // on top stays there.
        for (size_t i = n - 1; i-- > 0;)
            if (sel[i] && !sel[i + 1]) {
                std::swap(shapes_[i], shapes_[i + 1]);
                std::swap(sel[i], sel[i + 1]);
            }
    } else {
        // This mirrors the code-2 case: walking upward lets each selected shape sink one slot
        // below an unselected one.
        for (size_t i = 1; i < n; ++i)
            if (sel[i] && !sel[i - 1]) {
                std::swap(shapes_[i], shapes_[i - 1]);
                std::swap(sel[i], sel[i - 1]);
            }
    }
    MarkIndexDirty();
    EndChange();
}

void DrawingDocument::ConvertToCurves(const std::vector<int32_t>& ids)
{
    // Groups and pictures are never converted. A straight freeform whose outline already equals
    // its own flattening needs nothing.
    auto needs = [](const ShapeData& s) {
        if (s.IsGroup() || s.type == ShapeTypes::kPicture)
            return false;
        if (s.type != ShapeTypes::kFreeform || s.polygonKind != ShapeTypes::kPolygonStraight || !s.outline)
            return true;
        return !(ShapeOutline::Flatten(s) == *s.outline);
    };
    // The whole tree is tested first, so a selection that needs nothing makes no undo step.
    auto anyNeeds = [&](const ShapeData& s) {
        bool any = needs(s);
        s.ForEachDescendant([&](const ShapeData& d) { any = any || needs(d); });
        return any;
    };
    bool begun = false;
    for (int slot : SlotsOf(ids)) {
        if (!anyNeeds(*shapes_[static_cast<size_t>(slot)]))
            continue;
        if (!begun)
            BeginChange();
        begun = true;
        auto convert = [&](ShapeData& s) {
            if (!needs(s))
                return;
            // The flattened outline is in the shape's own box units, so box, rotation and style
            // stay as they were.
            auto flat = std::make_shared<OutlinePoints>(ShapeOutline::Flatten(s));
            s.outline = std::move(flat);
            s.type = ShapeTypes::kFreeform;
            s.polygonKind = ShapeTypes::kPolygonStraight;
            s.text.value.clear();
        };
        ApplyDeep(shapes_[static_cast<size_t>(slot)], convert);
    }
    if (begun)
        EndChange();
}

void DrawingDocument::Move(const std::vector<int32_t>& ids, double dx, double dy)
{
    const std::vector<int> picked = SlotsOf(ids);
    // Non-finite deltas are refused before the change begins.
    if (picked.empty() || !std::isfinite(dx) || !std::isfinite(dy))
        return;
    BeginChange();
    for (int s : picked) {
        ShapeData& d = Mutable(s);
        d.cache.reset();
        d.x1 += dx;
        d.x2 += dx;
        d.y1 += dy;
        d.y2 += dy;
    }
    EndChange();
}

void DrawingDocument::RotateAbout(const std::vector<int32_t>& ids, double degrees, double cx, double cy)
{
    const std::vector<int> picked = SlotsOf(ids);
    if (picked.empty() || !std::isfinite(degrees) || !std::isfinite(cx) || !std::isfinite(cy))
        return;
    BeginChange();
    for (int s : picked) {
        ShapeData& d = Mutable(s);
        d.cache.reset();
        // Each shape turns about its own centre by the angle. Its box is shifted so that the
        // centre lands where turning about (cx, cy) puts it.
        const QPointF c = d.Center();
        const QPointF n = ShapeData::Turn(c, QPointF(cx, cy), degrees);
        const double dx = n.x() - c.x();
        const double dy = n.y() - c.y();
        d.x1 += dx;
        d.x2 += dx;
        d.y1 += dy;
        d.y2 += dy;
        d.rotation = ShapeData::NormalizeAngle(d.rotation + degrees);
    }
    EndChange();
}

void DrawingDocument::Transform(const std::vector<int32_t>& ids, const QTransform& m)
{
    const std::vector<int> picked = SlotsOf(ids);
    if (picked.empty())
        return;
    BeginChange();
    for (int s : picked)
        TransformShape(Mutable(s), m);
    EndChange();
}

void DrawingDocument::TransformShape(ShapeData& s, const QTransform& m)
{
    s.cache.reset();
    const double w = std::abs(s.Width());
    const double h = std::abs(s.Height());
    // k maps the shape's local box to the page after m. Qt maps row vectors, so (m11, m12) is the
    // image of the local x axis and (m21, m22) that of the y axis.
    const QTransform k = s.LocalToPage() * m;
    const double ax = k.m11(), ay = k.m12();   // image of the local x axis
    const double bx = k.m21(), by = k.m22();   // image of the local y axis
    const double la = std::hypot(ax, ay);
    const double lb = std::hypot(bx, by);
    // The axes count as perpendicular within a relative 1e-7. A collapsed axis also passes, since
    // a box can still show it as zero width or height.
    const bool orthogonal = la == 0.0 || lb == 0.0 || std::abs(ax * bx + ay * by) <= 1e-7 * la * lb;
    // Groups and pictures are never baked: they keep the nearest box and rotation, without the
    // shear.
    if (!orthogonal && !s.IsGroup() && s.type != ShapeTypes::kPicture) {
        BakeIntoCurves(s, m);
        return;
    }
    // The signs record an existing mirror (x2 < x1 or y2 < y1), so the angle is read from the axis
    // in its unmirrored direction.
    const double sx0 = s.x2 >= s.x1 ? 1.0 : -1.0;
    const double sy0 = s.y2 >= s.y1 ? 1.0 : -1.0;
    double theta = 0.0;  // radians, the program's turning sense
    if (la > 0.0)
        theta = std::atan2(-ay * sx0, ax * sx0);
    else if (lb > 0.0)
        theta = std::atan2(bx, by);
    const double sinT = std::sin(theta);
    const double cosT = std::cos(theta);
    // Projects the y-axis image onto the turned y direction. With x axis (1,0) and y axis (0,-1),
    // theta is 0 and dy is -1, so the height is kept, sy is -1 and y1, y2 swap order: a vertical
    // mirror.
    const double dy = bx * sinT + by * cosT;        // signed scale of the local y axis
    const double newW = w * la;
    const double newH = h * std::abs(dy);
    const double sx = sx0;
    const double sy = dy == 0.0 ? sy0 : Sign(dy);
    // The centre of the local box is mapped, and the new box is laid out symmetrically about it.
    const QPointF c = k.map(QPointF(w / 2.0, h / 2.0));
    s.x1 = c.x() - sx * newW / 2.0;
    s.x2 = c.x() + sx * newW / 2.0;
    s.y1 = c.y() - sy * newH / 2.0;
    s.y2 = c.y() + sy * newH / 2.0;
    double deg = theta / CanvasUnits::kRadPerDeg;
    // Keep an angle that is a whole number of degrees whole.
    const double whole = std::round(deg);
    // Noise below 1e-9 degrees is dropped, so a 90-degree map gives exactly 90.
    if (std::abs(deg - whole) < 1e-9)
        deg = whole;
    s.rotation = ShapeData::NormalizeAngle(deg);
    s.cache.reset();
}

// ---------------------------------------------------------------- queries

QRectF DrawingDocument::Bounds(int32_t id) const
{
    const ShapeData* s = Find(id);
    return s ? Geometry(*s).bounds : QRectF();
}

QRectF DrawingDocument::BoxOf(const std::vector<int32_t>& ids) const
{
    QRectF r;
    bool first = true;
    for (int32_t id : ids) {
        const ShapeData* s = Find(id);
        if (!s)
            continue;
        // Uses the turned boxes, not the visual bounds. Unknown IDs are skipped, and with none
        // left the result is an empty QRectF.
        const QRectF b = s->TurnedBox();
        r = first ? b : r.united(b);
        first = false;
    }
    return r;
}

int32_t DrawingDocument::ShapeAt(QPointF p, double tolerance) const
{
    if (!std::isfinite(p.x()) || !std::isfinite(p.y()))
        return 0;
    // An exact hit uses the lazily rebuilt grid, which every change clears. A tolerance falls back
    // to a top-down scan that skips hidden shapes.
    if (tolerance == 0.0) {
        if (!grid_.IsBuilt())
            grid_.Build(shapes_);
        const int slot = grid_.FindTopmost(p, [&](int i) {
            const ShapeData& sh = *shapes_[static_cast<size_t>(i)];
            return Geometry(sh).Hits(sh, p, 0.0);
        });
        return slot < 0 ? 0 : shapes_[static_cast<size_t>(slot)]->id;
    }
    for (size_t i = shapes_.size(); i-- > 0;) {
        const ShapeData& s = *shapes_[i];
        if (s.hidden)
            continue;
        if (Geometry(s).Hits(s, p, tolerance))
            return s.id;
    }
    return 0;
}

// ---------------------------------------------------------------- selection

void DrawingDocument::Select(const std::vector<int32_t>& ids)
{
    std::vector<int32_t> next;
    std::unordered_set<int32_t> set;
    // Unknown and repeated IDs are dropped, and first-given order is kept.
    for (int32_t id : ids)
        if (SlotOf(id) >= 0 && set.insert(id).second)
            next.push_back(id);
    // Selection changes never bracket a change, so they make no undo step and no revision. An
    // equal selection is not reported.
    if (next == selection_)
        return;
    selection_ = std::move(next);
    selSet_ = std::move(set);
    SelectionChangedNow();
}

void DrawingDocument::AddToSelection(int32_t id)
{
    if (SlotOf(id) < 0 || selSet_.count(id))
        return;
    selection_.push_back(id);
    selSet_.insert(id);
    SelectionChangedNow();
}

void DrawingDocument::ClearSelection()
{
    if (selection_.empty())
        return;
    selection_.clear();
    selSet_.clear();
    SelectionChangedNow();
}

void DrawingDocument::SelectAll()
{
    std::vector<int32_t> all;
    all.reserve(shapes_.size());
    for (const ShapePtr& s : shapes_)
        all.push_back(s->id);
    if (all == selection_)
        return;
    selection_ = std::move(all);
    selSet_.clear();
    selSet_.insert(selection_.begin(), selection_.end());
    SelectionChangedNow();
}

// ---------------------------------------------------------------- clipboard

std::vector<ShapePtr> DrawingDocument::CopyOf(const std::vector<int32_t>& ids) const
{
    std::vector<ShapePtr> out;
    // SlotsOf gives stacking order. Deep copies keep later edits on the page out of the clipboard.
    for (int s : SlotsOf(ids))
        out.push_back(shapes_[static_cast<size_t>(s)]->DeepCopy());
    return out;
}

std::vector<int32_t> DrawingDocument::Paste(const std::vector<ShapePtr>& shapes)
{
    std::vector<int32_t> made;
    if (shapes.empty())
        return made;
    EnsureIndex();
    std::unordered_set<int32_t> used;
    used.reserve(index_.size() + nestedIds_.size() + shapes.size() * 2);
    for (const auto& e : index_)
        used.insert(e.first);
    used.insert(nestedIds_.begin(), nestedIds_.end());

    // Decide every ID first, so that nothing changes when the IDs run out.
    std::vector<ShapePtr> copies;
    copies.reserve(shapes.size());
    int32_t next = nextId_;
    bool exhausted = false;
    // An ID is kept when it is in range and unused by the page or by earlier pasted shapes. A kept
    // ID at or above next pushes next past it. Example: nextId_ 10, pasting IDs 3 (in use) and 25
    // (free) gives 10 and 25, and the counter becomes 26.
    std::function<void(ShapeData&)> assign = [&](ShapeData& s) {
        if (s.id <= 0 || s.id > kMaxId || used.count(s.id)) {
            if (next > kMaxId) {
                exhausted = true;
                return;
            }
            s.id = next++;
        } else if (s.id >= next) {
            next = s.id + 1;
        }
        used.insert(s.id);
        for (ShapePtr& c : s.children)
            assign(*c);
    };
    for (const ShapePtr& src : shapes) {
        ShapePtr c = src->DeepCopy();
        assign(*c);
        copies.push_back(std::move(c));
    }
    // When the IDs run out, only the copies were changed, so the document is untouched and the
    // result is empty.
    if (exhausted)
        return made;

    BeginChange();
    nextId_ = next;
    for (ShapePtr& c : copies) {
        c->rotation = ShapeData::NormalizeAngle(c->rotation);
        made.push_back(c->id);
        shapes_.push_back(std::move(c));
    }
    MarkIndexDirty();
    selection_ = made;
    selSet_.clear();
    selSet_.insert(made.begin(), made.end());
    SelectionChangedNow();
    EndChange();
    if (listener_)
        for (int32_t id : made)
            listener_->OnShapeCreated(id);
    return made;
}

// ---------------------------------------------------------------- state

DocumentState DrawingDocument::State() const
{
    DocumentState s;
    s.page = page_;
    // Only pointers are copied; the next write to a shape copies it through MutableNode. The view
    // stays empty.
    s.shapes = shapes_;
    s.horizontalGuides = hGuides_;
    s.verticalGuides = vGuides_;
    s.selection = selection_;
    s.nextId = nextId_;
    return s;
}

void DrawingDocument::Restore(const DocumentState& state, bool exactNextId)
{
    BeginChange();
    page_ = state.page;
    shapes_ = state.shapes;
    hGuides_ = state.horizontalGuides;
    vGuides_ = state.verticalGuides;
    nextId_ = exactNextId ? state.nextId : std::max(nextId_, state.nextId);
    // The index is marked stale before SlotOf below, so the selection is checked against the
    // restored shapes and loses IDs that are no longer top-level.
    MarkIndexDirty();
    selection_.clear();
    selSet_.clear();
    for (int32_t id : state.selection)
        if (SlotOf(id) >= 0 && selSet_.insert(id).second)
            selection_.push_back(id);
    SelectionChangedNow();
    EndChange();
}
