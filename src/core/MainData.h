#pragma once
// The project record. Its fields and its encoding in the project file.
#include <QByteArray>
#include <cstdint>

#include "core/IdEntry.h"
#include "core/IdList.h"
#include "foundation/RecordCodec.h"
#include "foundation/Session.h"
#include "core/ZuRecord.h"

struct MainDataRecord {
    FixedText<30> VersionTag;
    int32_t Reserved1 = 0;
    int32_t Reserved2 = 0;
    int32_t SpeedIndex = 0;
    int32_t Reserved3 = 0;
    int32_t MaxZuCount = 0;
    int32_t MaxHaoCount = 0;
    int32_t TotalZhen = 0;
    DynArray<ZuRecord> Groups;  // 1..120
    DynArray<IdEntry> IdTable;  // 0..highest element ID
    DynArray<IdList> ZuHaoIds;  // (group 0..120, number 0..500)
    bool operator==(const MainDataRecord&) const = default;
};

// The program-wide project record of the current session.
inline MainDataRecord& MainData()
{
    return Session::Current().Get<MainDataRecord>();
}

// The version tag of this program's projects: "ZorlantlumVer3.00" and 13
// blanks, 30 bytes.
QByteArray ProjectVersionTag();

// The record in the record encoding, field by field.
void WriteField(RecordWriter& w, const MainDataRecord& m);
// Reads the record as the file holds it (Groups may start at 0; see
// NormalizeGroups). Every descriptor is checked against the bytes left and
// against its field's limits before anything is allocated; throws
// RecordError and leaves m untouched on a malformed buffer.
void ReadField(RecordReader& r, MainDataRecord& m);
// Bytes the record takes in the record encoding.
size_t EncodedSize(const MainDataRecord& m);

// Brings Groups to 1..120 keeping each group by its index: group 0 and
// groups above 120 are dropped, missing groups are added empty
// (InitEmptyGroup).
void NormalizeGroups(MainDataRecord& m);
