// A drawing document loaded into a canvas and painted, as opening a project
// does: bytes the canvas accepts must paint without fault.
#include <QImage>
#include <cstddef>
#include <cstdint>

#include "canvas/Canvas.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    Canvas canvas;
    if (!canvas.LoadDocumentBytes(bytes))
        return 0;
    QImage image(96, 64, QImage::Format_RGB32);
    canvas.PaintToDC(image);
    canvas.PaintToDC(image, true);
    return 0;
}
