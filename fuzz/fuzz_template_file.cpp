// A template file on arbitrary bytes: refused, or a template that writes
// back to exactly the bytes read; then read from disk as the browser reads it.
#include <QFile>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>

#include "clipeditor/TemplateFile.h"
#include "foundation/RecordError.h"
#include "foundation/ScriptedPrompts.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    try {
        const TemplateRecord t = TemplateFile::Decode(bytes);
        if (TemplateFile::Encode(t) != bytes)
            __builtin_trap();
    } catch (const RecordError&) {
    }
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("strip.zlp"));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 0;
    f.write(bytes);
    f.close();
    ScriptedPromptsGuard prompts;
    TemplateFile::Read(path);
    return 0;
}
