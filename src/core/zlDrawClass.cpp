/*
 * Drawing helpers around the main canvas. SetEnvironment resets the window, guides, default style
 * and session state for a new drawing. CreateObjects binds the control's page, windows, shapes and
 * selection into MainCanvasObjects, then installs hooks through which the grouping and files
 * classes reach the canvas; FreeObjects clears and drops them in a fixed order. The geometry
 * methods work on a shape's box, rounding half to even and reporting failure when a result does
 * not fit 32 bits. Rotated points go through GetPivotingPoint about the box centre, and the vertex
 * helpers split a 1-based list into closed runs.
 */
#include "core/zlDrawClass.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "canvas/Canvas.h"
#include "canvas/formats/DocumentFile.h"
#include "core/AniCursor.h"
#include "core/AniDataInit.h"
#include "core/AniNameTables.h"
#include "core/ClipPlane.h"
#include "foundation/Folders.h"
#include "core/FreeObjectsHooks.h"
#include "core/MainCanvasObjects.h"
#include "core/MainData.h"
#include "foundation/Numeric.h"
#include "foundation/Prompts.h"
#include "core/SharedHelpers.h"
#include "core/SharedViewState.h"
#include "core/zlFilesClass.h"
#include "core/zlGroupingClass.h"
#include "core/zlToolsClass.h"

namespace {

constexpr double kPi = 3.1415926;

// The guide at pos unless one stands there already.
void AddGuideOnce(const Guides& guides, int32_t pos)
{
    // Guides are indexed from 1 to Count, and a position already present is not added again.
    // Calling SetEnvironment twice therefore leaves one guide at each spot.
    for (int i = 1; i <= guides.Count(); ++i) {
        if (guides.Item(i) == pos)
            return;
    }
    guides.Add(pos);
}

bool IsNumberType(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return true;
    default:
        return false;
    }
}

}  // namespace

// ---- environment and objects

void zlDrawClass::SetEnvironment()
{
    // 1. The window.
    const ::Window& window = CanvasWindow();
    window.SetEditMode(1);
    window.SetViewRefreshSetting(2);
    window.SetRulerA(true);
    window.SetScrollBarA(true);
    window.SetRulerB(true);
    window.SetScrollBarB(true);
    window.SetShowGrid(false);
    window.SetWindowStartSwitch(false);
    // 2.
    CanvasWindows().CenterPage();
    // 3.
    window.Options().SetItem(QStringLiteral("MeasurementUnits"), 1);
    window.Options().SetItem(QStringLiteral("AllowErrorReporting"), true);
    // 4. Guides at 10 % and 90 % of the page, each only once.
    MainCanvas().guides1 = CanvasPage().HorizontalGuides();
    MainCanvas().guides2 = CanvasPage().VerticalGuides();
    const double h = CanvasPage().Height();
    const double w = CanvasPage().Width();
    for (const double f : {0.1, 0.9}) {
        // A page height of 1000 gives guides at 100 and 900. A fraction whose rounding does not
        // fit 32 bits adds no guide.
        if (const auto pos = TryRoundHalfEven(h * f))
            AddGuideOnce(CanvasGuides1(), *pos);
    }
    for (const double f : {0.1, 0.9}) {
        if (const auto pos = TryRoundHalfEven(w * f))
            AddGuideOnce(CanvasGuides2(), *pos);
    }
    // 5.
    if (Canvas* c = CanvasControl()) {
        c->SetStartupSetting(1);
        c->SetCoordMode(0);
        c->SetStartupSetting(10);
    }
    // 6. The default style.
    LineColor = 255;
    textFontSize = 84;
    Fcolor = 16777215;
    XieTi = false;
    CuTi = false;
    hLine = true;
    LineWidth = 60;
    B_lineColor = true;
    // The style fields are set before this call, which copies them into the canvas defaults for
    // new shapes. Filled is not set here and keeps its current value.
    ApplyNewShapeDefaults();
    // 7.
    FrmCapHook(QString());
    // 8.
    isChange = false;
    Files().InitChange();
    // 9.
    HideMnuPop2Hook();
    // 10.
    OutZoom() = 0;
    AniZoom() = 0;
    // 11.
    Grouping().Init();
    // 12.
    MainData().MaxZuCount = 120;
    MainData().MaxHaoCount = 500;
    MainData().VersionTag.bytes = ProjectVersionTag();
    // 13.
    FillSpeedTable();
    int32_t speed = 1;
    SetPlaySpeed(speed);
    // 14.
    ResetFlowListHook();
    // 15. A work folder that cannot be made is left to the first writer.
    Folders::EnsureWorkDir();
    // 16. The cutting outline named an element of the drawing being left;
    // in the next drawing that ID may name an unrelated element.
    Tools().OutLine = 0;
}

void zlDrawClass::SetShapeTypes()
{
    static const struct {
        const char* name;
        int32_t code;
    } kTypes[21] = {
        {"Arc", 19},          {"Diamond", 4},          {"Dimension Bar", 10250},
        {"Ellipse", 3},       {"Freeform", 0},         {"Hexagon", 9},
        {"Isosceles Triangle", 5}, {"Left Arrow", 66}, {"Line", 20},
        {"Link", 10000},      {"Octagon", 10},         {"Parallelogram", 7},
        {"Pentagon", 56},     {"Plain Text", 136},     {"Plus Sign", 11},
        {"Rectangle", 1},     {"Right Triangle", 6},   {"Round Rectangle", 2},
        {"Star", 12},         {"Text Box", 202},       {"Trapezoid", 8},
    };
    DynArray<QString> names;
    DynArray<int32_t> codes;
    // ReDim(0, 20) gives 21 slots, indexed 0..20, one for each row of kTypes.
    names.ReDim(0, 20);
    codes.ReDim(0, 20);
    for (int i = 0; i <= 20; ++i) {
        names(i) = QString::fromLatin1(kTypes[i].name);
        codes(i) = kTypes[i].code;
    }
    ShapeTypeNames = std::move(names);
    ShapeTypeCodes = std::move(codes);
}

void zlDrawClass::CreateObjects(Canvas* POLARDraw1)
{
    MainCanvasObjects& o = MainCanvas();
    o.control = POLARDraw1;
    // Without a control, the page and windows are default-constructed objects.
    o.page = POLARDraw1 ? POLARDraw1->Page() : ::Page();
    o.windows = POLARDraw1 ? POLARDraw1->Windows() : ::Windows();
    o.window = o.windows.Window();
    o.shapes = o.page.Shapes();
    o.selection = o.page.Selection();
    // The hooks are installed after the objects are bound. They look up MainCanvasObjects in the
    // session at each call, not once at install time.
    InstallDrawHooks();
}

void zlDrawClass::FreeObjects()
{
    MainCanvasObjects& o = MainCanvas();
    o.page = {};
    o.windows = {};
    o.window = {};
    o.shapes = {};
    o.selection = {};
    o.guides1 = {};
    o.guides2 = {};
    Session& s = Session::Current();
    s.Drop<zlGroupingClass>();
    s.Drop<zlFilesClass>();
    // This object stays alive until control returns to the event loop.
    s.Drop<zlDrawClass>();
    o.control = nullptr;
    ReleaseAniDesignHook();
    s.Drop<zlToolsClass>();
    MainData().Groups.Erase();
    MainData().ZuHaoIds.Erase();
    MainData().IdTable.Erase();
    GradientTypeNames().Erase();
    ParaChannelNames().Erase();
    AniTypeNames().Erase();
    GroupTypeNames().Erase();
    EmptyEditPlayTempHook();
    ClipPlanes().Erase();
    CurrentAniPos() = 0;
    CurrentAniId() = 0;
    CurrentZu() = 0;
}

void zlDrawClass::ApplyNewShapeDefaults()
{
    Canvas* c = CanvasControl();
    // With no canvas control, the style fields stay as set but nothing is applied.
    if (!c)
        return;
    NewShapeStyle style = c->NewShapeDefaults();
    style.line.color = LineColor;
    style.line.width = LineWidth;
    style.fill.color = Fcolor;
    style.filled = Filled;
    style.lineVisible = hLine;
    c->SetNewShapeDefaults(style);
}

// ---- modes, dialogs and checks

void zlDrawClass::SetEditMode(int32_t EditType, int32_t TypeOfShape, int32_t TypeOfPolygon)
{
    // Any mode change first ends the copy tool.
    if (Tools().IsCopyMode)
        Tools().IsStartCopyTools(false);
    const ::Window& window = CanvasWindow();
    // While the edit mode is -1, no mode or shape type is changed; only the copy tool has been
    // ended by then.
    if (window.EditMode() == -1)
        return;
    window.SetEditMode(EditType);
    if (TypeOfShape != -1) {
        window.SetDrawShapeType(TypeOfShape);
        // Connectors show only when the window's shape type, read back after setting it, is 10000
        // (the code kTypes gives for Link).
        window.Options().SetItem(QStringLiteral("ShowConnectors"), window.DrawShapeType() == 10000);
    }
    if (TypeOfPolygon != -1)
        window.SetPolygonKind(TypeOfPolygon);
}

int32_t zlDrawClass::SetColor(int32_t crInitColor)
{
    const std::optional<uint32_t> chosen = Prompts::Current().Color(static_cast<uint32_t>(crInitColor));
    // A cancelled colour dialog returns the starting colour. The value passes through uint32 both
    // ways, so its bit pattern is kept.
    return chosen ? static_cast<int32_t>(*chosen) : crInitColor;
}

bool zlDrawClass::NumberGreaterThanZero(const QVariant& varValue)
{
    bool numeric = false;
    double value = 0.0;
    if (varValue.typeId() == QMetaType::Bool) {
        numeric = true;
        // A true bool counts as -1 and false as 0, so neither passes the > 0 test.
        value = varValue.toBool() ? -1.0 : 0.0;
    } else if (IsNumberType(varValue)) {
        numeric = true;
        value = varValue.toDouble();
    } else if (varValue.typeId() == QMetaType::QString) {
        // Strings are trimmed and then parsed as a double. " 2.5 " passes; an empty string or
        // "abc" fails.
        value = varValue.toString().trimmed().toDouble(&numeric);
    }
    // NaN and infinities are rejected along with zero and negatives. Every rejected value shows
    // the same message.
    if (numeric && std::isfinite(value) && value > 0.0)
        return true;
    MsgBox(QStringLiteral("必须输入有效的数字!"), Prompts::Ok, Prompts::Icon::Critical);
    return false;
}

bool zlDrawClass::SelectionExists()
{
    if (CanvasSelection().ShapeRange().Count() >= 1)
        return true;
    MsgBox(QStringLiteral("请选择元件!"), Prompts::Ok, Prompts::Icon::Warning);
    return false;
}

bool zlDrawClass::UnitsWindowToPage(Canvas* Polar, double& X, double& Y)
{
    if (!Polar)
        return false;
    const int32_t mode = Polar->CoordMode();
    // Coordinate mode 3 holds only for these calls, and the caller's mode is restored afterwards.
    Polar->SetCoordMode(3);
    // The point is divided by the zoom percent, so at zoom 200 a value of 50 becomes 25. Both
    // window transforms are then applied in order.
    X = X * (100.0 / Polar->Zoom());
    Y = Y * (100.0 / Polar->Zoom());
    const ::Windows windows = Polar->Windows();
    windows.TransformA(X, Y);
    windows.TransformB(X, Y);
    Polar->SetCoordMode(mode);
    return true;
}

bool zlDrawClass::DrawFocus(Canvas* Polar, int32_t& left, int32_t& Top, int32_t& right, int32_t& bottom)
{
    if (!Polar)
        return false;
    FocusRectState& st = focus_;
    // The remembered rectangle resets whenever the start corner changes, so a new drag first hands
    // the hook an empty 0,0,0,0 rectangle to erase.
    if (!st.start || st.start->first != left || st.start->second != Top) {
        st.start = std::make_pair(left, Top);
        st.left = st.top = st.right = st.bottom = 0;
    }
    st.haveWindow = true;
    const double zoom = Polar->Zoom();
    double l = left, t = Top, r = right, b = bottom;
    if (Canvas* main = CanvasControl()) {
        main->Windows().TransformA(l, t);
        main->Windows().TransformA(r, b);
    }
    // factor is kept in float, and each v * factor + 18 is rounded half to even. If any corner
    // falls outside 32 bits, the method returns false before left, Top, right and bottom are
    // changed.
    const float factor = static_cast<float>((1000.0 / 5.669) / zoom);
    const auto px = [factor](double v) { return TryRoundHalfEven(v * factor + 18.0); };
    const auto pl = px(l), pt = px(t), pr = px(r), pb = px(b);
    if (!pl || !pt || !pr || !pb)
        return false;
    left = *pl;
    Top = *pt;
    right = *pr;
    bottom = *pb;
    // The previous rectangle goes to the hook for erasing together with the new one, and is then
    // replaced by it.
    const QRect erase(QPoint(st.left, st.top), QPoint(st.right, st.bottom));
    const QRect draw(QPoint(left, Top), QPoint(right, bottom));
    st.left = left;
    st.top = Top;
    st.right = right;
    st.bottom = bottom;
    FocusRectHook(erase, draw);
    return true;
}

// ---- geometry

int32_t zlDrawClass::GetSnpSide(const Shape& snp, int32_t SideType, bool* ok) const
{
    if (ok)
        *ok = false;
    const std::optional<ShapeBox> box = ShapeBox::Of(snp);
    if (!box)
        return 0;
    // The box ends may come in either order; left and top are the smaller ones.
    const double left = box->X1 < box->X2 ? box->X1 : box->X2;
    const double top = box->Y1 < box->Y2 ? box->Y1 : box->Y2;
    double v = 0.0;
    switch (SideType) {
    case 1: v = left; break;
    case 2: v = box->X1 < box->X2 ? box->X2 : box->X1; break;
    case 3: v = top; break;
    case 4: v = box->Y1 < box->Y2 ? box->Y2 : box->Y1; break;
    // The middle is left plus half the absolute size. A box from x 10 to 30 (width 20) gives 20.
    case 5: v = std::abs(box->Width / 2.0) + left; break;
    case 6: v = std::abs(box->Height / 2.0) + top; break;
    // A SideType outside 1..6 returns 0 with ok set to true.
    default:
        if (ok)
            *ok = true;
        return 0;
    }
    // A value beyond 32 bits returns 0 with ok false.
    const std::optional<int32_t> r = TryRoundHalfEven(v);
    if (!r)
        return 0;
    if (ok)
        *ok = true;
    return *r;
}

bool zlDrawClass::SetSnpSide(const Shape& snp, int32_t SideType, int32_t value)
{
    if (SideType < 1 || SideType > 6)
        return false;
    bool ok = false;
    const int32_t side = GetSnpSide(snp, SideType, &ok);
    if (!ok)
        return false;
    // The move is the difference from the current side: a left side at 10 set to 25 moves by 15 in
    // x. Side types 1, 2 and 5 move in x; 3, 4 and 6 move in y.
    const double d = static_cast<double>(value) - side;
    if (SideType == 1 || SideType == 2 || SideType == 5)
        snp.Move(d, 0.0);
    else
        snp.Move(0.0, d);
    return true;
}

int32_t zlDrawClass::InsertLine(Canvas* Polar, int32_t left, int32_t Top, int32_t right, int32_t bottom,
                                const QString& Name, int32_t Color, int32_t DashStyle, int32_t Width)
{
    // Every failure returns -1; success returns the new line's ID.
    if (!Polar)
        return -1;
    const ::Shapes shapes = Polar->Page().Shapes();
    const Shape line = shapes.AddLine(left, Top, right, bottom);
    if (!line.IsValid())
        return -1;
    const int32_t id = line.ID();
    // Each step finds the line afresh: a handler of the creation may have
    // changed the page.
    Shape s = shapes.ItemByID(id);
    if (!s.IsValid())
        return -1;
    s.Line().SetColor(Color);
    s = shapes.ItemByID(id);
    if (!s.IsValid())
        return -1;
    s.SetName(Name);
    s = shapes.ItemByID(id);
    if (!s.IsValid())
        return -1;
    s.Line().SetWidth(Width);
    s = shapes.ItemByID(id);
    if (!s.IsValid())
        return -1;
    s.Line().SetDashStyle(DashStyle);
    return id;
}

int32_t zlDrawClass::GetSnpCenterForOneSelect(const Shape& Shape, int32_t& X, int32_t& Y) const
{
    const std::optional<ShapeBox> box = ShapeBox::Of(Shape);
    return box ? GetSnpCenterForOneSelect(*box, X, Y) : 0;
}

int32_t zlDrawClass::GetSnpCenterForOneSelect(const ShapeBox& box, int32_t& X, int32_t& Y)
{
    // The centre is the smaller end plus half the span, so end order does not matter: ends 30 and
    // 10 give 20.
    const std::optional<int32_t> x =
        TryRoundHalfEven(std::min(box.X1, box.X2) + std::abs(box.X2 - box.X1) / 2.0);
    const std::optional<int32_t> y =
        TryRoundHalfEven(std::min(box.Y1, box.Y2) + std::abs(box.Y2 - box.Y1) / 2.0);
    if (!x || !y)
        return 0;
    X = *x;
    Y = *y;
    return 1;
}

int32_t zlDrawClass::GetSnpCenter(Canvas* Polar, const ShapeRange& Shape, int32_t& X, int32_t& Y)
{
    // With no canvas or an empty range, the result is 0 and X and Y are left untouched.
    if (!Polar || Shape.Count() < 1)
        return 0;
    const int32_t mode = Polar->CoordMode();
    // The range's box is read in mode 3, and the caller's mode is restored before the centre is
    // computed.
    Polar->SetCoordMode(3);
    ShapeBox box;
    box.X1 = Shape.X1();
    box.Y1 = Shape.Y1();
    box.X2 = Shape.X2();
    box.Y2 = Shape.Y2();
    Polar->SetCoordMode(mode);
    return GetSnpCenterForOneSelect(box, X, Y);
}

void zlDrawClass::LimitMouseForShift(int32_t oX, int32_t oY, int32_t& X, int32_t& Y)
{
    const int64_t dx = static_cast<int64_t>(X) - oX;
    const int64_t dy = static_cast<int64_t>(Y) - oY;
    // A move along one axis, or no move at all, is left as it is.
    if (dx == 0 || dy == 0)
        return;
    const double adx = std::abs(static_cast<double>(dx));
    const double ady = std::abs(static_cast<double>(dy));
    // A ratio over 2 snaps to that axis: dx 10, dy 3 sets Y to oY. Otherwise X goes to the
    // 45-degree diagonal at abs(dy): dx 5, dy -4 gives X = oX + 4, and Y stays.
    if (adx / ady > 2.0) {
        Y = oY;
    } else if (ady / adx > 2.0) {
        X = oX;
    } else {
        const int64_t x = dx > 0 ? oX + std::abs(dy) : oX - std::abs(dy);
        // An X outside 32 bits leaves X unchanged.
        if (x >= INT32_MIN && x <= INT32_MAX)
            X = static_cast<int32_t>(x);
    }
}

bool zlDrawClass::GetStratPoint(const Shape& Shape, int32_t& X, int32_t& Y, int32_t sType) const
{
    const std::optional<ShapeBox> box = ShapeBox::Of(Shape);
    return box && GetStratPoint(*box, X, Y, sType);
}

bool zlDrawClass::GetStratPoint(const ShapeBox& box, int32_t& X, int32_t& Y, int32_t sType)
{
    // Every coordinate, the rotation and the centre must fit 32 bits; otherwise the result is
    // false and X and Y are untouched.
    const auto x1 = TryRoundHalfEven(box.X1), x2 = TryRoundHalfEven(box.X2);
    const auto y1 = TryRoundHalfEven(box.Y1), y2 = TryRoundHalfEven(box.Y2);
    const auto rotation = TryRoundHalfEven(box.Rotation);
    int32_t cx = 0, cy = 0;
    if (!x1 || !x2 || !y1 || !y2 || !rotation || !GetSnpCenterForOneSelect(box, cx, cy))
        return false;
    int32_t x = X, y = Y;
    // sType 1 to 9 picks a point on a 3 x 3 grid: columns x1, centre, x2 and rows y1, centre, y2.
    // Any other sType keeps the incoming X and Y and only rotates them.
    switch (sType) {
    case 1: x = *x1; y = *y1; break;
    case 2: x = *x1; y = cy; break;
    case 3: x = *x1; y = *y2; break;
    case 4: x = cx; y = *y1; break;
    case 5: x = cx; y = cy; break;
    case 6: x = cx; y = *y2; break;
    case 7: x = *x2; y = *y1; break;
    case 8: x = *x2; y = cy; break;
    case 9: x = *x2; y = *y2; break;
    default: break;
    }
    // The result is ignored. A point at the centre, or a rotation that fails to fit, is returned
    // unrotated.
    GetPivotingPoint(x, y, cx, cy, *rotation);
    X = x;
    Y = y;
    return true;
}

bool zlDrawClass::GetPivotingPoint(int32_t& x1, int32_t& y1, int32_t cX, int32_t cY, int32_t Angle)
{
    if (x1 == cX && y1 == cY)
        return false;
    // Degrees are turned into radians with kPi, 3.1415926.
    const double a = Angle * kPi / 180.0;
    const double dx = static_cast<double>(x1) - cX;
    const double dy = static_cast<double>(y1) - cY;
    // This rotates the offset by Angle. An offset of (10, 0) at 90 degrees gives (0, -10), so the
    // point moves to (cX, cY - 10).
    const std::optional<int32_t> rx = TryRoundHalfEven(dx * std::cos(a) + dy * std::sin(a));
    const std::optional<int32_t> ry = TryRoundHalfEven(-dx * std::sin(a) + dy * std::cos(a));
    if (!rx || !ry)
        return false;
    const int64_t x = static_cast<int64_t>(cX) + *rx;
    const int64_t y = static_cast<int64_t>(cY) + *ry;
    if (x < INT32_MIN || x > INT32_MAX || y < INT32_MIN || y > INT32_MAX)
        return false;
    x1 = static_cast<int32_t>(x);
    y1 = static_cast<int32_t>(y);
    return true;
}

bool zlDrawClass::ChangeShapeSizeForCenter(const Shape& Shape, int32_t& Width, int32_t& Height)
{
    return ChangeShapeSizeForCenter(Shape, ShapeBox::Of(Shape), Width, Height);
}

bool zlDrawClass::ChangeShapeSizeForCenter(const Shape& Shape, const std::optional<ShapeBox>& box, int32_t& Width,
                                           int32_t& Height)
{
    // Negative sizes count as 0.
    if (Width < 0)
        Width = 0;
    if (Height < 0)
        Height = 0;
    int32_t cx = 0, cy = 0;
    if (!box || !GetSnpCenterForOneSelect(*box, cx, cy))
        return false;
    // The halves may be fractional: centre 20 with width 5 gives ends 17.5 and 22.5.
    const double hw = Width / 2.0;
    const double hh = Height / 2.0;
    // Each axis keeps its end order. A box whose X1 is not below X2 gets X2 = cx - hw and X1 = cx
    // + hw.
    if (box->X1 < box->X2) {
        Shape.SetX1(cx - hw);
        Shape.SetX2(cx + hw);
    } else {
        Shape.SetX2(cx - hw);
        Shape.SetX1(cx + hw);
    }
    if (box->Y1 < box->Y2) {
        Shape.SetY1(cy - hh);
        Shape.SetY2(cy + hh);
    } else {
        Shape.SetY1(cy + hh);
        Shape.SetY2(cy - hh);
    }
    return true;
}

bool zlDrawClass::GetShapePointXY(const Shape& Shape, int32_t vItem, int32_t& X, int32_t& Y) const
{
    const std::optional<ShapeBox> box = ShapeBox::Of(Shape);
    if (!box)
        return false;
    const ::Vertices vertices = Shape.Vertices();
    // Vertices are indexed from 1.
    if (vItem < 1 || vItem > vertices.Count())
        return false;
    const Vertex v = vertices.Item(vItem);
    return GetShapePointXY(*box, v.X(), v.Y(), X, Y);
}

bool zlDrawClass::GetShapePointXY(const ShapeBox& box, int32_t vx, int32_t vy, int32_t& X, int32_t& Y)
{
    // The fraction of the box is held in single precision before it is
    // scaled, as the outline tools were made on.
    const float fx = static_cast<float>(vx / 65536.0);
    const float fy = static_cast<float>(vy / 65536.0);
    // vx and vy are fractions of the box in 1/65536 units. vx 32768 is half the width, so a box
    // with X1 100 and Width 40 gives x 120 before rotation.
    const std::optional<int32_t> x = TryRoundHalfEven(static_cast<double>(fx) * box.Width + box.X1);
    const std::optional<int32_t> y = TryRoundHalfEven(static_cast<double>(fy) * box.Height + box.Y1);
    const std::optional<int32_t> rotation = TryRoundHalfEven(box.Rotation);
    int32_t cx = 0, cy = 0;
    if (!x || !y || !rotation || !GetSnpCenterForOneSelect(box, cx, cy))
        return false;
    int32_t px = *x, py = *y;
    // The result is ignored, so a point at the centre is returned unrotated.
    GetPivotingPoint(px, py, cx, cy, *rotation);
    X = px;
    Y = py;
    return true;
}

namespace {

// Upper bound n of a vertex list indexed from 1 (element 0 unused); 0 for a
// list that is not usable from index 1.
int32_t UpperOf(const DynArray<zlVerticesClass>& v)
{
    // An array that is not dimensioned, has more than one dimension, or starts above index 1 gives
    // 0.
    if (!v.IsDimensioned() || v.Dims() != 1 || v.LBound() > 1)
        return 0;
    return v.UBound();
}

}  // namespace

int32_t zlDrawClass::GetSnpInsideCount(const DynArray<zlVerticesClass>& Vertices)
{
    const int32_t n = UpperOf(Vertices);
    if (n < 2)
        return 0;
    bool open = false;
    int32_t start = 1;
    int32_t reference = 2;
    int32_t count = 0;
    // A run opens at the first vertex that differs from the reference and closes when its start
    // vertex appears again. The reference is vertex 2 at first, then the vertex that closed the
    // last run. A B C A D E D gives 2 runs; a list with no closed run counts as 1.
    for (int32_t j = 1; j <= n; ++j) {
        if (!open && !(Vertices(j) == Vertices(reference))) {
            open = true;
            start = j;
        }
        if (open && j != start && Vertices(j) == Vertices(start)) {
            open = false;
            ++count;
            reference = j;
        }
    }
    return count == 0 ? 1 : count;
}

int32_t zlDrawClass::GetSnpInsideVertices(const DynArray<zlVerticesClass>& Vertices, int32_t Item,
                                          int32_t& St, int32_t& Ed)
{
    const int32_t n = UpperOf(Vertices);
    if (n < 2)
        return 0;
    St = 1;
    Ed = 1;
    bool open = false;
    int32_t count = 0;
    // This walks runs as GetSnpInsideCount does, but vertex 1 always opens the first run. For Item
    // 2 on A B C A D E D, it stops with St 5 and Ed 7.
    for (int32_t j = 1; j <= n; ++j) {
        if (!open && (j == 1 || !(Vertices(j) == Vertices(Ed)))) {
            open = true;
            St = j;
        }
        if (open && j != St && Vertices(j) == Vertices(St)) {
            open = false;
            Ed = j;
            ++count;
        }
        if (count == Item)
            break;
    }
    // The result is 1 only when Ed lies after St, that is, when the run found has closed.
    return Ed - St > 0 ? 1 : 0;
}

// ---- hooks

void InstallDrawHooks()
{
    // MainCanvasObjects is looked up in the current session at each call. The hooks therefore see
    // the control bound at that moment, and null after FreeObjects clears it or when none exists.
    const auto mainCanvas = []() -> Canvas* {
        MainCanvasObjects* o = Session::Current().Find<MainCanvasObjects>();
        return o ? o->control.data() : nullptr;
    };
    zlGroupingClass::MainCanvasHook.Set(mainCanvas);
    zlFilesClass::SaveDocumentHook.Set([mainCanvas]() -> std::optional<QByteArray> {
        Canvas* c = mainCanvas();
        QByteArray bytes;
        if (!c || !c->SaveDocumentBytes(bytes))
            return std::nullopt;
        // The copy tool's guide lines are no part of the drawing.
        const std::vector<ShapePtr>& shapes = c->Document().Shapes();
        // With no copy guide on the canvas, the saved bytes go out unchanged. Only otherwise is
        // the document decoded and re-encoded.
        if (std::none_of(shapes.begin(), shapes.end(),
                         [](const ShapePtr& p) { return zlToolsClass::IsCopyGuide(p->name); }))
            return bytes;
        DocumentState st;
        // A document that cannot be decoded makes the save fail instead of writing it with the
        // guides.
        if (!DocumentFile::Decode(bytes, st))
            return std::nullopt;
        std::unordered_set<int32_t> guides;
        // Guide shapes are removed, and their IDs are kept so they can also be taken out of the
        // saved selection.
        std::erase_if(st.shapes, [&guides](const ShapePtr& p) {
            if (!zlToolsClass::IsCopyGuide(p->name))
                return false;
            guides.insert(p->id);
            return true;
        });
        std::erase_if(st.selection, [&guides](int32_t id) { return guides.count(id) != 0; });
        return DocumentFile::Encode(st);
    });
    zlFilesClass::LoadDocumentHook.Set([mainCanvas](const QByteArray& bytes) {
        Canvas* c = mainCanvas();
        // Loading fails when no canvas is bound.
        return c && c->LoadDocumentBytes(bytes);
    });
    zlFilesClass::DeleteAllShapesHook.Set([mainCanvas] {
        if (Canvas* c = mainCanvas())
            c->Page().Shapes().DeleteAll();
    });
    // The flag's address is looked up at each call, and is null when the session holds no
    // zlDrawClass.
    zlFilesClass::DrawChangeFlag.Set([]() -> bool* {
        zlDrawClass* d = Session::Current().Find<zlDrawClass>();
        return d ? &d->isChange : nullptr;
    });
}
