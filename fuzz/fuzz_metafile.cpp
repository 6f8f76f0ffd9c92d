// A metafile (EMF or WMF) on arbitrary bytes: checked whole, and a file that
// passes is played into a small picture.
#include <cstddef>
#include <cstdint>

#include "canvas/formats/MetafileReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    MetafileReader::Info info;
    if (!MetafileReader::Probe(bytes, info))
        return 0;
    MetafileReader::Render(bytes, QSize(64, 48));
    return 0;
}
