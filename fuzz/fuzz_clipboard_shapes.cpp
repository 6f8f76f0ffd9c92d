// The shapes of the canvas's clipboard on arbitrary bytes: refused, or shapes
// that write back to bytes that read again to the same shapes.
#include <cstddef>
#include <cstdint>

#include "canvas/formats/DocumentFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    std::vector<ShapePtr> shapes;
    if (!DocumentFile::DecodeShapes(bytes, shapes))
        return 0;
    const QByteArray again = DocumentFile::EncodeShapes(shapes);
    std::vector<ShapePtr> shapes2;
    if (!DocumentFile::DecodeShapes(again, shapes2) || DocumentFile::EncodeShapes(shapes2) != again)
        __builtin_trap();
    return 0;
}
