// A template file on arbitrary bytes: refused, or a template that writes
// back to exactly the bytes read; then read from disk as the browser reads it.
#include "FuzzSupport.h"
#include "clipeditor/TemplateFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    fuzz_support::CheckRoundTrip(bytes, TemplateFile::Decode, TemplateFile::Encode);
    fuzz_support::ReadFromDisk(bytes, QStringLiteral("strip.zlp"), [](const QString& path) { TemplateFile::Read(path); });
    return 0;
}
