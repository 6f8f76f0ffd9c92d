#pragma once
// What the template browser draws, into images: the strip of the choice in
// rows from the right, one template file alone in the one-row preview, and
// one frame of a clip with its progress bar. No window: the browser shows
// the images and the tests read their pixels.
#include <QColor>
#include <QImage>
#include <cstdint>

#include "clipeditor/TemplateRecord.h"
#include "core/ClipPlane.h"
#include "foundation/DynArray.h"

class TemplateBrowserPictures {
public:
    // The grey of the separators, RGB(143,143,143).
    static QColor Grey() { return QColor(143, 143, 143); }

    // The strip's cells 1..count laid from the right end in rows of 18
    // pixels, 6 per cell, the view starting at row firstRow; the rest of the
    // picture in back.
    static void DrawStrip(QImage& picture, const DynArray<TemplateCell>& cells, int32_t count, int32_t firstRow,
                          const QColor& back);
    // One template's cells, the last at the right, 6 pixels each or as many
    // as fit.
    static void DrawTemplate(QImage& picture, const TemplateRecord& t, const QColor& back);
    // Frame `frame` of a clip (planes 1..3 of `lamps` x `frames`) on black:
    // the lamps side by side and a blue bar of the frames shown. False when
    // the planes do not hold the frame.
    static bool DrawClipFrame(QImage& picture, const DynArray<ClipPlane>& planes, int32_t lamps, int32_t frames,
                              int32_t frame);
};
