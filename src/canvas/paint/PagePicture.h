#pragma once
// The page as a picture: its colour (the page colour while the page is
// shown, the background colour otherwise) and the visible shapes on it,
// anti-aliased. Bitmap export and printing paint it.
#include <QImage>
#include <QPainter>
#include <QPointF>
#include <QSize>
#include <cstdint>

class DrawingDocument;
struct PageSettings;

class PagePicture {
public:
    // The largest side and the most pixels of a page picture; a zoom that
    // would give more is lowered until the picture fits.
    static constexpr int kMaxSide = 16384;
    static constexpr int64_t kMaxPixels = int64_t(64) << 20;

    static int32_t FillColor(const PageSettings& page);
    // Pixels per millimetre of page for a picture at the zoom (percent),
    // lowered to keep within the limits above.
    static double Scale(const PageSettings& page, double zoomPercent);
    // The picture's size at that scale: the page's sides times the scale,
    // rounded, at least one pixel.
    static QSize PixelSize(const PageSettings& page, double pixelsPerMm);
    // Paints the page with its top-left corner at `topLeft` (pixels of the
    // painter) at pixelsPerMm.
    static void Paint(QPainter& p, const DrawingDocument& doc, QPointF topLeft, double pixelsPerMm);
    // The page at the zoom as an opaque image.
    static QImage Render(const DrawingDocument& doc, double zoomPercent);
};
