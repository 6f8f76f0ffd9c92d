/*
 * Builds small preview images of a style by painting a made-up sample shape through
 * ShapePainter::PaintShape at an identity transform and one pixel per unit, so the sample's
 * coordinates are image pixels. Each public function first makes a background with Canvas, then
 * places a rectangle or line inside the image and hands it to PaintSample, which clamps the line
 * width, drops the shape's cache and paints antialiased.
 */
#include "canvas/paint/StylePreview.h"

#include <QPainter>
#include <algorithm>

#include "canvas/model/CanvasUnits.h"
#include "canvas/paint/ShapePainter.h"

namespace {

constexpr int kMargin = 6;

QImage Canvas(QSize size, QColor background, bool checker)
{
    QImage img(size, QImage::Format_ARGB32_Premultiplied);
    img.fill(background);
    if (checker) {
        QPainter p(&img);
        constexpr int kCell = 8;
        // Grey 8-pixel cells go where cell column plus cell row is even, so cells (0,0), (1,1) and
        // (2,0) are grey and their neighbours keep the background.
        for (int y = 0; y < size.height(); y += kCell)
            for (int x = 0; x < size.width(); x += kCell)
                if (((x / kCell) + (y / kCell)) % 2 == 0)
                    p.fillRect(x, y, kCell, kCell, QColor(200, 200, 200));
    }
    return img;
}

void PaintSample(QImage& img, ShapeData s)
{
    s.line.width = std::clamp(s.line.width, 0.0, StylePreview::kMaxSampleWidth);
    // Dropped so the painted outline comes from the type and coordinates set by the caller, not
    // from whatever the copied shape held.
    s.cache.reset();
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);
    ShapePainter::PaintShape(p, s, QTransform(), 1.0);
}

}  // namespace

QImage StylePreview::Box(const ShapeData& sample, QSize size, QColor background, bool checker)
{
    QImage img = Canvas(size, background, checker);
    ShapeData s = sample;
    s.type = ShapeTypes::kRectangle;
    s.rotation = 0.0;
    s.children.clear();
    s.x1 = kMargin;
    s.y1 = kMargin;
    // Kept at least one pixel past the margin: a 10-pixel-wide picture gives x from 6 to max(7, 4)
    // = 7, still a rectangle of positive size.
    s.x2 = std::max(kMargin + 1, size.width() - kMargin);
    s.y2 = std::max(kMargin + 1, size.height() - kMargin);
    PaintSample(img, s);
    return img;
}

QImage StylePreview::Line(const LineStyle& line, QSize size, QColor background)
{
    QImage img = Canvas(size, background, false);
    ShapeData s;
    s.type = ShapeTypes::kLine;
    s.line = line;
    s.lineVisible = true;
    // With an arrow at either end the margin grows by 10, so a 100-pixel-wide picture draws the
    // line from 16 to 84 rather than 6 to 94.
    const double margin = kMargin + (line.beginArrow || line.endArrow ? 10.0 : 0.0);
    s.x1 = margin;
    s.x2 = std::max(margin + 1.0, size.width() - margin);
    s.y1 = s.y2 = size.height() / 2.0;
    PaintSample(img, s);
    return img;
}

QImage StylePreview::Pattern(int32_t pattern, int32_t color, int32_t backColor, QSize size)
{
    QImage img = Canvas(size, Qt::white, false);
    ShapeData s;
    s.type = ShapeTypes::kRectangle;
    s.filled = true;
    s.lineVisible = true;
    s.line.color = 0x808080;
    // A zero width is under one pixel at scale 1, so ShapePainter strokes the grey border with a
    // one-pixel hairline pen.
    s.line.width = 0.0;
    s.fill.fillType = ShapeTypes::kFillPattern;
    s.fill.pattern = pattern;
    s.fill.color = color;
    s.fill.backColor = backColor;
    s.x1 = 1;
    s.y1 = 1;
    s.x2 = size.width() - 1;
    s.y2 = size.height() - 1;
    PaintSample(img, s);
    return img;
}
