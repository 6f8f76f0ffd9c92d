/*
 * Applies shape operations to a list of IDs held as given, including IDs that may since have been
 * deleted. Most reads delegate to the first shape through Item(1); box reads of several shapes use
 * the document's union box BoxOf. Writes either build a Shape per ID and repeat the single-shape
 * setter, or pass the whole list to one document operation. Only SetBoxEdge filters the list
 * through Live first.
 */
#include "canvas/Canvas.h"

#include <cmath>

#include "canvas/model/CanvasUnits.h"

ShapeRange::ShapeRange(Canvas* canvas, std::vector<int32_t> ids) : c_(canvas), ids_(std::move(ids)) {}

// Counts the stored IDs, deleted ones included; 0 once the canvas is gone.
int ShapeRange::Count() const { return c_ ? static_cast<int>(ids_.size()) : 0; }

Shape ShapeRange::Item(int i) const
{
    // Indices start at 1: 0, negatives and anything past Count give an invalid Shape.
    if (!c_ || i < 1 || i > static_cast<int>(ids_.size()))
        return {};
    return Shape(c_.data(), ids_[static_cast<size_t>(i - 1)]);
}

Shape ShapeRange::First() const { return Item(1); }

std::vector<int32_t> ShapeRange::Live() const
{
    std::vector<int32_t> live;
    if (!c_)
        return live;
    live.reserve(ids_.size());
    for (int32_t id : ids_)
        if (c_->Document().SlotOf(id) >= 0)
            live.push_back(id);
    return live;
}

int32_t ShapeRange::ShapeKind() const { return First().ShapeKind(); }
int32_t ShapeRange::ID() const { return First().ID(); }
QString ShapeRange::Name() const { return First().Name(); }
void ShapeRange::SetName(const QString& name) const
{
    for (int32_t id : ids_)
        Shape(c_.data(), id).SetName(name);
}

double ShapeRange::X1() const
{
    // A range of one returns the shape's own signed corner, as Shape::X1 does, rather than a union
    // box edge.
    if (ids_.size() == 1)
        return First().X1();
    return c_ ? c_->ToUnits(c_->Document().BoxOf(ids_).left()) : 0.0;
}
double ShapeRange::Y1() const
{
    if (ids_.size() == 1)
        return First().Y1();
    return c_ ? c_->ToUnits(c_->Document().BoxOf(ids_).top()) : 0.0;
}
double ShapeRange::X2() const
{
    if (ids_.size() == 1)
        return First().X2();
    return c_ ? c_->ToUnits(c_->Document().BoxOf(ids_).right()) : 0.0;
}
double ShapeRange::Y2() const
{
    if (ids_.size() == 1)
        return First().Y2();
    return c_ ? c_->ToUnits(c_->Document().BoxOf(ids_).bottom()) : 0.0;
}
double ShapeRange::Width() const
{
    if (ids_.size() == 1)
        return First().Width();
    return c_ ? c_->ToUnits(c_->Document().BoxOf(ids_).width()) : 0.0;
}
double ShapeRange::Height() const
{
    if (ids_.size() == 1)
        return First().Height();
    return c_ ? c_->ToUnits(c_->Document().BoxOf(ids_).height()) : 0.0;
}

void ShapeRange::SetBoxEdge(int which, double v) const
{
    if (!c_)
        return;
    // A single shape goes through Shape's setters, which keep its mirroring and run its own
    // coordinate check.
    if (ids_.size() == 1) {
        const Shape s = First();
        switch (which) {
        case 0: s.SetX1(v); break;
        case 1: s.SetY1(v); break;
        case 2: s.SetX2(v); break;
        case 3: s.SetY2(v); break;
        case 4: s.SetWidth(v); break;
        case 5: s.SetHeight(v); break;
        default: break;
        }
        return;
    }
    const std::vector<int32_t> live = Live();
    if (live.empty())
        return;
    const double mm = c_->FromUnits(v);
    // Non-finite or out-of-range targets leave every shape untouched.
    if (!std::isfinite(mm) || std::abs(mm) > CanvasUnits::kMaxCoordinate)
        return;
    const QRectF u = c_->Document().BoxOf(live);
    double l = u.left(), t = u.top(), r = u.right(), b = u.bottom();
    switch (which) {
    case 0: l = mm; break;
    case 1: t = mm; break;
    case 2: r = mm; break;
    case 3: b = mm; break;
    case 4: r = u.left() + mm; break;
    case 5: b = u.top() + mm; break;
    default: return;
    }
    // The map of the old union box onto the new one, axis by axis; a box of
    // no width (height) only moves along that axis.
    const double sx = u.width() > 0.0 ? (r - l) / u.width() : 1.0;
    const double sy = u.height() > 0.0 ? (b - t) / u.height() : 1.0;
    // Worked case: union left 10, right 30; SetX1(0) gives l = 0, sx = 30 / 20 = 1.5 and tx = 0 -
    // 10 * 1.5 = -15, so 10 maps to 0 and 30 stays at 30. Edges that cross give a negative ratio.
    const double tx = u.width() > 0.0 ? l - u.left() * sx : (which == 2 || which == 4 ? r - u.right() : l - u.left());
    // For a zero-height box, Y2 and Height shift the shapes by b - bottom, every other edge by t -
    // top.
    const double ty = u.height() > 0.0 ? t - u.top() * sy : (which == 3 || which == 5 ? b - u.bottom() : t - u.top());
    // One transform over the live shapes scales and moves them together, keeping their places
    // within the union box.
    c_->Document().Transform(live, QTransform(sx, 0.0, 0.0, sy, tx, ty));
}

void ShapeRange::SetX1(double v) const { SetBoxEdge(0, v); }
void ShapeRange::SetY1(double v) const { SetBoxEdge(1, v); }
void ShapeRange::SetX2(double v) const { SetBoxEdge(2, v); }
void ShapeRange::SetY2(double v) const { SetBoxEdge(3, v); }
void ShapeRange::SetWidth(double v) const { SetBoxEdge(4, v); }
void ShapeRange::SetHeight(double v) const { SetBoxEdge(5, v); }

double ShapeRange::Rotation() const { return First().Rotation(); }
// Each shape turns about its own centre; RotateAbout turns the whole set about one point.
void ShapeRange::SetRotation(double degrees) const
{
    for (int32_t id : ids_)
        Shape(c_.data(), id).SetRotation(degrees);
}

void ShapeRange::Move(double dx, double dy) const
{
    // The full list goes to the document, stale IDs included.
    if (c_)
        c_->Document().Move(ids_, c_->FromUnits(dx), c_->FromUnits(dy));
}

void ShapeRange::RotateAbout(double degrees, double cx, double cy) const
{
    if (c_)
        c_->Document().RotateAbout(ids_, degrees, c_->FromUnits(cx), c_->FromUnits(cy));
}

bool ShapeRange::Filled() const { return First().Filled(); }
void ShapeRange::SetFilled(bool on) const
{
    for (int32_t id : ids_)
        Shape(c_.data(), id).SetFilled(on);
}
bool ShapeRange::LineVisible() const { return First().LineVisible(); }
void ShapeRange::SetLineVisible(bool on) const
{
    for (int32_t id : ids_)
        Shape(c_.data(), id).SetLineVisible(on);
}
bool ShapeRange::Hidden() const { return First().Hidden(); }
void ShapeRange::SetHidden(bool on) const
{
    for (int32_t id : ids_)
        Shape(c_.data(), id).SetHidden(on);
}
bool ShapeRange::LensOn() const { return First().LensOn(); }
void ShapeRange::SetLensOn(bool on) const
{
    for (int32_t id : ids_)
        Shape(c_.data(), id).SetLensOn(on);
}

LineFormat ShapeRange::Line() const { return LineFormat(c_.data(), ids_); }
FillFormat ShapeRange::Fill() const { return FillFormat(c_.data(), ids_); }
LensEffect ShapeRange::Lens() const { return LensEffect(c_.data(), ids_); }
TextFrame ShapeRange::Text() const { return TextFrame(c_.data(), ids_); }
::Protection ShapeRange::Protection() const { return ::Protection(c_.data(), ids_); }
::Vertices ShapeRange::Vertices() const { return First().Vertices(); }

void ShapeRange::Select() const
{
    if (c_)
        c_->Document().Select(ids_);
}

void ShapeRange::AddToSelection() const
{
    // Appends in range order, one ID at a time.
    if (c_)
        for (int32_t id : ids_)
            c_->Document().AddToSelection(id);
}

void ShapeRange::Delete() const
{
    if (c_)
        c_->Document().Delete(ids_);
}

ShapeRange ShapeRange::Duplicate() const
{
    if (!c_)
        return {};
    // The new range holds the IDs the document reports for the copies.
    return ShapeRange(c_.data(), c_->Document().Duplicate(ids_));
}

void ShapeRange::ConvertToCurves() const
{
    if (c_)
        c_->Document().ConvertToCurves(ids_);
}

void ShapeRange::Order(int code) const
{
    if (c_)
        c_->Document().Order(ids_, code);
}

Shape ShapeRange::Group() const
{
    if (!c_)
        return {};
    const int32_t id = c_->Document().Group(ids_);
    // An ID of 0 from the document means no group was made.
    return id ? Shape(c_.data(), id) : Shape();
}

ShapeRange ShapeRange::Ungroup(bool) const
{
    if (!c_)
        return {};
    return ShapeRange(c_.data(), c_->Document().Ungroup(ids_));
}
