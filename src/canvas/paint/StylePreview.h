#pragma once
// Small pictures of a style for the style dialogs: a sample shape painted
// as the canvas paints it (one pixel to the millimetre), line widths kept
// within what the sample can show.
#include <QColor>
#include <QImage>
#include <QSize>

#include "canvas/model/ShapeData.h"

class StylePreview {
public:
    static constexpr double kMaxSampleWidth = 8.0;  // pixels

    // `sample`'s look on a rectangle that fills the picture (less a margin)
    // over `background`; with checker, over a chequer board that shows
    // what the lens lets through.
    static QImage Box(const ShapeData& sample, QSize size, QColor background, bool checker = false);
    // `line` on a horizontal line across the picture.
    static QImage Line(const LineStyle& line, QSize size, QColor background);
    // A fill pattern (FillFormat.Pattern) in its colours.
    static QImage Pattern(int32_t pattern, int32_t color, int32_t backColor, QSize size);
};
