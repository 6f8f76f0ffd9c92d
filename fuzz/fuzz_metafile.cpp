// A metafile (EMF or WMF) on arbitrary bytes: checked whole; a file that
// fails the check is never played, and one that passes is played into a
// picture of the size asked (or none, when its drawing is over the player's
// work budget).
#include <cstddef>
#include <cstdint>

#include "canvas/formats/MetafileReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    MetafileReader::Info info;
    const bool passes = MetafileReader::Probe(bytes, info);
    const QImage picture = MetafileReader::Render(bytes, QSize(64, 48));
    if (!passes ? !picture.isNull() : !picture.isNull() && picture.size() != QSize(64, 48))
        __builtin_trap();
    if (passes && info.kind == MetafileReader::Kind::None)
        __builtin_trap();
    return 0;
}
