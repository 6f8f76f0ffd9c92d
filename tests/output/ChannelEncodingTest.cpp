// The three controller encodings on the worked streams, and their edges:
// runs at 15 and 256 frames, the halving of Version1.1 and an empty channel.
#include <gtest/gtest.h>

#include <vector>

#include "output/ChipEncoding.h"

namespace {

using Bytes = std::vector<uint8_t>;

Bytes Repeat(uint8_t v, size_t n)
{
    return Bytes(n, v);
}

// One row of the table: the frame values of one channel, the encoding to apply and the exact
// stream expected; the name becomes the test's suffix.
struct EncodeCase {
    const char* name;
    ChipEncoding encoding;
    Bytes frames;
    Bytes stream;
};

class EncodeTable : public ::testing::TestWithParam<EncodeCase> {};

TEST_P(EncodeTable, GivesTheStream)
{
    // A mutable copy, because Version1.1 encoding writes its halved frames back into the buffer it
    // is given, as the test below shows.
    Bytes s = GetParam().frames;
    EXPECT_EQ(EncodeChannel(GetParam().encoding, s), GetParam().stream);
}

// In every Version1.0 row the stream ends in 0x00, and an empty channel gives 0x01, 0x00. Every
// Version1.1 row ends in 1, 0, 1, 0, even for an empty channel.
const EncodeCase kCases[] = {
    {"V10_Mixed", ChipEncoding::Version10, {0x35, 0x3F, 0x30, 0x80}, {0x33, 0x81, 0x00}},
    {"V10_Sixteen", ChipEncoding::Version10, Repeat(0xFF, 16), {0xFF, 0xF1, 0x00}},
    {"V10_FifteenClosesOnLast", ChipEncoding::Version10, Repeat(0x20, 15), {0x2F, 0x00, 0x00}},
    {"V10_OneDark", ChipEncoding::Version10, {0x00}, {0x01, 0x00}},
    {"V10_Thirty", ChipEncoding::Version10, Repeat(0x10, 30), {0x1F, 0x1F, 0x00, 0x00}},
    {"V10_Empty", ChipEncoding::Version10, {}, {0x01, 0x00}},
    {"V11_ThreeOf100", ChipEncoding::Version11, Repeat(100, 3), {0x65, 0x02, 1, 0, 1, 0}},
    {"V11_OneOf100", ChipEncoding::Version11, {100}, {0x64, 1, 0, 1, 0}},
    {"V11_TwoOf3", ChipEncoding::Version11, {3, 3}, {0x02, 0x04, 1, 0, 1, 0}},
    {"V11_TwoOf5", ChipEncoding::Version11, {5, 5}, {0x05, 0x01, 1, 0, 1, 0}},
    {"V11_TwoOf255", ChipEncoding::Version11, {255, 255}, {0xFF, 0x01, 1, 0, 1, 0}},
    {"V11_257Dark", ChipEncoding::Version11, Repeat(0, 257), {0x01, 0xFF, 0x00, 1, 0, 1, 0}},
    {"V11_Changes", ChipEncoding::Version11, {10, 20, 20, 30}, {0x0A, 0x15, 0x01, 0x1E, 1, 0, 1, 0}},
    {"V11_Empty", ChipEncoding::Version11, {}, {0x00, 1, 0, 1, 0}},
};

// gtest accepts only letters, digits and underscores in a parameter name, so each case's name must
// keep to those and be unique.
INSTANTIATE_TEST_SUITE_P(Worked, EncodeTable, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Version11, HalvesFramesAfterTheFirstAndWritesThemBack)
{
    Bytes s = {1, 1, 3, 5, 7, 254, 255};
    // The returned stream is ignored here; only the frames rewritten in place are checked.
    EncodeVersion11(s);
    EXPECT_EQ(s, (Bytes{1, 0, 4, 4, 8, 254, 255}));
}

TEST(Version11, ComparesARunWithItsFirstStoredValue)
{
    // Frame 1 keeps 3 (value 2); frame 2 becomes 4, a new run, which frame 3
    // (5 -> 4) continues.
    Bytes s = {3, 3, 5};
    EXPECT_EQ(EncodeVersion11(s), (Bytes{0x02, 0x05, 0x01, 1, 0, 1, 0}));
}

TEST(Ordinary, RepeatsTheChannelOver8192Frames)
{
    Bytes s = {200, 0, 130};
    // 200 and 130 have bit 7 set and 0 does not, so the three frames map to 1, 0, 1. Output index
    // i takes frame i mod 3, and 8191 mod 3 is 1.
    const Bytes out = EncodeOrdinary(s);
    ASSERT_EQ(out.size(), 8192u);
    EXPECT_EQ((Bytes{out.begin(), out.begin() + 6}), (Bytes{1, 0, 1, 1, 0, 1}));
    EXPECT_EQ(out[8191], 0);  // frame 8192 takes frame 2
}

TEST(Ordinary, UsesBit7AndOnlyTheFirst8192Frames)
{
    // 127 has bit 7 clear, so only the 128 at index 0 sets an output; the 255 at index 8192 falls
    // outside the 8192 frames read.
    Bytes s(9000, 127);
    s[0] = 128;
    s[8192] = 255;  // frame 8193: never used
    const Bytes out = EncodeOrdinary(s);
    ASSERT_EQ(out.size(), 8192u);
    EXPECT_EQ(out[0], 1);
    EXPECT_EQ(std::count(out.begin(), out.end(), 1), 1);
}

TEST(Ordinary, EmptyChannelIsDark)
{
    // An empty channel still yields the full 8192 outputs, all zero, rather than an empty stream.
    const Bytes out = EncodeOrdinary({});
    EXPECT_EQ(out, Bytes(8192, 0));
}

TEST(ChipEncodingText, NamesTheThreeVersionsExactly)
{
    const struct {
        const char* text;
        ChipEncoding encoding;
    } versions[] = {{"Version1.0", ChipEncoding::Version10},
                    {"Version1.1", ChipEncoding::Version11},
                    {"普通控制器", ChipEncoding::Ordinary}};
    QStringList texts;
    for (const auto& v : versions) {
        const QString t = QString::fromUtf8(v.text);
        texts << t;
        EXPECT_EQ(ChipEncodingText(v.encoding), t);
        EXPECT_EQ(ChipEncodingFromText(t), v.encoding) << v.text;
    }
    EXPECT_EQ(ChipEncodingTexts(), texts);
    // Each listed text maps to an encoding and back to the same text.
    for (const QString& t : ChipEncodingTexts())
        EXPECT_EQ(ChipEncodingText(*ChipEncodingFromText(t)), t);
    // Matching is exact, so a lower-case letter or a leading space yields no encoding.
    EXPECT_FALSE(ChipEncodingFromText(QStringLiteral("version1.1")));
    EXPECT_FALSE(ChipEncodingFromText(QStringLiteral(" 普通控制器")));
}

}  // namespace
