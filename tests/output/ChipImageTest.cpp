// Chip images: the header and block layout of a full-colour image, the
// refusals of what the header cannot hold, the ordinary image's permuted
// addresses, the programmer's configuration and the timing tables' folders.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <set>

#include "output/ChipImage.h"

namespace {

using Bytes = std::vector<uint8_t>;

// QByteArray indexing yields char, which may be signed, so the cast lets bytes compare against
// values such as 0xB0.
uint8_t At(const QByteArray& b, int i)
{
    return static_cast<uint8_t>(b[i]);
}

// Filling table i with 0xA0 + i lets the layout test tell which table each image byte came from.
TimingTables NumberedTables()
{
    TimingTables t;
    for (size_t i = 0; i < t.size(); ++i)
        t[i] = QByteArray(kTimingTableSizes[i] + 3, static_cast<char>(0xA0 + i));  // longer than used
    return t;
}

// The defaults are 300 frames and speed 1. The tables are always the numbered ones.
ChipImageInput Input(int32_t ways, int32_t total = 300, int32_t speed = 1)
{
    return ChipImageInput{total, speed, ways, NumberedTables()};
}

TEST(ChipImage, LaysBlocksOnSixteenByteBoundaries)
{
    // Three streams chosen so that one needs fill, one is exactly 16 bytes and one spills one byte
    // into a new 16-byte block.
    const Bytes a(100, 0x11), b(16, 0x22), c(33, 0x33);
    WayStreams ways(18, nullptr);
    ways[0] = &a;
    ways[1] = &b;
    ways[2] = &c;
    const ChipImageResult r = BuildChipImage(ways, Input(18));
    ASSERT_TRUE(r.Ok()) << r.Error.toStdString();
    const QByteArray& img = r.Image;
    // Way 3's 33 bytes round up to 48, so the blocks end at 384 + 48 = 432. That is the
    // ImageLength, and one closing zero byte makes 433.
    ASSERT_EQ(img.size(), 433);
    EXPECT_EQ(At(img, 432), 0);
    // ImageLength 432, little-endian.
    EXPECT_EQ(At(img, 0), 0xB0);
    EXPECT_EQ(At(img, 1), 0x01);
    EXPECT_EQ(At(img, 2), 0);
    EXPECT_EQ(At(img, 3), 0);
    const Bytes starts(img.begin() + 16, img.begin() + 22);
    // Block starts are big-endian counts of 16 bytes. 0x0010 is 256, 0x0017 is 368 (356 rounded
    // up) and 0x0018 is 384.
    EXPECT_EQ(starts, (Bytes{0x00, 0x10, 0x00, 0x17, 0x00, 0x18}));
    // The null ways 4..18 and the entries after them up to way 30, bytes 22..75, are all zero.
    for (int i = 22; i < 76; ++i)
        EXPECT_EQ(At(img, i), 0) << i;
    EXPECT_EQ(At(img, 256), 0x11);
    EXPECT_EQ(At(img, 355), 0x11);
    EXPECT_EQ(At(img, 356), 0);  // fill up to 368
    EXPECT_EQ(At(img, 368), 0x22);
    EXPECT_EQ(At(img, 383), 0x22);
    EXPECT_EQ(At(img, 384), 0x33);  // no fill after a 16-byte stream
    EXPECT_EQ(At(img, 416), 0x33);
    EXPECT_EQ(At(img, 417), 0);
    // ChipImageFileSize gives the same 433 from the streams alone, without building the image.
    EXPECT_EQ(ChipImageFileSize(ways), 433);
}

TEST(ChipImage, HeaderFieldsAndTimingTables)
{
    const Bytes a(5, 1);
    const ChipImageResult r = BuildChipImage({&a}, Input(18, 300, 1));
    ASSERT_TRUE(r.Ok());
    const QByteArray& img = r.Image;
    const Bytes fixed(img.begin() + 4, img.begin() + 16);
    // Bytes 4..5 are the frame count, big-endian (300 = 0x012C). Byte 7 is the way count and byte
    // 9 the rate: (1 + 1) × 2 = 4 for speed 1.
    EXPECT_EQ(fixed, (Bytes{0x01, 0x2C, 1, 18, 16, 4, 16, 0x60, 0x70, 0x80, 0x90, 0xA0}));
    for (int i = 76; i < 96; ++i)
        EXPECT_EQ(At(img, i), 0);
    // The six tables lie back to back from byte 96, each cut to its kTimingTableSizes length.
    // Their three extra bytes never appear, and the rest up to 256 is zero.
    int at = 96;
    for (size_t t = 0; t < kTimingTableSizes.size(); ++t)
        for (int k = 0; k < kTimingTableSizes[t]; ++k, ++at)
            EXPECT_EQ(At(img, at), 0xA0 + t) << at;
    for (; at < 256; ++at)
        EXPECT_EQ(At(img, at), 0);
    // Speed 7 gives rate (7 + 1) × 2 = 16. 65535 frames, the largest count the two bytes hold, put
    // 0xFF in byte 4.
    EXPECT_EQ(At(BuildChipImage({&a}, Input(18, 65535, 7)).Image, 9), 16);
    EXPECT_EQ(At(BuildChipImage({&a}, Input(18, 65535, 7)).Image, 4), 0xFF);
}

TEST(ChipImage, ThirtyWaysFillEveryBlockStart)
{
    const Bytes s(16, 7);
    const WayStreams ways(30, &s);
    const ChipImageResult r = BuildChipImage(ways, Input(30));
    ASSERT_TRUE(r.Ok());
    for (int way = 1; way <= 30; ++way) {
        EXPECT_EQ(At(r.Image, 14 + 2 * way), 0);
        // Way w starts at 256 + 16 × (w − 1), which is 15 + w sixteens. The high byte stays 0 even
        // for way 30 (45).
        EXPECT_EQ(At(r.Image, 15 + 2 * way), 15 + way);
    }
}

TEST(ChipImage, RefusesWhatTheHeaderCannotHold)
{
    const Bytes s(4, 1);
    // 70000 frames do not fit the header's two-byte count. The failure leaves the image empty, and
    // the error names the 65535 limit.
    const ChipImageResult frames = BuildChipImage({&s}, Input(18, 70000));
    EXPECT_FALSE(frames.Ok());
    EXPECT_TRUE(frames.Image.isEmpty());
    EXPECT_TRUE(frames.Error.contains(QStringLiteral("65535")));
    // Thirty-one ways are refused, one more than the block-start table holds.
    EXPECT_FALSE(BuildChipImage(WayStreams(31, &s), Input(31)).Ok());
    ChipImageInput shortTable = Input(18);
    // Table 4 cut to 31 bytes, shorter than its size, fails the build as well.
    shortTable.Tables[4].truncate(31);
    EXPECT_FALSE(BuildChipImage({&s}, shortTable).Ok());
}

TEST(OrdinaryChipAddress, MovesTheBitsAndIsAPermutation)
{
    // Bit 0 moves to bit 12, bit 1 to bit 0, bit 7 to bit 11 and bit 12 to bit 6. 3 is bits 0 and
    // 1, so it gives 4096 + 1.
    const std::pair<int32_t, int32_t> examples[] = {{0, 0},       {1, 4096},  {2, 1},      {3, 4097},
                                                    {128, 2048},  {4096, 64}, {8191, 8191}};
    for (auto [a, r] : examples)
        EXPECT_EQ(OrdinaryChipAddress(a), r) << a;
    std::set<int32_t> seen;
    for (int32_t a = 0; a < 8192; ++a) {
        const int32_t r = OrdinaryChipAddress(a);
        ASSERT_TRUE(r >= 0 && r < 8192);
        seen.insert(r);
    }
    // All 8192 inputs land in range and none repeat, so the map is a permutation of 0..8191.
    EXPECT_EQ(seen.size(), 8192u);
}

TEST(OrdinaryChipImage, SetsTheWaysBitAtThePermutedAddress)
{
    Bytes way1(8192, 0), way3(8192, 0);
    way1[0] = 1;  // frame 1
    way3[1] = 1;  // frame 2
    // Way n sets bit n − 1 at the permuted address of each lit frame. Way 1 at frame index 0 sets
    // 1 at address 0, and way 3 at frame index 1 sets 4 at OrdinaryChipAddress(1) = 4096. The null
    // way 2 adds nothing.
    const QByteArray img = BuildOrdinaryChipImage({&way1, nullptr, &way3});
    ASSERT_EQ(img.size(), 8192);
    EXPECT_EQ(At(img, 0), 1);
    EXPECT_EQ(At(img, 4096), 4);
    // Only those two of the 8192 bytes are non-zero.
    EXPECT_EQ(img.count('\0'), 8190);
}

TEST(ProgrammerConfig, PortChipCodeAndOne)
{
    // The bytes are the port, the chip code (3 for 1 Mbit, 4 for 2 Mbit) and a closing 1.
    EXPECT_EQ(ProgrammerConfig(2, kChipCode2Mbit), QByteArray("\x02\x04\x01", 3));
    EXPECT_EQ(ProgrammerConfig(1, kChipCode1Mbit), QByteArray("\x01\x03\x01", 3));
}

TEST(TimingTables, UserFolderFirstThenShippedAndShortTablesFail)
{
    QTemporaryDir user, shipped;
    for (int i = 0; i < 6; ++i) {
        QFile f(shipped.filePath(TimingTableName(i)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The shipped folder gets all six tables at exact size, filled with zeros.
        f.write(QByteArray(kTimingTableSizes[static_cast<size_t>(i)], '\0'));
    }
    QFile own(user.filePath(QStringLiteral("Times2.bin")));
    ASSERT_TRUE(own.open(QIODevice::WriteOnly));
    own.write(QByteArray(40, 'x'));
    own.close();
    const auto t = LoadTimingTables({user.path(), shipped.path()});
    ASSERT_TRUE(t);
    // Table 1 comes from the user's 40-byte Times2.bin, cut to its 16 bytes. Table 0 has no user
    // file, so it falls back to the shipped folder.
    EXPECT_EQ((*t)[1], QByteArray(16, 'x'));
    EXPECT_EQ((*t)[0], QByteArray(16, '\0'));

    // The only Times6.bin is now below its size, so the load fails and reports that file's name.
    QFile::resize(shipped.filePath(QStringLiteral("Times6.bin")), 31);
    QString missing;
    EXPECT_FALSE(LoadTimingTables({user.path(), shipped.path()}, &missing));
    EXPECT_EQ(missing, QStringLiteral("Times6.bin"));
    QFile::remove(shipped.filePath(QStringLiteral("Times6.bin")));
    // A missing file fails the same way.
    EXPECT_FALSE(LoadTimingTables({user.path(), shipped.path()}, &missing));
}

}  // namespace
