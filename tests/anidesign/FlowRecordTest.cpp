// The flow records as bytes: golden layouts and damaged lists refused whole.
#include <gtest/gtest.h>

#include <cstring>

#include "anidesign/FlowRecord.h"

namespace {

// Little-endian bytes written by hand, apart from the codec.
struct Bytes {
    QByteArray b;
    // Each helper appends the value's bytes as they lie in memory and returns *this, so calls
    // chain.
    Bytes& i16(int16_t v) { b.append(reinterpret_cast<const char*>(&v), 2); return *this; }
    Bytes& i32(int32_t v) { b.append(reinterpret_cast<const char*>(&v), 4); return *this; }
    Bytes& f32(float v) { b.append(reinterpret_cast<const char*>(&v), 4); return *this; }
    // A one-index descriptor: 1 dimension, count, lower bound.
    Bytes& list(int32_t count, int32_t lower = 0) { return i16(1).i32(count).i32(lower); }
    // A blank record is 36 bytes: six 4-byte fields, a 2-byte dimension count of 0 for its
    // undimensioned paths, then colour, diameter and the 2-byte show-lines flag.
    Bytes& blankRecord() { return i32(0).i32(0).i32(0).i32(0).i32(0).i32(0).i16(0).i32(0).i32(0).i16(0); }
};

// Element 0 stays the blank record; group 7's record at index 1 has an undimensioned path 0 and 12
// points in path 1.
FlowTable OneGroup()
{
    FlowTable t = FlowTable::Blank();
    t.Items.ReDimPreserve(0, 1);
    FlowRecord& r = t.Items(1);
    r.Zu = 7;
    r.FlowType = 2;
    r.Speed = 3;
    r.Spacing = 20;
    r.LampWidth = 4;
    r.Ways = 5;
    r.Color = 0x00FFFF;
    r.Diameter = 6;
    r.ShowLines = -1;
    r.Paths.ReDim(0, 1);
    r.Paths(1).Points.ReDim(0, 11);
    for (int i = 0; i <= 11; ++i)
        r.Paths(1).Points(i) = {10.0f + 8.5f * i, 20.25f};
    return t;
}

QByteArray OneGroupGolden()
{
    Bytes g;
    g.list(2).blankRecord();
    g.i32(7).i32(2).i32(3).i32(20).i32(4).i32(5);
    // An undimensioned list is written as its dimension count 0 alone, with no count or lower
    // bound.
    g.list(2).i16(0).i32(0);  // path 0: never dimensioned, Reserved1
    g.list(12);
    for (int i = 0; i <= 11; ++i)
        g.f32(10.0f + 8.5f * i).f32(20.25f);
    g.i32(0);
    g.i32(0x00FFFF).i32(6).i16(-1);
    return g.b;
}

}  // namespace

TEST(FlowRecordFile, GoldenBytes)
{
    Bytes empty;
    empty.list(1).blankRecord();
    // The 10-byte list descriptor plus the 36-byte blank record.
    ASSERT_EQ(empty.b.size(), 46);
    EXPECT_EQ(EncodeFlowTable(FlowTable::Blank()), empty.b);

    const QByteArray golden = OneGroupGolden();
    // The total is 46 for the table descriptor and blank record, 24 for the six fields and 10 for
    // the paths descriptor. Path 0 takes 6 and path 1 takes 10 + 96 + 4. Colour, diameter and
    // show-lines add the last 10.
    ASSERT_EQ(golden.size(), 206);
    EXPECT_EQ(EncodeFlowTable(OneGroup()), golden);

    FlowTable read;
    QString why;
    ASSERT_TRUE(DecodeFlowTable(golden, read, &why)) << why.toStdString();
    EXPECT_EQ(read, OneGroup());
}

TEST(FlowRecordFile, DamagedListsAreRefusedWhole)
{
    const QByteArray golden = OneGroupGolden();
    // Offset 0 holds the table's dimension count and offset 6 its lower bound.
    auto patched = [&golden](int at, const QByteArray& with) {
        QByteArray b = golden;
        b.replace(at, with.size(), with);
        return b;
    };
    // 88 bytes lead up to path 1's count: the table descriptor, the blank record, group 7's six
    // fields, the paths descriptor, path 0, and path 1's 2-byte dimension count.
    const int pointsCount = 10 + 36 + 24 + 10 + 6 + 2;  // the count of path 1's points
    struct Case {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"truncated", golden.left(205)},
        {"one byte too many", golden + QByteArray(1, '\0')},
        {"nothing", QByteArray()},
        {"a point count beyond the bytes", patched(pointsCount, Bytes().i32(13).b)},
        {"a huge point count", patched(pointsCount, Bytes().i32(0x7FFFFFFF).b)},
        {"a negative count", patched(pointsCount, Bytes().i32(-1).b)},
        {"records from index 1", patched(6, Bytes().i32(1).b)},
        {"two dimensions", patched(0, Bytes().i16(2).b)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // kept starts as a full table, so the check shows that a refused decode leaves the output
        // as it was and still gives a reason.
        FlowTable kept = OneGroup();
        QString why;
        EXPECT_FALSE(DecodeFlowTable(c.bytes, kept, &why));
        EXPECT_FALSE(why.isEmpty());
        EXPECT_EQ(kept, OneGroup());
    }
}
