// The side file of an old project: its name, its reader over the record
// encoding, and the conversion's mappings of group types and frame flags.
#include <gtest/gtest.h>

#include "OldSideFileWriter.h"
#include "TestFiles.h"
#include "upgrade/OldMainData.h"
#include "upgrade/OldProjectConverter.h"

namespace {

OldMainData Decode(const QByteArray& bytes)
{
    return OldMainData::Decode(reinterpret_cast<const uint8_t*>(bytes.constData()),
                               static_cast<size_t>(bytes.size()));
}

} // namespace

TEST(OldMainData, SideFileIsThePathLessItsLastFourCharactersAndDat)
{
    const struct {
        const char* path;
        const char* side;
    } cases[] = {
        {"C:\\Signs\\Shop.ZLQ", "C:\\Signs\\Shop.dat"},
        {"/home/u/Shop.zlq", "/home/u/Shop.dat"},
        {"/home/u/Shop.design", "/home/u/Shop.de.dat"},
        {"/home/u/招牌.zlq", "/home/u/招牌.dat"},
        {"abc", ".dat"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(OldMainData::SideFilePath(QString::fromUtf8(c.path)), QString::fromUtf8(c.side)) << c.path;
}

TEST(OldMainData, ReadsTheRecordAndReadsPastTwoDimensionalLists)
{
    OldMainData m = SmallOldProject();
    m.Groups(1).AniRecords(1).Para[2] = AniEditPara{5, 1, 4, 0, 3, 2, 1, 0, 0, 0, 9, -1, 7};
    m.Groups(1).PlayOrder = From0<int32_t>({1});
    m.CarriedValue = -5;
    // ZuHaoIds of (group 0..1, number 0..1), lists of their own sizes, one
    // never dimensioned.
    DynArray<IdList> lists;
    lists.ReDim(0, 1, 0, 1);
    lists(1, 1) = Ids({4, 5, 6});
    lists(0, 1) = Ids({});
    size_t speedAt = 0;
    const QByteArray bytes = EncodeOldMainData(m, lists, &speedAt) + QByteArray("trailing bytes");

    const OldMainData read = Decode(bytes);
    ASSERT_EQ(read.Groups.UBound(), 1);
    const OldAniRecord& a = read.Groups(1).AniRecords(1);
    EXPECT_EQ(a.Para[2], m.Groups(1).AniRecords(1).Para[2]);
    EXPECT_EQ(a.Frames(1).Flags(1), 1);
    EXPECT_EQ(read.Groups(1).LampIds(1).Ids(1), 1);
    EXPECT_EQ(read.Groups(1).PlayOrder(1), 1);
    EXPECT_EQ(read.IdTable(1), (IdEntry{1, 1, -1}));
    EXPECT_EQ(read.SpeedIndex, 2);
    EXPECT_EQ(read.CarriedValue, -5);
    EXPECT_EQ(read.TotalZhen, 2);
    EXPECT_GT(speedAt, 100u);
}

TEST(OldMainData, ElementZeroAndAnEmptyPlayOrderMayBeStoredNeverDimensioned)
{
    // Element 0 of each array carries nothing: its arrays are never
    // dimensioned here (From0 leaves them so).
    OldMainData m = SmallOldProject();
    ASSERT_FALSE(m.Groups(0).AniRecords.IsDimensioned());
    ASSERT_FALSE(m.Groups(1).AniRecords(0).Frames.IsDimensioned());
    ASSERT_FALSE(m.Groups(1).AniRecords(1).Frames(0).Flags.IsDimensioned());
    ASSERT_FALSE(m.Groups(1).LampIds(0).Ids.IsDimensioned());
    ASSERT_FALSE(m.Groups(1).PlayOrder.IsDimensioned());
    const OldMainData read = Decode(EncodeOldMainData(m));
    EXPECT_FALSE(read.Groups(1).PlayOrder.IsDimensioned());
}

TEST(OldMainData, DamagedSideFilesAreRefused)
{
    const QByteArray good = EncodeOldMainData(SmallOldProject());
    auto patched = [&](int at, int32_t value, int width) {
        QByteArray b = good;
        b.replace(at, width, QByteArray(reinterpret_cast<const char*>(&value), width));
        return b;
    };
    // The Groups descriptor: dimension count at 0, count at 2, lower bound at 6.
    OldMainData noIds = SmallOldProject();
    noIds.IdTable.Erase();
    OldMainData noFrames = SmallOldProject();
    noFrames.Groups(1).AniRecords(1).Frames.Erase();
    OldMainData noFlags = SmallOldProject();
    noFlags.Groups(1).AniRecords(1).Frames(1).Flags.Erase();
    OldMainData noLampList = SmallOldProject();
    noLampList.Groups(1).LampIds(1).Ids.Erase();
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"empty", QByteArray()},
        {"truncated in the last value", good.left(good.size() - 1)},
        {"truncated in the groups", good.left(40)},
        {"a count past the end", patched(2, 1000, 4)},
        {"a negative lower bound", patched(6, -1, 4)},
        {"a lower bound above 1", patched(6, 2, 4)},
        {"a huge dimension count", patched(0, 0x7FFF, 2)},
        {"a negative dimension count", patched(0, -1, 2)},
        {"groups never dimensioned", patched(0, 0, 2)},
        {"ID table never dimensioned", EncodeOldMainData(noIds)},
        {"frames never dimensioned", EncodeOldMainData(noFrames)},
        {"a lamp's flags never dimensioned", EncodeOldMainData(noFlags)},
        {"a lamp's list never dimensioned", EncodeOldMainData(noLampList)},
    };
    for (const auto& c : cases)
        EXPECT_THROW(Decode(c.bytes), RecordError) << c.name;
}

// A small side file laid out byte by byte as the previous version stored it
// (not with the tests' writer): groups 0..1, group 1 of old type 3 with one
// segment of one lamp over two frames, its play order, an ID table 0..1 and
// a one-element ZuHaoIds. It reads back field by field, and the tests'
// writer makes exactly these bytes of the same record.
TEST(OldMainData, HandLaidSideFileReadsFieldByField)
{
    const auto descriptor = [](QByteArray& b, uint32_t count) {
        Put16(b, 1);      // one dimension
        Put32(b, count);  // elements
        Put32(b, 0);      // lower bound
    };
    QByteArray b;
    descriptor(b, 2);  // Groups 0..1
    // Group 0: four arrays never dimensioned, Enabled, ZuType, ZuTotalZhen.
    b.append(QByteArray(8 + 2 + 4 + 4, '\0'));
    // Group 1: AniRecords 0..1; segment 0 empty.
    descriptor(b, 2);
    b.append(QByteArray(4 + 4 + 2 + 2 + 4 * 48 + 2, '\0'));
    // Segment 1: AniPos 1, ZhenCount 2, InUse -1, RGBInPhase -1.
    Put32(b, 1);
    Put32(b, 2);
    Put16(b, 0xFFFF);
    Put16(b, 0xFFFF);
    b.append(QByteArray(48, '\0'));  // block 0
    for (uint32_t v : {5u, 1u, 4u, 0u, 3u, 2u, 1u, 0u, 0u, 0u, 9u})
        Put32(b, v);  // block 1: AniType .. ParaZhen
    Put16(b, 0xFFFF);  // ShowLines
    Put16(b, 7);       // ParaFlag2
    b.append(QByteArray(2 * 48, '\0'));  // blocks 2 and 3
    descriptor(b, 2);  // Frames 0..1
    Put16(b, 0);       // lamp 0: never dimensioned
    descriptor(b, 3);  // lamp 1: frames 0..2
    b.append("\x00\x0e\x02", 3);
    descriptor(b, 2);  // LampNumbers 0..1
    Put32(b, 0);
    Put32(b, 1);
    descriptor(b, 2);  // LampIds 0..1
    Put16(b, 0);
    descriptor(b, 2);
    Put32(b, 0);
    Put32(b, 1);
    descriptor(b, 2);  // PlayOrder 0..1
    Put32(b, 0);
    Put32(b, 1);
    Put16(b, 0xFFFF);  // Enabled
    Put32(b, 3);       // ZuType
    Put32(b, 2);       // ZuTotalZhen
    descriptor(b, 2);  // IdTable 0..1
    b.append(QByteArray(10, '\0'));
    Put32(b, 1);
    Put32(b, 1);
    Put16(b, 0xFFFF);
    descriptor(b, 1);  // ZuHaoIds 0..0, its list never dimensioned
    Put16(b, 0);
    for (uint32_t v : {2u, 0u, 0xFFFFFFFBu, 120u, 500u, 2u})
        Put32(b, v);  // SpeedIndex, Spare, CarriedValue -5, MaxZuCount, MaxHaoCount, TotalZhen
    ASSERT_EQ(b.size(), 615);

    const OldMainData m = Decode(b);
    ASSERT_EQ(m.Groups.LBound(), 0);
    ASSERT_EQ(m.Groups.UBound(), 1);
    EXPECT_FALSE(m.Groups(0).AniRecords.IsDimensioned());
    const OldZuRecord& g = m.Groups(1);
    EXPECT_EQ(g.Enabled, -1);
    EXPECT_EQ(g.ZuType, 3);
    EXPECT_EQ(g.ZuTotalZhen, 2);
    ASSERT_EQ(g.AniRecords.UBound(), 1);
    const OldAniRecord& a = g.AniRecords(1);
    EXPECT_EQ(a.AniPos, 1);
    EXPECT_EQ(a.ZhenCount, 2);
    EXPECT_EQ(a.InUse, -1);
    EXPECT_EQ(a.RGBInPhase, -1);
    EXPECT_EQ(a.Para[0], AniEditPara{});
    EXPECT_EQ(a.Para[1], (AniEditPara{5, 1, 4, 0, 3, 2, 1, 0, 0, 0, 9, -1, 7}));
    EXPECT_EQ(a.Para[2], AniEditPara{});
    EXPECT_EQ(a.Para[3], AniEditPara{});
    ASSERT_EQ(a.Frames.UBound(), 1);
    ASSERT_EQ(a.Frames(1).Flags.UBound(), 2);
    EXPECT_EQ(a.Frames(1).Flags(1), 0x0E);
    EXPECT_EQ(a.Frames(1).Flags(2), 0x02);
    ASSERT_EQ(g.LampNumbers.UBound(), 1);
    EXPECT_EQ(g.LampNumbers(1), 1);
    ASSERT_EQ(g.LampIds.UBound(), 1);
    ASSERT_EQ(g.LampIds(1).Ids.UBound(), 1);
    EXPECT_EQ(g.LampIds(1).Ids(1), 1);
    ASSERT_EQ(g.PlayOrder.UBound(), 1);
    EXPECT_EQ(g.PlayOrder(1), 1);
    ASSERT_EQ(m.IdTable.UBound(), 1);
    EXPECT_EQ(m.IdTable(0), IdEntry{});
    EXPECT_EQ(m.IdTable(1), (IdEntry{1, 1, -1}));
    EXPECT_EQ(m.SpeedIndex, 2);
    EXPECT_EQ(m.Spare, 0);
    EXPECT_EQ(m.CarriedValue, -5);
    EXPECT_EQ(m.MaxZuCount, 120);
    EXPECT_EQ(m.MaxHaoCount, 500);
    EXPECT_EQ(m.TotalZhen, 2);

    // The same record through the tests' writer.
    OldAniRecord segment = OldSegment(1, 2, -1, {Flags({0x0E, 0x02})});
    segment.RGBInPhase = -1;
    segment.Para[1] = AniEditPara{5, 1, 4, 0, 3, 2, 1, 0, 0, 0, 9, -1, 7};
    OldZuRecord group = OldGroup(3, -1, {segment}, {Ids({1})});
    group.ZuTotalZhen = 2;
    group.PlayOrder = From0<int32_t>({1});
    OldMainData built;
    built.Groups = From0<OldZuRecord>({group});
    built.IdTable = From0<IdEntry>({IdEntry{1, 1, -1}});
    built.SpeedIndex = 2;
    built.CarriedValue = -5;
    built.MaxZuCount = 120;
    built.MaxHaoCount = 500;
    built.TotalZhen = 2;
    DynArray<IdList> zuHaoIds;
    zuHaoIds.ReDim(0, 0);
    EXPECT_EQ(EncodeOldMainData(built, zuHaoIds), b);
}

TEST(OldProjectConverter, GroupTypesAndFrameFlags)
{
    const int32_t types[][2] = {{0, 0}, {1, 1}, {2, 3}, {3, 4}, {4, 5}, {5, 6},
                                {6, 7}, {7, 8}, {8, 9}, {9, -1}, {-1, -1}};
    for (const auto& t : types)
        EXPECT_EQ(OldProjectConverter::ZuTypeFromOld(t[0]), t[1]) << t[0];

    const struct {
        int32_t oldType;
        uint8_t flags;
        int32_t color;
    } colors[] = {
        {0, 1, 0xFF},       {0, 2, 0},           {0, 0x0F, 0xFF},        {0, 0xF0, 0},
        {1, 1, 0},          {1, 2, 0xFF},        {1, 12, 0xFFFF00},      {1, 0x0F, 0xFFFFFF},
        {2, 4, 0xFF00},     {8, 0xF8, 0xFF0000},
    };
    for (const auto& c : colors)
        EXPECT_EQ(OldProjectConverter::ColorFromFlags(c.oldType, c.flags), c.color)
            << c.oldType << " " << int(c.flags);
}
