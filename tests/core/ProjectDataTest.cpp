/*
 * Exercises the project data model: encoding and decoding the main record, the exact byte layout
 * of a fresh project and of one segment record, the reader's refusal of out-of-range array bounds,
 * group normalization, the display name tables and the session reset. Encode and Decode wrap
 * RecordWriter and RecordReader around one field. Several tests work on shared global state
 * (MainData, NameTables, the reset hooks and the cursor), so each sets up what it reads itself.
 */
#include <gtest/gtest.h>

#include "ProjectFixture.h"
#include "core/AniCursor.h"
#include "core/AniNameTables.h"
#include "core/ClipPlane.h"

namespace {

QByteArray Encode(const MainDataRecord& m)
{
    RecordWriter w;
    WriteField(w, m);
    return w.ToByteArray();
}

// The check on AtEnd is non-fatal, so trailing bytes after the record fail the test while the
// decoded value is still returned.
MainDataRecord Decode(const QByteArray& b)
{
    RecordReader r(b);
    MainDataRecord m;
    ReadField(r, m);
    EXPECT_TRUE(r.AtEnd());
    return m;
}

// The layout of a fresh project, counted from the file format: the seven
// values and the tag, the Groups descriptor, 120 empty groups, IdTable 0..0
// and 121 x 501 lists of which those of group 0 and number 0 are bare.
size_t FreshProjectSize()
{
    const size_t descriptor1 = 2 + 8;
    // With these sizes, descriptor1 is 10 bytes and array00 is 14. An array that was never
    // dimensioned costs 2 bytes, as PlayOrder here and the Colors of the golden segment show.
    const size_t array00 = descriptor1 + 4;          // 32-bit array 0..0
    const size_t aniRecord = 2 + 12 + 4 * 48 + descriptor1 + array00;
    // This works out to 2 + 10 + 230 + 14 + 10 + 14 + 2 + 18 = 300 bytes per empty group.
    const size_t group = 2                           // Name
        + descriptor1 + aniRecord                    // AniRecords 0..0
        + array00                                    // LampNumbers
        + descriptor1 + array00                      // LampIds 0..0 with Ids 0..0
        + 2                                          // PlayOrder never dimensioned
        + 2 + 16;                                    // Enabled, four values
    const size_t lists = 121 * 501;
    // Row 0 holds 501 lists and column 0 holds 121. They share list (0, 0), so 621 lists are bare.
    const size_t bare = 121 + 501 - 1;
    // The first 30 bytes are the tag compared in the test below. The total is 30 + 28 + 10 + 36000
    // + 10 + 10 + 18 + 1242 + 60000 × 14 = 877348.
    return 30 + 28 + descriptor1 + 120 * group + descriptor1 + 10 + (2 + 16) + bare * 2
        + (lists - bare) * array00;
}

} // namespace

TEST(ProjectData, FreshProjectHasItsLayoutAndRoundTrips)
{
    MakeFreshProject();
    const MainDataRecord& m = MainData();
    ASSERT_EQ(m.Groups.LBound(), 1);
    ASSERT_EQ(m.Groups.UBound(), 120);
    for (const ZuRecord& g : m.Groups.Storage()) {
        ASSERT_EQ(g.LampNumbers.UBound(), 0);
        ASSERT_EQ(g.LampIds(0).Ids.UBound(), 0);
        ASSERT_EQ(g.AniRecords(0).Frames(0).Colors.UBound(), 0);
        ASSERT_FALSE(g.PlayOrder.IsDimensioned());
        ASSERT_EQ(g.ZuType, 0);
        ASSERT_EQ(g.Enabled, 0);
    }

    const QByteArray bytes = Encode(m);
    EXPECT_EQ(static_cast<size_t>(bytes.size()), FreshProjectSize());
    // EncodedSize must agree with the writer byte for byte without encoding anything.
    EXPECT_EQ(EncodedSize(m), FreshProjectSize());
    EXPECT_EQ(bytes.left(30), QByteArray("ZorlantlumVer3.00             "));

    const MainDataRecord back = Decode(bytes);
    EXPECT_EQ(back, m);
    // Only lists with both indices nonzero come back dimensioned, which matches the bare count in
    // FreshProjectSize.
    EXPECT_FALSE(back.ZuHaoIds(0, 7).Ids.IsDimensioned());
    EXPECT_FALSE(back.ZuHaoIds(7, 0).Ids.IsDimensioned());
    EXPECT_EQ(back.ZuHaoIds(120, 500).Ids.UBound(), 0);
    // Re-encoding the decoded record must give the same bytes, so decoding keeps everything the
    // writer emits.
    EXPECT_EQ(Encode(back), bytes);
}

TEST(ProjectData, ContentRoundTripsByteForByte)
{
    const MainDataRecord& m = SampleProject();
    const QByteArray bytes = Encode(m);
    EXPECT_EQ(EncodedSize(m), static_cast<size_t>(bytes.size()));
    const MainDataRecord back = Decode(bytes);
    EXPECT_EQ(back, m);
    const AniRecord& a = back.Groups(3).AniRecords(1);
    // Negative and all-ones flag values must come back unchanged through the round trip.
    EXPECT_EQ(a.Para[0].GradientType, -1);
    EXPECT_EQ(a.Para[0].ShowLines, -1);
    EXPECT_EQ(a.Para[3].ParaFlag2, 0x1234);
    EXPECT_EQ(a.RGBInPhase, -1);
    // Names are held as Cp936-encoded bytes, so the comparison decodes them first.
    EXPECT_EQ(Cp936::Decode(back.Groups(3).Name), QStringLiteral("第三组"));
    EXPECT_EQ(Encode(back), bytes);
}

TEST(ProjectData, SegmentRecordGoldenBytes)
{
    AniRecord a;
    a.Name = "A";
    a.AniPos = 2;
    a.ZhenCount = 3;
    a.InUse = -1;
    a.Para[1].AniType = 4;
    a.Para[1].ShowLines = -1;
    a.Frames.ReDim(0, 0);
    RecordWriter w;
    WriteField(w, a);
    // The name is a 2-byte little-endian length followed by its bytes. AniPos and ZhenCount take 4
    // bytes each, InUse = -1 is written as FFFF, and the next 2-byte field is zero.
    QByteArray expected = QByteArray::fromHex("0100" "41" "02000000" "03000000" "FFFF" "0000");
    expected += QByteArray(48, '\0');
    // Para[1] is the second 48-byte block: AniType sits in its first byte and ShowLines in the two
    // bytes at offset 44.
    QByteArray para1(48, '\0');
    para1[0] = 4;
    para1[44] = '\xFF';
    para1[45] = '\xFF';
    expected += para1 + QByteArray(96, '\0');
    // Frames 0..0 is written as a descriptor, then its single frame, whose undimensioned Colors
    // takes 2 bytes.
    expected += QByteArray::fromHex("0100" "01000000" "00000000" "0000");
    EXPECT_EQ(w.ToByteArray(), expected);
}

TEST(ProjectData, ReaderRefusesDescriptorsBeyondTheirFieldLimits)
{
    // A small well-formed record: six empty groups, bare lists.
    MainDataRecord sample;
    sample.Groups.ReDim(1, 6);
    for (ZuRecord& g : sample.Groups.Storage())
        InitEmptyGroup(g);
    sample.IdTable.ReDim(0, 0);
    sample.ZuHaoIds.ReDim(0, 120, 0, 500);
    {
        MainDataRecord back;
        // Six groups from 1 decode without error, so the cases below fail only on the bound each
        // one breaks.
        EXPECT_NO_THROW(back = Decode(Encode(sample)));
        EXPECT_EQ(back, sample);
    }
    struct Case {
        const char* name;
        std::function<void(MainDataRecord&)> damage;
    };
    // The cases show the limits: groups start at 1 and 1..122 is too many, lists are exactly
    // 0..120 by 0..500 and must be dimensioned, IdTable starts at 0, lamp numbers and frames stop
    // below 502 entries, segments start at 0 and colours have one index.
    const Case cases[] = {
        {"122 groups from 1", [](MainDataRecord& m) { m.Groups.ReDimPreserve(1, 122); }},
        {"groups from 2", [](MainDataRecord& m) { m.Groups.ReDimPreserve(2, 120); }},
        {"lists of 122 groups", [](MainDataRecord& m) { m.ZuHaoIds.ReDim(0, 121, 0, 500); }},
        {"lists of 500 numbers", [](MainDataRecord& m) { m.ZuHaoIds.ReDim(0, 120, 0, 499); }},
        {"lists with one index", [](MainDataRecord& m) { m.ZuHaoIds.ReDim(0, 60000); }},
        {"lists never dimensioned", [](MainDataRecord& m) { m.ZuHaoIds.Erase(); }},
        {"IdTable from 1", [](MainDataRecord& m) { m.IdTable.ReDim(1, 3); }},
        {"502 lamp numbers", [](MainDataRecord& m) { m.Groups(5).LampNumbers.ReDim(0, 501); }},
        {"frames of 502 lamps", [](MainDataRecord& m) { m.Groups(5).AniRecords(0).Frames.ReDim(0, 501); }},
        {"segments from 1", [](MainDataRecord& m) { m.Groups(5).AniRecords.ReDim(1, 1); }},
        {"colours with two indices", [](MainDataRecord& m) { m.Groups(5).AniRecords(0).Frames(0).Colors.ReDim(0, 1, 0, 1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MainDataRecord m = sample;
        c.damage(m);
        const QByteArray bytes = Encode(m);
        RecordReader r(bytes);
        // The target starts as a copy of the sample and must be unchanged after the throw, so a
        // rejected read never leaves a partly overwritten record.
        MainDataRecord target = sample;
        EXPECT_THROW(ReadField(r, target), RecordError);
        EXPECT_EQ(target, sample);
    }
}

TEST(ProjectData, GroupsAreBroughtToOneToOneHundredTwentyByIndex)
{
    MainDataRecord m = SampleProject();
    // As an upgraded project holds them: 0..40.
    m.Groups.ReDimPreserve(0, 40);
    m.Groups(0).Name = "zero";
    m.Groups(40).Name = "forty";
    // Groups are kept by index. 1..40 keep their contents, group 0 is dropped and 41..120 are
    // filled with empty groups.
    NormalizeGroups(m);
    ASSERT_EQ(m.Groups.LBound(), 1);
    ASSERT_EQ(m.Groups.UBound(), 120);
    EXPECT_EQ(m.Groups(3).Name, Cp936::Encode(QStringLiteral("第三组")));
    EXPECT_EQ(m.Groups(40).Name, QByteArray("forty"));
    ZuRecord empty;
    InitEmptyGroup(empty);
    EXPECT_EQ(m.Groups(41), empty);
    EXPECT_EQ(m.Groups(120), empty);
    for (const ZuRecord& g : m.Groups.Storage())
        EXPECT_NE(g.Name, QByteArray("zero"));

    // A record with no groups at all still ends up with 120 empty ones.
    MainDataRecord none;
    NormalizeGroups(none);
    ASSERT_EQ(none.Groups.Size(), 120u);
    EXPECT_EQ(none.Groups(1), empty);
}

TEST(ProjectData, NameTables)
{
    AniNameTables& t = NameTables();
    t.Fill();
    ASSERT_EQ(t.AniTypeNames.UBound(), 99);
    EXPECT_EQ(t.AniTypeNames(1), QStringLiteral("1 -无"));
    EXPECT_EQ(t.AniTypeNames(10).mid(3), QStringLiteral("反向堆积"));
    EXPECT_EQ(t.AniTypeNames(19), QStringLiteral("19-返向回退"));
    EXPECT_EQ(t.AniTypeNames(23), QStringLiteral("23-反向步进"));
    EXPECT_EQ(t.AniTypeNames(99), QStringLiteral("99-自定义"));
    // The type table runs 0..99, with blanks at 0 and at 24 through 98.
    EXPECT_TRUE(t.AniTypeNames(0).isEmpty());
    for (int i = 24; i <= 98; ++i)
        EXPECT_TRUE(t.AniTypeNames(i).isEmpty()) << i;
    EXPECT_EQ(t.ParaChannelNames(3), QStringLiteral("3-兰色灯管参数"));
    EXPECT_EQ(t.GradientTypeNames(2), QStringLiteral("2-突亮渐灭"));
    EXPECT_EQ(t.GradientTypeNames.UBound(), 4);
    EXPECT_TRUE(t.GradientTypeNames(4).isEmpty());
    EXPECT_EQ(t.GroupTypeNames(0).mid(2), QStringLiteral("单色组"));
    EXPECT_EQ(t.GroupTypeNames(9), QStringLiteral("9-蒙板图片"));
    // Nine group types have names. Index 2 is one of the blanks.
    int offered = 0;
    for (const QString& s : t.GroupTypeNames.Storage())
        offered += !s.isEmpty();
    EXPECT_EQ(offered, 9);
    EXPECT_TRUE(t.GroupTypeNames(2).isEmpty());
}

TEST(ProjectData, InitAniDataFillsRecordsAndTablesAndCallsTheOwners)
{
    int flows = 0;
    int plays = 0;
    // These counting hooks record how many times InitAniData calls each owner's reset.
    ResetFlowListHook.Set([&] { ++flows; });
    ResetPlayElementsHook.Set([&] { ++plays; });
    // The test starts from an empty record, so the 120 groups counted below must come from
    // InitAniData.
    MainData() = MainDataRecord{};
    InitAniData();
    // The hooks are cleared while flows and plays are still alive, because the lambdas hold
    // references to them.
    ResetFlowListHook.Clear();
    ResetPlayElementsHook.Clear();
    EXPECT_EQ(flows, 1);
    EXPECT_EQ(plays, 1);
    EXPECT_EQ(MainData().Groups.Size(), 120u);
    EXPECT_EQ(AniTypeNames()(5), QStringLiteral("5 -正向流水"));
}

TEST(ProjectData, SessionResetStartsWithEmptyCursorAndPlanes)
{
    CurrentZu() = 5;
    CurrentAniId() = 2;
    // A nonzero cursor and dimensioned planes give the reset something to clear.
    ClipPlanes().ReDim(0, 3);
    Session::Reset();
    EXPECT_EQ(CurrentZu(), 0);
    EXPECT_EQ(CurrentAniPos(), 0);
    EXPECT_EQ(CurrentAniId(), 0);
    EXPECT_FALSE(ClipPlanes().IsDimensioned());
    Session::CollectRetired();
}
