// Painting: PaintToDC paints the visible shapes over the back colour at the
// view's zoom and scroll; one shape painted alone into a clipped image gives
// exactly the pixels of the page painted with only that shape visible.
#include <QCoreApplication>
#include <gtest/gtest.h>

#include "canvas/Canvas.h"
#include "canvas/model/ShapeGeometry.h"

namespace {

QImage PagePixels(Canvas& c, QSize size, bool aa)
{
    QImage img(size, QImage::Format_RGB32);
    c.PaintToDC(img, aa);
    return img;
}

void ShowOnly(Canvas& c, int32_t id)
{
    Shapes s = c.Page().Shapes();
    for (int i = 1; i <= s.Count(); ++i)
        s.Item(i).SetHidden(s.Item(i).ID() != id);
}

int CountNot(const QImage& img, QRgb back)
{
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            n += (img.pixel(x, y) & 0xFFFFFF) != (back & 0xFFFFFF);
    return n;
}

}  // namespace

TEST(CanvasPaint, PaintToDcUsesZoomScrollAndSkipsHiddenShapes)
{
    Canvas c;
    c.SetBackColor(0);
    c.SetCoordMode(8);  // pixels at 100 %
    c.SetZoom(200);
    c.Windows().SetScrollX(0);
    c.Windows().SetScrollY(0);
    Shape r = c.Page().Shapes().AddShape(ShapeTypes::kRectangle, 10, 5, 20, 10);
    r.SetFilled(true);
    r.SetLineVisible(false);
    r.Fill().SetColor(0x0000FF);  // red
    QImage img = PagePixels(c, QSize(60, 40), false);
    EXPECT_EQ(img.pixel(30, 15), qRgb(255, 0, 0));
    EXPECT_EQ(img.pixel(19, 15), qRgb(0, 0, 0));
    EXPECT_EQ(img.pixel(20, 10), qRgb(255, 0, 0));
    EXPECT_EQ(img.pixel(39, 19), qRgb(255, 0, 0));
    EXPECT_EQ(img.pixel(40, 20), qRgb(0, 0, 0));
    EXPECT_EQ(CountNot(img, 0), 20 * 10);
    c.Windows().SetScrollX(10);  // the view starts 10 units in
    img = PagePixels(c, QSize(60, 40), false);
    EXPECT_EQ(img.pixel(0, 15), qRgb(255, 0, 0));
    r.SetHidden(true);
    img = PagePixels(c, QSize(60, 40), false);
    EXPECT_EQ(CountNot(img, 0), 0);
    // The lens of the picture groups: half seen through.
    r.SetHidden(false);
    r.SetLensOn(true);
    r.Lens().SetLensType(9);
    r.Lens().SetLensAmount(50);
    img = PagePixels(c, QSize(60, 40), false);
    EXPECT_NEAR(qRed(img.pixel(5, 15)), 128, 2);
}

TEST(CanvasPaint, OneShapeAloneEqualsThePageWithOnlyThatShape)
{
    Canvas c;
    c.SetBackColor(0);
    c.SetZoom(37.5);
    c.Windows().SetScrollX(-13.7);
    c.Windows().SetScrollY(-5.3);
    Shapes shapes = c.Page().Shapes();
    std::vector<Shape> kinds;
    auto styled = [&](Shape s, bool filled) {
        s.SetFilled(filled);
        s.Fill().SetColor(0x30C0F0);
        s.Line().SetColor(0x2080FF);
        s.Line().SetWidth(40);
        kinds.push_back(s);
        return s;
    };
    styled(shapes.AddShape(ShapeTypes::kEllipse, 100.3, 200.7, 1900.1, 1300.9), true).SetRotation(17);
    styled(shapes.AddShape(ShapeTypes::kStar, 2100.2, 150.9, 2900.6, 1000.4), false);
    styled(shapes.AddLine(300.5, 1500.25, 2950.75, 1900.5), false).Line().SetDashStyle(3);
    Shape text = styled(shapes.AddText(QStringLiteral("Neon"), 150.5, 1450.5), true);
    text.Text().Font().SetSize(40);
    const double xs[] = {2000, 2600, 2300, 2950, 2100};
    const double ys[] = {1100, 1150, 1500, 1900, 1950};
    styled(shapes.AddFreeform(ShapeTypes::kPolygonCurve, xs, ys, true), true);
    styled(shapes.AddShape(ShapeTypes::kRoundRectangle, 2800, 1800, 3100, 2100), true);  // past the image edge
    const QSize size(400, 300);
    for (bool aa : {false, true}) {
        for (const Shape& s : kinds) {
            SCOPED_TRACE(testing::Message() << "type " << s.Type() << (aa ? " anti-aliased" : ""));
            ShowOnly(c, s.ID());
            const QImage page = PagePixels(c, size, aa);
            ASSERT_GT(CountNot(page, 0), 20);
            // A box around the shape, as the pixel capture takes it, and one
            // cutting through it.
            const QRect around = c.View().PageToPixel().mapRect(c.Document().Bounds(s.ID())).toAlignedRect()
                                     .adjusted(-4, -4, 4, 4);
            for (const QRect& box : {around, QRect(around.center(), QSize(37, 23)), QRect(0, 0, 400, 300)}) {
                const QImage alone = c.PaintShapeClipped(s.ID(), size, box, aa);
                ASSERT_EQ(alone.size(), box.size());
                int differ = 0;
                for (int y = 0; y < box.height(); ++y)
                    for (int x = 0; x < box.width(); ++x) {
                        const QPoint q = box.topLeft() + QPoint(x, y);
                        const QRgb want = page.rect().contains(q) ? page.pixel(q) : qRgb(0, 0, 0);
                        differ += (alone.pixel(x, y) & 0xFFFFFF) != (want & 0xFFFFFF);
                    }
                EXPECT_EQ(differ, 0);
            }
        }
    }
    // A hidden shape is painted alone all the same.
    ShowOnly(c, 0);
    const QImage alone = c.PaintShapeClipped(kinds[0].ID(), size, QRect(0, 0, 400, 300), false);
    EXPECT_GT(CountNot(alone, 0), 100);
}

TEST(CanvasPaint, ChangesShowAtTheNextPaint)
{
    Canvas c;
    c.SetCoordMode(8);
    Shape r = c.Page().Shapes().AddShape(ShapeTypes::kEllipse, 10, 10, 30, 30);
    r.SetFilled(true);
    r.Fill().SetColor(0x0000FF);
    r.Line().SetColor(0x00FF00);
    r.Line().SetWidth(2);
    QCoreApplication::processEvents();  // the drawing so far is one undo step
    QImage img = PagePixels(c, QSize(50, 50), false);
    EXPECT_EQ(img.pixel(20, 20), qRgb(255, 0, 0));
    EXPECT_EQ(img.pixel(20, 10), qRgb(0, 255, 0));
    // The look changes, the outline stays: the geometry made for the first
    // paint serves on, with the new colours.
    const ShapeGeometry* made = &ShapeGeometry::Of(c.Document().At(0));
    r.Fill().SetColor(0xFF0000);
    r.Line().SetColor(0xFFFFFF);
    r.SetHidden(true);
    r.SetHidden(false);
    EXPECT_EQ(&ShapeGeometry::Of(c.Document().At(0)), made);
    img = PagePixels(c, QSize(50, 50), false);
    EXPECT_EQ(img.pixel(20, 20), qRgb(0, 0, 255));
    EXPECT_EQ(img.pixel(20, 10), qRgb(255, 255, 255));
    // Moved, turned, its line removed: painted anew.
    r.Move(5, 0);
    r.SetLineVisible(false);
    img = PagePixels(c, QSize(50, 50), false);
    EXPECT_EQ(img.pixel(20, 10), qRgb(0, 0, 0));
    EXPECT_EQ(img.pixel(34, 20), qRgb(0, 0, 255));
    // Undo brings back the earlier look and place.
    ASSERT_TRUE(c.Undo());
    img = PagePixels(c, QSize(50, 50), false);
    EXPECT_EQ(img.pixel(20, 20), qRgb(255, 0, 0));
    EXPECT_EQ(img.pixel(20, 10), qRgb(0, 255, 0));
}
