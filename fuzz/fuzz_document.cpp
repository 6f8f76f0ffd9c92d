// The drawing document's reader on arbitrary bytes: it must refuse them or
// give a document that writes back to bytes that read again to the same
// document.
#include <cstddef>
#include <cstdint>

#include "canvas/formats/DocumentFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    DocumentState state;
    if (!DocumentFile::Decode(bytes, state))
        return 0;
    const QByteArray again = DocumentFile::Encode(state);
    DocumentState state2;
    if (!DocumentFile::Decode(again, state2) || DocumentFile::Encode(state2) != again)
        __builtin_trap();
    return 0;
}
