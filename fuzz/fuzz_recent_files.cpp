// The recent-files list on arbitrary bytes, read from its file as the
// program does: refused with the list unchanged, or eleven entries.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstddef>
#include <cstdint>

#include "core/zlFilesClass.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString path = zlFilesClass::NewlyFilesPath();
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 0;
    f.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    f.close();
    zlFilesClass files;
    files.NewlyFiles[0] = QByteArray("before");
    if (!files.OpenNewlyFiles() && files.NewlyFiles[0] != QByteArray("before"))
        __builtin_trap();
    return 0;
}
