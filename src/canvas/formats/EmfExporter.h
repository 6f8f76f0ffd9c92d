#pragma once
// The page as an enhanced metafile: its colour, then every visible shape
// from the bottom up as the canvas paints it. Straight outlines become
// polygons and polylines, outlines with curves become paths of Bézier
// segments, text becomes its glyph outlines, pictures become bitmaps.
// Lines keep their width, dash, ends and arrow heads; solid fills are
// brushes; gradient fills are bands of solid colour clipped to the shape;
// pattern, texture and picture fills are bitmaps clipped to the shape.
//
// Scale: the metafile shows the page at 1:100 (the canvas at zoom 100 %),
// so its frame in hundredths of a millimetre is the page in millimetres;
// one logical unit is a tenth of a millimetre of page. The transparency
// lens shows on pictures (blended); other shapes are drawn opaque, as the
// format has no transparency for them.
#include <QByteArray>

class DrawingDocument;

class EmfExporter {
public:
    static constexpr double kUnitsPerMm = 10.0;
    static QByteArray Export(const DrawingDocument& doc);
};
