/*
 * Reads and writes whole files. A read gives nothing when the path is not a regular file or any
 * step fails, and a write goes through QSaveFile, so the target is replaced only by a successful
 * commit.
 */
#include "foundation/WholeFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

std::optional<QByteArray> WholeFile::Read(const QString& path)
{
    const QFileInfo info(path);
    if (!info.isFile())
        return std::nullopt;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray bytes = f.readAll();
    // An empty result from readAll may be an empty file or a failed read, so the device error
    // decides.
    if (f.error() != QFileDevice::NoError)
        return std::nullopt;
    return bytes;
}

bool WholeFile::Write(const QString& path, const QByteArray& bytes)
{
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    if (f.write(bytes) != bytes.size()) {
        // Cancelling discards the partial temporary file, and the old file stays untouched.
        f.cancelWriting();
        return false;
    }
    return f.commit();
}
