#pragma once
// The records of the flow strips. A flow-strip group (type 8) lights round
// lamps placed at equal spacing along its drawn paths; its settings and the
// lamp centres live in one FlowRecord, and the program-wide FlowList (one
// FlowTable, element 0 blank) holds the records of every flow-strip group.
// The output subsystem writes FlowList whole into the self-playing file, so
// the table is also a file format: the record encoding, each dynamic array
// with its descriptor, nothing between the fields.
#include <QByteArray>
#include <QString>
#include <cstdint>

#include "foundation/RecordCodec.h"

// One lamp centre in picture pixels at 100 % zoom.
struct FlowPoint {
    float X = 0.0f;
    float Y = 0.0f;
    bool operator==(const FlowPoint&) const = default;
};

// The lamps of one drawn contour: Points 0..n-1, all used.
struct FlowPath {
    DynArray<FlowPoint> Points;
    int32_t Reserved1 = 0;  // carried only
    bool operator==(const FlowPath&) const = default;
};

struct FlowRecord {
    int32_t Zu = 0;         // group 1..120
    int32_t FlowType = 0;   // 1 forward, 2 reverse
    int32_t Speed = 0;      // frames per step of the moving blocks
    int32_t Spacing = 0;    // lamp spacing in spacing units (a lamp every Spacing / 2.323 pixels)
    int32_t LampWidth = 0;  // lamps per block
    int32_t Ways = 0;       // every Ways-th block is lit
    DynArray<FlowPath> Paths;  // 1..m, one per contour; element 0 empty
    int32_t Color = 0;      // red in the low byte
    int32_t Diameter = 0;   // lamp diameter in pixels at 100 %
    int16_t ShowLines = 0;  // Boolean: show the drawn paths under the lamps
    bool operator==(const FlowRecord&) const = default;
};

struct FlowTable {
    DynArray<FlowRecord> Items;
    bool operator==(const FlowTable&) const = default;
    // One blank record at index 0, as FlowList starts.
    static FlowTable Blank();
};

template <> struct RecordSize<FlowPoint> { static constexpr size_t min = 8; };
template <> struct RecordSize<FlowPath> { static constexpr size_t min = 2 + 4; };
template <> struct RecordSize<FlowRecord> { static constexpr size_t min = 6 * 4 + 2 + 4 + 4 + 2; };

void WriteField(RecordWriter& w, const FlowPoint& p);
void WriteField(RecordWriter& w, const FlowPath& p);
void WriteField(RecordWriter& w, const FlowRecord& rec);
void WriteField(RecordWriter& w, const FlowTable& t);
// Bounded: every array has one index from 0 (or was never dimensioned),
// every count is checked against the bytes left before it is allocated.
void ReadField(RecordReader& r, FlowPoint& p);
void ReadField(RecordReader& r, FlowPath& p);
void ReadField(RecordReader& r, FlowRecord& rec);
void ReadField(RecordReader& r, FlowTable& t);

// The table's bytes.
QByteArray EncodeFlowTable(const FlowTable& t);
// Reads a whole table from bytes that hold exactly one. On any fault the
// table stays as it was, *error (when given) says why, and the result is
// false.
bool DecodeFlowTable(const QByteArray& bytes, FlowTable& t, QString* error = nullptr);
bool DecodeFlowTable(const uint8_t* data, size_t size, FlowTable& t, QString* error = nullptr);
