// The side file of an old project: its name, its reader over the record
// encoding, and the conversion's mappings of group types and frame flags.
#include <gtest/gtest.h>

#include "OldSideFileWriter.h"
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
