// A drawing document loaded into a canvas and painted, as opening a project
// does: bytes the canvas accepts must save again to bytes that load to the
// same document, and paint without fault into the picture asked for, the
// same pixels every time.
#include <QImage>
#include <cstddef>
#include <cstdint>

#include "canvas/Canvas.h"

namespace {

// The canvas painted into a fresh picture of the fuzzer's size.
QImage Painted(const Canvas& canvas, bool antialias)
{
    QImage image(96, 64, QImage::Format_RGB32);
    image.fill(0);
    canvas.PaintToDC(image, antialias);
    return image;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    Canvas canvas;
    if (!canvas.LoadDocumentBytes(bytes))
        return 0;
    QByteArray saved, again;
    Canvas reloaded;
    if (!canvas.SaveDocumentBytes(saved) || !reloaded.LoadDocumentBytes(saved) || !reloaded.SaveDocumentBytes(again)
        || again != saved)
        __builtin_trap();
    for (const bool antialias : {false, true}) {
        const QImage image = Painted(canvas, antialias);
        if (image.size() != QSize(96, 64) || image.format() != QImage::Format_RGB32
            || image != Painted(canvas, antialias))
            __builtin_trap();
    }
    return 0;
}
