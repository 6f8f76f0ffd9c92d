// A clip file on arbitrary bytes: refused, or four planes that write back
// to exactly the bytes read; then read from disk as the browser reads it.
#include "FuzzSupport.h"
#include "clipeditor/ClipFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    fuzz_support::CheckRoundTrip(bytes, ClipFile::Decode, ClipFile::Encode);
    fuzz_support::ReadFromDisk(bytes, QStringLiteral("clip.zlc"), [](const QString& path) { ClipFile::Read(path); });
    return 0;
}
