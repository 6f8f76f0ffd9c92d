/*
 * Wraps the group record codec around one fixed file in the temp folder. Write encodes the record
 * and replaces the file through a save file. Read refuses oversized files, then decodes.
 */
#include "anidesign/GroupCopyFile.h"

#include <QFile>
#include <QSaveFile>

#include "core/SharedHelpers.h"
#include "foundation/Folders.h"
#include "foundation/RecordError.h"
#include "foundation/RecordReader.h"
#include "foundation/RecordWriter.h"

QString GroupCopyFile::Path()
{
    return TempPath() + QStringLiteral("/cpg.tmp");
}

QByteArray GroupCopyFile::Encode(const ZuRecord& g)
{
    RecordWriter w;
    WriteField(w, g);
    return w.ToByteArray();
}

std::optional<ZuRecord> GroupCopyFile::Decode(const QByteArray& bytes)
{
    ZuRecord g;
    try {
        RecordReader r(bytes);
        ReadField(r, g);
    } catch (const RecordError&) {
        return std::nullopt;
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
    return g;
}

bool GroupCopyFile::Write(const ZuRecord& g)
{
    // The old file goes first, so a write that fails leaves no stale group for a later paste to
    // read.
    DeleteFiles(Path());
    try {
        const QByteArray bytes = Encode(g);
        if (!Folders::EnsureWorkDir())
            return false;
        QSaveFile f(Path());
        if (!f.open(QIODevice::WriteOnly))
            return false;
        // Commits only when every byte was written. Otherwise the save file is discarded and no
        // target file appears.
        return f.write(bytes) == bytes.size() && f.commit();
    } catch (const std::exception&) {
        return false;  // a name too long for the encoding, or no memory
    }
}

std::optional<ZuRecord> GroupCopyFile::Read()
{
    QFile f(Path());
    // A file over the size limit is refused before readAll would load it into memory.
    if (!f.open(QIODevice::ReadOnly) || f.size() > kMaxBytes)
        return std::nullopt;
    return Decode(f.readAll());
}
