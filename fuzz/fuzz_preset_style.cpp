// A preset-style file or the style copy buffer (one record each) on
// arbitrary bytes: refused, or a style that writes back to the bytes read;
// then opened as the style editor opens it.
#include <QFile>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "core/AniStyleRecord.h"
#include "core/zlFilesClass.h"
#include "foundation/RecordReader.h"
#include "foundation/RecordWriter.h"
#include "foundation/ScriptedPrompts.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    AniStyleRecord style;
    RecordReader r(data, size);
    try {
        ReadField(r, style);
    } catch (const RecordError&) {
        return 0;
    }
    RecordWriter w;
    WriteField(w, style);
    if (w.Size() != r.Position() || std::memcmp(w.Buffer().data(), data, r.Position()) != 0)
        __builtin_trap();

    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("style.sty"));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 0;
    f.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    f.close();
    ScriptedPromptsGuard prompts;
    Files().AniOpenStyles(path);
    return 0;
}
