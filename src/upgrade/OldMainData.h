#pragma once
// The side file of a project of the previous version: the file the user
// opened was only the drawing; the groups, the element ID table and the
// animation were kept beside it in "<path less its last four characters>.dat",
// as one OldMainData record from byte 0 in the record encoding. The program
// only reads it.
//
// The reader is bounded like every reader of the program: each descriptor is
// checked against its field's limits and the bytes left before anything is
// allocated, and a side file that ends inside the record is refused. The
// arrays the conversion walks (Groups; each group's AniRecords, LampNumbers
// and LampIds with each of their lists; each segment's Frames and each lamp's
// flags; IdTable) must be dimensioned, with one index starting at 0 or 1;
// element 0 of an array carries nothing and its arrays may be stored never
// dimensioned, and so may a PlayOrder, which then reads as an empty table. ZuHaoIds is read past,
// whatever its dimensions, and dropped.
#include <QByteArray>
#include <QString>
#include <cstdint>

#include "core/IdEntry.h"
#include "foundation/RecordCodec.h"
#include "upgrade/OldZuRecord.h"

struct OldMainData {
    DynArray<OldZuRecord> Groups;  // element i is group i; element 0 unused
    DynArray<IdEntry> IdTable;     // entry i belongs to element ID i
    int32_t SpeedIndex = 0;
    int32_t Spare = 0;
    int32_t CarriedValue = 0;
    int32_t MaxZuCount = 0;
    int32_t MaxHaoCount = 0;
    int32_t TotalZhen = 0;

    // The side file of a project path: the path less its last four
    // characters, whatever they are, followed by ".dat".
    static QString SideFilePath(const QString& path);
    // Decodes the record at the start of bytes (bytes after it are not
    // looked at). Throws RecordError on a damaged or truncated record.
    static OldMainData Decode(const uint8_t* bytes, size_t size);
    // Reads and decodes the side file at path; false when it cannot be
    // opened, read or decoded (out is then untouched).
    static bool ReadFile(const QString& path, OldMainData& out);
};

void ReadField(RecordReader& r, OldMainData& m);
