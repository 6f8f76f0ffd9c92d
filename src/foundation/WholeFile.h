#pragma once
// A file read or written whole: the readers decode from the bytes, and a
// write replaces the old file only once every byte is on disk.
#include <QByteArray>
#include <QString>
#include <optional>

class WholeFile {
public:
    // The bytes of a regular file; nothing when it is missing or unreadable.
    static std::optional<QByteArray> Read(const QString& path);
    // Writes bytes as the whole file at path through QSaveFile: on any
    // failure the previous file stays as it was and the result is false.
    static bool Write(const QString& path, const QByteArray& bytes);
};
