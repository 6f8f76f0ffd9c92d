#pragma once
// The group copy file "cpg.tmp" in the work folder: the whole record of the
// group that "复制组" copied, in the record encoding of the project file
// (name, segments, lamp lists, play order, enabled flag, type, total frames
// and the two reserved values). Every "复制组" writes it anew; "粘贴组"
// reads it back. Nothing else reads it.
#include <QByteArray>
#include <QString>
#include <optional>

#include "core/ZuRecord.h"

class GroupCopyFile {
public:
    // A file larger than this is not one of ours.
    static constexpr qint64 kMaxBytes = qint64{1} << 30;

    // The file's path in the work folder.
    static QString Path();
    // The record's bytes.
    static QByteArray Encode(const ZuRecord& g);
    // One group record from the start of the bytes, every count checked
    // before anything is allocated; nothing when the bytes do not hold a
    // whole record.
    static std::optional<ZuRecord> Decode(const QByteArray& bytes);
    // Deletes the old file, then writes the group through a save file. False
    // when it could not be written whole (no file is left half written).
    static bool Write(const ZuRecord& g);
    // The group of the file; nothing when there is no file or it is not
    // whole.
    static std::optional<ZuRecord> Read();
};
