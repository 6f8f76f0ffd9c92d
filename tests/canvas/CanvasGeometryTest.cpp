// Geometry that the callers rely on: the hit test, conversion to curves
// (vertex lists, sub-contours closed by their first vertex), the turning
// sense, mirrored boxes, groups and the coordinate modes.
#include <QCoreApplication>
#include <gtest/gtest.h>

#include "canvas/Canvas.h"
#include "canvas/model/ShapeGeometry.h"
#include "Fonts.h"

namespace {

struct Pt {
    int32_t x, y;
    bool operator==(const Pt&) const = default;
};

std::vector<Pt> VerticesOf(Shape s)
{
    std::vector<Pt> out;
    Vertices v = s.Vertices();
    for (int i = 1; i <= v.Count(); ++i)
        out.push_back({v.Item(i).X(), v.Item(i).Y()});
    return out;
}

// Sub-contours as the cutter finds them: a contour opens at a vertex and
// closes at the next later vertex equal to it.
std::vector<std::pair<size_t, size_t>> Contours(const std::vector<Pt>& v)
{
    std::vector<std::pair<size_t, size_t>> out;
    size_t i = 0;
    while (i < v.size()) {
        size_t j = i + 1;
        while (j < v.size() && !(v[j] == v[i]))
            ++j;
        if (j >= v.size())
            break;
        out.emplace_back(i, j);
        i = j + 1;
    }
    return out;
}

// Page point of vertex i, the way the shape geometry of the program reads it.
QPointF PagePoint(Shape s, int i)
{
    const double fx = float(s.Vertices().Item(i).X() / 65536.0f);
    const double fy = float(s.Vertices().Item(i).Y() / 65536.0f);
    QPointF p(fx * s.Width() + s.X1(), fy * s.Height() + s.Y1());
    return ShapeData::Turn(p, QPointF((s.X1() + s.X2()) / 2, (s.Y1() + s.Y2()) / 2), s.Rotation());
}

}  // namespace

TEST(CanvasGeometry, ConvertARectangleAndAgainChangesNothing)
{
    Canvas c;
    Shape r = c.Page().Shapes().AddShape(ShapeTypes::kRectangle, 100, 50, 300, 150);
    r.Select();
    const int32_t id = r.ID();
    r.ConvertToCurves();
    EXPECT_EQ(r.ID(), id);
    EXPECT_EQ(r.Type(), ShapeTypes::kFreeform);
    EXPECT_EQ(r.ShapeKind(), ShapeTypes::kKindCurve);
    EXPECT_TRUE(r.Vertices().Closed());
    const std::vector<Pt> expected{{0, 0}, {65536, 0}, {65536, 65536}, {0, 65536}, {0, 0}};
    EXPECT_EQ(VerticesOf(r), expected);
    EXPECT_EQ(r.X1(), 100.0);
    EXPECT_EQ(r.Y2(), 150.0);
    EXPECT_EQ(c.Page().Selection().ShapeRange().ID(), id) << "keeps its place in the selection";
    QCoreApplication::processEvents();
    int changes = 0;
    QObject::connect(&c, &Canvas::DrawingChanged, [&] { ++changes; });
    c.Page().Selection().ShapeRange().ConvertToCurves();
    QCoreApplication::processEvents();
    EXPECT_EQ(VerticesOf(r), expected);
    EXPECT_EQ(changes, 0);
}

TEST(CanvasGeometry, ConvertTwoLettersGivesClosedSubContours)
{
    LQ_SKIP_WITHOUT_FONT(QStringLiteral("DejaVu Sans"));
    Canvas c;
    Shape t = c.Page().Shapes().AddText(QStringLiteral("Ob"), 0, 0);
    t.Text().Font().SetName(QStringLiteral("DejaVu Sans"));
    t.Text().Font().SetSize(84);
    EXPECT_EQ(t.ShapeKind(), ShapeTypes::kKindText);
    t.ConvertToCurves();
    t.ConvertToCurves();
    const std::vector<Pt> v = VerticesOf(t);
    ASSERT_GT(v.size(), 20u);
    const auto contours = Contours(v);
    // O has an outer and an inner contour, b two as well.
    EXPECT_EQ(contours.size(), 4u);
    size_t covered = 0;
    for (const auto& [st, ed] : contours) {
        EXPECT_GT(ed, st + 2);
        covered += ed - st + 1;
    }
    EXPECT_EQ(covered, v.size()) << "every vertex belongs to a contour closed by its first vertex";
    for (const Pt& p : v) {
        EXPECT_GE(p.x, 0);
        EXPECT_LE(p.x, 65536);
        EXPECT_GE(p.y, 0);
        EXPECT_LE(p.y, 65536);
    }
}

TEST(CanvasGeometry, ShapeAtTextOutlineWithItsHole)
{
    LQ_SKIP_WITHOUT_FONT(QStringLiteral("DejaVu Sans"));
    Canvas c;
    Shapes shapes = c.Page().Shapes();
    Shape below = shapes.AddShape(ShapeTypes::kRectangle, -1000, -1000, 10000, 10000);
    Shape t = shapes.AddText(QStringLiteral("O"), 0, 0);
    t.Text().Font().SetName(QStringLiteral("DejaVu Sans"));
    t.Text().Font().SetSize(100);
    t.SetFilled(true);
    t.SetLineVisible(false);
    below.SetFilled(false);
    below.SetLineVisible(false);
    // Find the ring along the middle row: outside, ink, hole, ink, outside.
    const double y = (t.Y1() + t.Y2()) / 2;
    std::vector<bool> row;
    for (double x = t.X1(); x <= t.X2(); x += (t.X2() - t.X1()) / 200)
        row.push_back(c.Page().ShapeAt(x, y).ID() == t.ID());
    int runs = 0;
    for (size_t i = 0; i < row.size(); ++i)
        if (row[i] && (i == 0 || !row[i - 1]))
            ++runs;
    EXPECT_EQ(runs, 2) << "the two strokes of the O, with the hole between them";
    const double cx = (t.X1() + t.X2()) / 2;
    EXPECT_FALSE(c.Page().ShapeAt(cx, y).IsValid()) << "the hole hits nothing (the rectangle is not filled)";
    below.SetFilled(true);
    EXPECT_EQ(c.Page().ShapeAt(cx, y).ID(), below.ID()) << "through the hole to the shape below";
    EXPECT_EQ(c.Page().ShapeAt(-500, -500).ID(), below.ID());
    EXPECT_FALSE(c.Page().ShapeAt(20000, 0).IsValid());
    // Converted, the same answers.
    t.ConvertToCurves();
    EXPECT_EQ(c.Page().ShapeAt(cx, y).ID(), below.ID());
    size_t first = 0;
    while (first < row.size() && !row[first])
        ++first;
    const double inkX = t.X1() + (first + 2) * (t.X2() - t.X1()) / 200;
    EXPECT_EQ(c.Page().ShapeAt(inkX, y).ID(), t.ID());
    // Hidden shapes are not hit.
    t.SetHidden(true);
    EXPECT_EQ(c.Page().ShapeAt(inkX, y).ID(), below.ID());
}

TEST(CanvasGeometry, TurningSenseMirrorAndVertexPagePoints)
{
    Canvas c;
    Shapes shapes = c.Page().Shapes();
    // A line from (0, 0) to (100, 0) turned by 90 degrees about its centre
    // (50, 0): counter-clockwise on screen, its first end goes down.
    Shape line = shapes.AddLine(0, 0, 100, 0);
    line.SetRotation(90);
    line.ConvertToCurves();
    const QPointF a = PagePoint(line, 1);
    const QPointF b = PagePoint(line, 2);
    EXPECT_NEAR(a.x(), 50, 1e-3);
    EXPECT_NEAR(a.y(), 50, 1e-3);
    EXPECT_NEAR(b.y(), -50, 1e-3);
    // A right triangle drawn from right to left keeps X1 > X2 and is mirrored.
    Shape m = shapes.AddShape(ShapeTypes::kRightTriangle, 200, 0, 100, 100);
    EXPECT_EQ(m.X1(), 200.0);
    EXPECT_EQ(m.Width(), -100.0);
    m.SetFilled(true);
    EXPECT_EQ(c.Page().ShapeAt(190, 90).ID(), m.ID()) << "the right angle sits at (X1, Y2)";
    EXPECT_FALSE(c.Page().ShapeAt(110, 20).IsValid());
    // RotateAbout turns the box centre about the point and adds the angle.
    Shape r = shapes.AddShape(ShapeTypes::kRectangle, 90, -10, 110, 10);
    r.RotateAbout(90, 0, 0);
    EXPECT_NEAR((r.X1() + r.X2()) / 2, 0, 1e-9);
    EXPECT_NEAR((r.Y1() + r.Y2()) / 2, -100, 1e-9);
    EXPECT_EQ(r.Rotation(), 90.0);
    r.SetRotation(360 - 450);
    EXPECT_EQ(r.Rotation(), 270.0);
}

TEST(CanvasGeometry, AFullTurnWrittenAs360IsKeptAndTurnsNothing)
{
    Canvas c;
    Shapes shapes = c.Page().Shapes();
    Shape plain = shapes.AddShape(ShapeTypes::kStar, 0, 0, 100, 60);
    Shape full = shapes.AddShape(ShapeTypes::kStar, 0, 0, 100, 60);
    full.SetRotation(360);
    EXPECT_EQ(full.Rotation(), 360.0);
    EXPECT_EQ(c.Document().Bounds(full.ID()), c.Document().Bounds(plain.ID()));
    EXPECT_EQ(full.Duplicate().Rotation(), 360.0);
    // Kept through the document too.
    QByteArray bytes;
    ASSERT_TRUE(c.SaveDocumentBytes(bytes));
    Canvas d;
    ASSERT_TRUE(d.LoadDocumentBytes(bytes));
    EXPECT_EQ(d.Page().Shapes().ItemByID(full.ID()).Rotation(), 360.0);
    // Any other angle still comes to 0..360.
    full.SetRotation(720);
    EXPECT_EQ(full.Rotation(), 0.0);
    full.SetRotation(-360);
    EXPECT_EQ(full.Rotation(), 0.0);
}

TEST(CanvasGeometry, UngroupPutsMembersWhereTheGroupShowedThem)
{
    Canvas c;
    Shapes shapes = c.Page().Shapes();
    Shape a = shapes.AddShape(ShapeTypes::kRectangle, 0, 0, 100, 50);
    Shape b = shapes.AddShape(ShapeTypes::kEllipse, 100, 50, 200, 100);
    b.SetRotation(30);
    const QRectF bBefore = c.Document().Bounds(b.ID());
    a.Line().SetWidth(60);
    Shape g = ShapeRange(&c, {a.ID(), b.ID()}).Group();
    ASSERT_TRUE(g.IsValid());
    EXPECT_EQ(shapes.Count(), 1);
    // The look of a group is its members'.
    EXPECT_EQ(g.Line().Width(), 60.0);
    g.Fill().SetColor(0x123456);
    g.SetFilled(true);
    EXPECT_EQ(c.Page().Selection().ShapeRange().ID(), g.ID());
    // Turn the group about its centre by 90 and move it.
    g.SetRotation(90);
    g.Move(1000, 0);
    const QRectF groupBounds = c.Document().Bounds(g.ID());
    ShapeRange members = g.Ungroup(true);
    ASSERT_EQ(members.Count(), 2);
    EXPECT_EQ(members.Item(1).ID(), a.ID());
    EXPECT_EQ(members.Item(2).ID(), b.ID());
    EXPECT_EQ(b.Fill().Color(), 0x123456);
    EXPECT_TRUE(b.Filled());
    EXPECT_EQ(a.Rotation(), 90.0);
    EXPECT_EQ(b.Rotation(), 120.0);
    EXPECT_NEAR(std::abs(b.Width()), 100, 1e-9);
    const QRectF together = c.Document().Bounds(a.ID()).united(c.Document().Bounds(b.ID()));
    EXPECT_NEAR(together.left(), groupBounds.left(), 1e-6);
    EXPECT_NEAR(together.bottom(), groupBounds.bottom(), 1e-6);
    EXPECT_NEAR(c.Document().Bounds(b.ID()).width(), bBefore.height(), 1e-6);
    // Scaling a group unevenly and breaking it up keeps the look: an
    // unturned member keeps its kind, a turned one becomes curves.
    Shape g2 = ShapeRange(&c, {a.ID(), b.ID()}).Group();
    g2.SetWidth(g2.Width() * 2);
    const QRectF wide = c.Document().Bounds(g2.ID());
    g2.Ungroup();
    EXPECT_EQ(a.Type(), ShapeTypes::kRectangle);
    EXPECT_EQ(b.Type(), ShapeTypes::kFreeform);
    const QRectF after = c.Document().Bounds(a.ID()).united(c.Document().Bounds(b.ID()));
    EXPECT_NEAR(after.width(), wide.width(), 0.5);
    EXPECT_NEAR(after.height(), wide.height(), 0.5);
}

TEST(CanvasGeometry, CoordinateModesConvertEveryLength)
{
    Canvas c;
    Shapes shapes = c.Page().Shapes();
    Shape s = shapes.AddShape(ShapeTypes::kRectangle, 26.4583333333, 0, 2 * 26.4583333333, 1.7638888889);
    s.Line().SetWidth(26.4583333333);
    c.SetCoordMode(8);
    EXPECT_NEAR(s.X1(), 1.0, 1e-9);
    EXPECT_NEAR(s.Width(), 1.0, 1e-9);
    EXPECT_NEAR(s.Line().Width(), 1.0, 1e-9);
    EXPECT_NEAR(c.Page().Width(), 3000 / 26.4583333333, 1e-6);
    c.SetCoordMode(3);
    EXPECT_NEAR(s.Y2(), 1.0, 1e-9);
    EXPECT_NEAR(s.X1(), 15.0, 1e-9);
    s.Move(15, 0);
    c.SetCoordMode(0);
    EXPECT_NEAR(s.X1(), 2 * 26.4583333333, 1e-6);
    c.SetCoordMode(5);
    EXPECT_EQ(c.CoordMode(), 0) << "unknown modes are ignored";
    // Page size limits.
    EXPECT_FALSE(c.Page().SetWidth(60001));
    EXPECT_FALSE(c.Page().SetHeight(0));
    EXPECT_TRUE(c.Page().SetWidth(60000));
}

TEST(CanvasGeometry, ScrollOriginAndTransforms)
{
    Canvas c;
    c.SetWidth(1000);
    c.SetHeight(500);
    c.Page().SetWidth(2000);
    c.Page().SetHeight(1000);
    c.Windows().Fit(0);
    // The page fills 95 % of the view's limiting side, centred.
    const ViewTransform v = c.View();
    const QPointF tl = v.ToPixel(QPointF(0, 0));
    const QPointF br = v.ToPixel(QPointF(2000, 1000));
    EXPECT_NEAR(br.x() - tl.x(), 950, 1e-6);
    EXPECT_NEAR((tl.x() + br.x()) / 2, 500, 1e-6);
    EXPECT_NEAR((tl.y() + br.y()) / 2, 250, 1e-6);
    // Scroll and origin 1 in pixels at 100 %: page coordinates times the
    // zoom are picture pixels.
    c.SetCoordMode(8);
    c.SetZoom(50);
    c.Windows().SetScrollX(1);
    c.Windows().SetScrollY(1);
    c.Page().SetOriginX(1);
    c.Page().SetOriginY(1);
    const QPointF p = c.View().ToPixel(QPointF(26.4583333333 * 10, 26.4583333333 * 4));
    EXPECT_NEAR(p.x(), 5, 1e-9);
    EXPECT_NEAR(p.y(), 2, 1e-9);
    // TransformA then TransformB: view point (current units at 100 %) to page.
    c.SetCoordMode(0);
    c.Windows().SetScrollX(100);
    c.Page().SetOriginX(0);
    double x = 10, y = 20;
    c.Windows().TransformA(x, y);
    c.Windows().TransformB(x, y);
    EXPECT_NEAR(x, 110, 1e-9);
}
