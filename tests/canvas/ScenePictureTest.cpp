// The kept picture of the page (SceneRenderer, which paints small parts of
// shapes from pictures kept per zoom once they were painted twice with one
// look) equals the page painted straight, shape by shape, with one painter.
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "canvas/Canvas.h"
#include "canvas/model/CanvasUnits.h"
#include "canvas/model/DrawingDocument.h"
#include "canvas/paint/SceneRenderer.h"
#include "canvas/paint/ShapePainter.h"

namespace {

// A page with shapes of each kind, lines wide and thin, filled and not,
// text, a mirrored and a turned shape, a lens, a group.
void Populate(Canvas& c)
{
    Shapes shapes = c.Page().Shapes();
    const int32_t types[] = {ShapeTypes::kRectangle, ShapeTypes::kEllipse,   ShapeTypes::kStar,
                             ShapeTypes::kLine,      ShapeTypes::kRoundRectangle, ShapeTypes::kPentagon};
    for (int i = 0; i < 6; ++i) {
        const double x = 40 + i * 160;
        Shape s = shapes.AddShape(types[i], x, 40, x + 130, 150);
        s.Line().SetWidth(i % 2 ? 12 : 1);
        s.Line().SetColor(0x2040E0 + i * 0x101000);
        if (i % 2 == 0) {
            s.SetFilled(true);
            s.Fill().SetColor(0x10C060 + i * 0x200010);
        }
    }
    const std::vector<double> px{40, 100, 160, 220}, py{220, 300, 200, 310};
    Shape poly = shapes.AddFreeform(ShapeTypes::kPolygonStraight, px, py, false);
    poly.Line().SetWidth(9);
    const std::vector<double> cx{260, 320, 380, 440, 470}, cy{300, 200, 320, 210, 260};
    Shape curve = shapes.AddFreeform(ShapeTypes::kPolygonCurve, cx, cy, false);
    curve.Line().SetWidth(15);
    curve.Line().SetColor(0xFF8000);
    Shape text = shapes.AddText(QStringLiteral("Ag"), 520, 200);
    text.Text().Font().SetSize(120 / CanvasUnits::kMmPerPoint);
    text.SetFilled(true);
    text.Fill().SetColor(0xE0E0E0);
    Shape mirrored = shapes.AddShape(ShapeTypes::kStar, 830, 200, 700, 320);  // X1 > X2
    mirrored.SetFilled(true);
    mirrored.Fill().SetColor(0xFF00FF);
    mirrored.Line().SetWidth(6);
    Shape turned = shapes.AddShape(ShapeTypes::kRoundRectangle, 860, 200, 1000, 300);
    turned.SetRotation(33);
    turned.Line().SetWidth(20);
    turned.Line().SetColor(0x00FFFF);
    Shape lens = shapes.AddShape(ShapeTypes::kEllipse, 100, 120, 400, 260);
    lens.SetFilled(true);
    lens.Fill().SetColor(0xFFFF00);
    lens.SetLensOn(true);
    lens.Lens().SetLensType(ShapeTypes::kLensTransparency);
    lens.Lens().SetLensAmount(40);
    Shape arrow = shapes.AddLine(600, 60, 980, 160);
    arrow.Line().SetWidth(8);
    arrow.Line().SetEndArrow(2);
}

// The page painted straight: one painter, every shape painted from its
// outline (nothing kept from an earlier paint at this view).
QImage Straight(const DrawingDocument& doc, const ViewTransform& view, QSize size, bool aa)
{
    QImage img(size, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&img);
    const QRect all(QPoint(0, 0), size);
    SceneRenderer::PaintPage(p, doc.Page(), view, false, all);
    p.setRenderHint(QPainter::Antialiasing, aa);
    p.setRenderHint(QPainter::SmoothPixmapTransform, aa);
    for (const ShapePtr& s : doc.Shapes())
        if (!s->hidden)
            ShapePainter::PaintShape(p, *s, view.PageToPixel(), view.PixelsPerMm());
    SceneRenderer::PaintGuides(p, doc, view, all);
    return img;
}

int LargestDifference(const QImage& a, const QImage& b)
{
    int most = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            most = std::max({most, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                             std::abs(qBlue(p) - qBlue(q))});
        }
    return most;
}

}  // namespace

TEST(ScenePicture, KeptPartsGiveThePixelsOfTheStraightPainting)
{
    // Three zooms (the small one paints lines as hairlines), offsets off
    // whole pixels. The picture is painted three times at each: the first
    // paints straight, the second keeps the parts, the third paints from
    // them. A kept part is blended in one step where painting straight
    // blends its fill and line one after the other, so a level may round
    // the other way: by at most 1 of 255 without anti-aliasing (see-through
    // shapes), 3 with it (edge shading).
    const QSize size(360, 200);
    for (double zoom : {9.5, 31.0, 77.7}) {
        for (bool aa : {false, true}) {
            SCOPED_TRACE(testing::Message() << "zoom " << zoom << " aa " << aa);
            Canvas c;
            Populate(c);
            const DrawingDocument& doc = c.Document();
            const ViewTransform view(zoom, QPointF(-13.37, -7.21));
            const QImage want = Straight(doc, view, size, aa);
            SceneRenderer scene;
            for (int round = 0; round < 3; ++round) {
                scene.Invalidate();
                scene.Update(doc, view, size, 1.0, SceneRenderer::Look{false, aa});
                EXPECT_LE(LargestDifference(scene.Image(), want), aa ? 3 : 1) << "round " << round;
            }
        }
    }
}
