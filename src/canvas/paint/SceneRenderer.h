#pragma once
// The picture of the page that the view shows: background, shadow, page,
// outline, grid, the visible shapes and the guides, at a view's zoom and
// scroll, kept in an image between paints.
//
// The picture is brought up to date by painting only what changed: shapes
// are held by their shared pointers, and a changed shape is always a new
// pointer (the document copies a shape before changing it while someone else
// holds it), so comparing the pointers of the last paint with the page's
// gives the shapes that came, went or changed. Their old and new pixel
// bounds are painted again, clipped. A scroll by whole pixels moves the
// picture and paints the strips that come into view. Anything else (zoom,
// size, page settings, guides, the stacking order) paints everything.
//
// A renderer may leave some shapes out (the background of a drag, over which
// the dragged shapes are drawn as they move).
#include <QImage>
#include <QRegion>
#include <QSize>
#include <cstdint>
#include <unordered_set>
#include <vector>

#include "canvas/model/DocumentState.h"
#include "canvas/model/ShapeData.h"
#include "canvas/model/ViewTransform.h"

class DrawingDocument;
class QPainter;

class SceneRenderer {
public:
    struct Look {
        bool showGrid = false;
        bool antialias = true;
        bool operator==(const Look&) const = default;
    };

    // Brings the picture up to date and returns the part painted anew
    // (empty when the picture was already current).
    QRegion Update(const DrawingDocument& doc, const ViewTransform& view, QSize size, qreal devicePixelRatio,
                   const Look& look);
    // Shapes to leave out from the next update on (changing the set paints
    // everything).
    void SetExcluded(std::unordered_set<int32_t> ids);
    const std::unordered_set<int32_t>& Excluded() const { return excluded_; }
    // Takes the picture of another renderer that is up to date for the
    // document, and paints anew only where the shapes to leave out lay.
    void CopyWithout(const SceneRenderer& from, const DrawingDocument& doc, std::unordered_set<int32_t> ids);
    void Invalidate() { valid_ = false; }
    // The view the picture shows (within a hundredth of a pixel of the one
    // asked for: a scroll by whole pixels keeps what it can).
    ViewTransform PaintedView() const;
    const QImage& Image() const { return image_; }
    // Number of whole repaints since the renderer was made (for tests).
    int FullPaints() const { return fullPaints_; }

    // The page under the shapes (background, shadow, page, outline, grid)
    // and the guides over them, for a painter in view pixels.
    static void PaintPage(QPainter& p, const PageSettings& page, const ViewTransform& view, bool showGrid,
                          const QRect& clip);
    static void PaintGuides(QPainter& p, const DrawingDocument& doc, const ViewTransform& view, const QRect& clip);
    // Pixel rectangle of the page in the view (shadow excluded).
    static QRectF PageRect(const PageSettings& page, const ViewTransform& view);
    // The pixel that holds a view coordinate (see PaintPage).
    static int PixelOf(double v);

private:
    struct Entry {
        ShapePtr shape;
        QRect bounds;
    };
    void PaintAll(const DrawingDocument& doc);
    void PaintRegion(const DrawingDocument& doc, const QRegion& region);
    void PaintInto(QPainter& p, const DrawingDocument& doc, const QRegion& region) const;
    void RebuildEntries(const DrawingDocument& doc);
    QRect BoundsOf(const ShapeData& s) const;
    bool TryScroll(QPointF topLeftMm, QRegion& exposed);
    QRegion DiffShapes(const DrawingDocument& doc, bool& orderChanged);

    QImage image_;
    QImage spare_;
    bool valid_ = false;
    QSize size_;
    qreal dpr_ = 1.0;
    Look look_;
    // The picture was painted whole at anchor_, then moved by offset_ whole
    // pixels; later parts are painted at anchor_ through a painter moved by
    // -offset_, so that every edge falls on the pixels it fell on before.
    ViewTransform anchor_;
    QPoint offset_;
    PageSettings page_;
    std::vector<double> hGuides_, vGuides_;
    uint64_t revision_ = 0;
    std::unordered_set<int32_t> excluded_;
    std::vector<Entry> entries_;  // stacking order, with the pixel bounds painted
    int fullPaints_ = 0;
};
