#pragma once
// Paints shapes with their style (line, dash, arrows, solid, gradient,
// pattern, texture and picture fills, lens transparency, pictures).
//
// Shapes are painted from their cached page outline mapped to pixels before
// the painter sees it; a painter that is only translated by whole pixels
// therefore lays every edge on the same pixels. That is what makes painting
// one shape alone into a clipped image give the pixels of the whole page.
#include <QPainter>
#include <QRect>
#include <QTransform>

#include "canvas/model/ShapeData.h"

class DrawingDocument;

class ShapePainter {
public:
    // Makes and keeps what painting the shape at this transform needs, so
    // that later paints at the same transform only read the shape. Painting
    // one shape from several threads at once is safe only after this.
    // A shape made ready twice in a row with the same look also keeps a
    // picture of each of its small parts (up to 96 x 96 pixels, one zoom at
    // a time), which a painter that is moved by whole pixels then only
    // copies: the pixels of painting the part, within the rounding of a
    // level, for one copy in place of a rasterizer call for its fill and
    // one for its line.
    static void Prepare(const ShapeData& s, const QTransform& pageToPixel, double pixelsPerMm, bool antialias);
    // One shape (a group with its members), hidden members left out.
    static void PaintShape(QPainter& p, const ShapeData& s, const QTransform& pageToPixel, double pixelsPerMm);
    // The visible shapes of the document whose pixel bounds meet the clip
    // (pixels of the painter's device, before the painter's own transform).
    static void PaintShapes(QPainter& p, const DrawingDocument& doc, const QTransform& pageToPixel,
                            double pixelsPerMm, const QRect& clip);
    // Pixels that painting the shape may touch (its outline, line and arrows).
    static QRect PixelBounds(const ShapeData& s, const QTransform& pageToPixel, double pixelsPerMm);
};
