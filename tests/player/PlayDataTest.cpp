/*
 * Checks the binary play-data record end to end: encoding to fixed golden bytes, handing those
 * bytes on in chunks, decoding them back, refusing damaged input, and saving and loading the
 * record as a file. A small hand-built record from tinyPlayData is the shared fixture. Its
 * encoding is compared with kTinyBytes, patched at computed offsets to make damaged variants, and
 * read back through decode, which also demands that the reader used up every byte. The last test
 * works on the global PlayData and clears the hooks and session state it touched.
 */
#include <algorithm>
#include <gtest/gtest.h>

#include "foundation/ScriptedPrompts.h"
#include "player/PlayData.h"
#include "player/PlayDataFile.h"
#include "player/PlayerHooks.h"
#include "core/AniDataInit.h"
#include "core/FreeObjectsHooks.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstring>
#include <functional>
#include <limits>

namespace {

// Turns a spaced, multi-line hex literal into raw bytes; spaces and newlines are removed first so
// the golden tables can be grouped by field.
QByteArray hex(const char* h)
{
    return QByteArray::fromHex(QByteArray(h).replace(' ', "").replace('\n', ""));
}

// Builds a pixel whose level is its brightest channel over 255; for example (200, 100, 50) gives
// 200 / 255, about 0.784.
PlayPixel pixel(int32_t x, int32_t y, uint8_t r, uint8_t g, uint8_t b)
{
    PlayPixel p;
    p.X = x;
    p.Y = y;
    p.R = r;
    p.G = g;
    p.B = b;
    p.Level = static_cast<float>(std::max({r, g, b})) / 255.0f;
    return p;
}

// One element of two pixels and three frame colours in a 4 x 3 picture.
PlayDataRecord tinyPlayData()
{
    // Elements run 0..1 with only entry 1 filled; entry 0 stays default and its lists stay
    // undimensioned, which the golden bytes must reproduce.
    PlayDataRecord d;
    d.Magic = PlayDataRecord::kMagic;
    d.Width = 4;
    d.Height = 3;
    d.TotalZhen = 3;
    d.ElementCount = 1;
    d.Zoom = 100;
    d.Elements.ReDim(0, 1);
    PlayElement& e = d.Elements(1);
    e.ID = 7;
    e.Zu = 2;
    e.Hao = 1;
    e.ZuType = 0;
    e.Colors.ReDim(0, 3);
    // FromColor keeps the low bytes as R, G, B in that order, so 0x00FF8040 gives R 0x40, G 0x80,
    // B 0xFF.
    e.Colors(1) = PlayFrameColor::FromColor(0x00FF8040);
    e.Colors(2) = PlayFrameColor::FromColor(0x80);
    e.Colors(3) = PlayFrameColor::FromColor(0);
    e.Pixels.ReDim(0, 2);
    e.Pixels(1) = pixel(1, 1, 200, 100, 50);
    e.Pixels(2) = pixel(2, 3, 0, 0, 255);
    // Maps ID 7 to element 1; this grows IdIndex to 0..7, so the record carries eight index
    // entries.
    EXPECT_TRUE(d.IndexElementId(7, 1));
    d.LayerBlend = -1;
    d.SpeedIndex = 1;
    d.ZuCount = 120;
    d.HaoCount = 500;
    return d;
}

// The expected encoding of tinyPlayData, grouped by field; the offsets in DamagedRecordsAreRefused
// count into these same bytes.
const char* kTinyBytes =
    "1300" "5a4c51554144504c4159444154412033 2e3030"   // magic
    "0000"                                           // Reserved1
    "04000000 03000000 03000000 01000000 64000000"  // Width .. Zoom
    "0100 02000000 00000000"                         // Elements 0..1
    // element 0: zeros, two never-dimensioned lists, FlowShowBase
    "00000000 00000000 00000000 00000000 0000 0000 0000"
    // element 1
    "07000000 02000000 01000000 00000000"
    "0100 04000000 00000000"
    "00000000 00000000"
    "4080ff00 4080ff00"
    "80000000 80000000"
    "00000000 00000000"
    "0100 03000000 00000000"
    "00000000 00000000 000000 00000000"
    "01000000 01000000 c86432 c9c8483f"
    "02000000 03000000 0000ff 0000803f"
    "0000"
    "0100 08000000 00000000"                         // IdIndex 0..7
    "00000000 00000000 00000000 00000000 00000000 00000000 00000000 01000000"
    "0000"                                           // Flows
    "ffff"                                           // LayerBlend
    "01000000 78000000 f4010000 00000000"           // SpeedIndex .. OutputQuality
    "0000"                                           // Reserved2
    "00000000 00000000 00000000"                     // Reserved3..5
    "0000";                                          // Reserved6

// Decodes a whole record and fails the test if any byte is left unread, so trailing data cannot
// pass as a good record.
PlayDataRecord decode(const QByteArray& bytes)
{
    RecordReader r(bytes);
    PlayDataRecord d;
    ReadField(r, d);
    EXPECT_TRUE(r.AtEnd());
    return d;
}

} // namespace

TEST(PlayData, GoldenBytesOfATinyShow)
{
    const PlayDataRecord d = tinyPlayData();
    const QByteArray bytes = EncodePlayData(d);
    // Comparing spaced hex rather than raw bytes makes a mismatch readable field by field in the
    // failure message.
    EXPECT_EQ(bytes.toHex(' '), hex(kTinyBytes).toHex(' '));

    // Handed on in pieces, the bytes are the same.
    QByteArray pieces;
    // A chunk size of 7 splits fields across callback calls; the receiver returns true to keep the
    // writing going, and the joined pieces must still equal the one-shot encoding.
    EXPECT_TRUE(EncodePlayData(
        d, [&](const uint8_t* b, size_t n) { pieces.append(reinterpret_cast<const char*>(b), qsizetype(n)); return true; },
        7));
    EXPECT_EQ(pieces, bytes);

    const PlayDataRecord back = decode(bytes);
    EXPECT_EQ(back, d);
    // An undimensioned list must come back undimensioned, not as a list of entry 0 alone, or the
    // re-encoding below would differ.
    EXPECT_FALSE(back.Elements(0).Colors.IsDimensioned());
    EXPECT_EQ(back.Elements(1).Colors.UBound(), 3);
    // Re-encoding the decoded record gives the golden bytes again, so nothing is lost or altered
    // on the round trip.
    EXPECT_EQ(EncodePlayData(back), bytes);
}

TEST(PlayData, OneLargeElementIsHandedOnInPiecesNotHeldWhole)
{
    // One element of 100,000 pixels (1.5 MB written): the pieces stay near
    // the chunk size, and together they are the whole record.
    PlayDataRecord d = tinyPlayData();
    PlayElement& e = d.Elements(1);
    e.Pixels.ReDim(0, 100000);
    // Coordinates wrap every 640 pixels, so x stays in 1..640 and y reaches 157.
    for (int32_t i = 1; i <= 100000; ++i)
        e.Pixels(i) = PlayPixel{i % 640 + 1, i / 640 + 1, 1, 2, 3, 0.5f};
    QByteArray pieces;
    size_t largest = 0;
    constexpr size_t kChunk = 64 * 1024;
    ASSERT_TRUE(EncodePlayData(
        d,
        [&](const uint8_t* b, size_t n) {
            largest = std::max(largest, n);
            pieces.append(reinterpret_cast<const char*>(b), qsizetype(n));
            return true;
        },
        kChunk));
    EXPECT_EQ(pieces, EncodePlayData(d));
    // Each piece must stay below this bound, so the writer hands on bounded chunks instead of one
    // buffer holding the whole element.
    EXPECT_LT(largest, kChunk + 4096 * 15 + 64);

    // A receiver that refuses stops the writing at once.
    int calls = 0;
    // The receiver returns true twice and false on its third call; the encoder must then return
    // false and make no fourth call.
    EXPECT_FALSE(EncodePlayData(d, [&](const uint8_t*, size_t) { return ++calls < 3; }, kChunk));
    EXPECT_EQ(calls, 3);
}

TEST(PlayData, InitialRecordAndListsOfOnlyEntryZero)
{
    // A fresh record: Elements 0..0, everything else empty; it reads back.
    const PlayDataRecord fresh;
    const QByteArray bytes = EncodePlayData(fresh);
    // Even a default record writes Elements as a dimensioned list of entry 0 alone, followed by
    // its default element.
    EXPECT_EQ(bytes.toHex(' '),
              hex("0000 0000 00000000 00000000 00000000 00000000 00000000"
                  "0100 01000000 00000000"
                  "00000000 00000000 00000000 00000000 0000 0000 0000"
                  "0000 0000 0000 00000000 00000000 00000000 00000000 0000"
                  "00000000 00000000 00000000 0000")
                  .toHex(' '));
    EXPECT_EQ(decode(bytes), fresh);

    // Lists dimensioned with entry 0 alone are kept apart from lists never
    // dimensioned: a descriptor of count 1 and one all-zero entry.
    PlayElement e;
    // ReDim(0, 0) dimensions the lists with entry 0 only, which encodes as a count of 1 plus one
    // zero entry rather than the empty descriptor of a never-dimensioned list.
    e.Colors.ReDim(0, 0);
    e.Pixels.ReDim(0, 0);
    RecordWriter w;
    WriteField(w, e);
    EXPECT_EQ(w.ToByteArray().toHex(' '),
              hex("00000000 00000000 00000000 00000000"
                  "0100 01000000 00000000 0000000000000000"
                  "0100 01000000 00000000 000000000000000000000000000000"
                  "0000")
                  .toHex(' '));
}

TEST(PlayData, FrameColourTakesTheLowBytesUnsigned)
{
    // Rows cover a set high byte and negative values: -1 gives 255 in each channel, INT_MIN gives
    // zeros, and 0x80102030 ignores its top byte; Color keeps the signed input and Spare stays 0.
    const struct {
        int32_t color;
        uint8_t r, g, b;
    } rows[] = {
        {0x00FF8040, 0x40, 0x80, 0xFF},
        {0x00123456, 0x56, 0x34, 0x12},
        {-1, 255, 255, 255},
        {static_cast<int32_t>(0x80102030), 0x30, 0x20, 0x10},
        {std::numeric_limits<int32_t>::min(), 0, 0, 0},
    };
    for (const auto& row : rows) {
        const PlayFrameColor c = PlayFrameColor::FromColor(row.color);
        EXPECT_EQ(c.Color, row.color);
        EXPECT_EQ(c.R, row.r) << row.color;
        EXPECT_EQ(c.G, row.g) << row.color;
        EXPECT_EQ(c.B, row.b) << row.color;
        EXPECT_EQ(c.Spare, 0);
    }
}

TEST(PlayData, IdIndexGrowsToTheLargestIdWithinItsLimit)
{
    PlayDataRecord d;
    d.ElementCount = 3;
    // The first entry grows the index to at least 0..ElementCount, here 0..3, even though ID 2
    // alone would need less.
    EXPECT_TRUE(d.IndexElementId(2, 1));
    EXPECT_EQ(d.IdIndex.UBound(), 3);  // at least 0 .. ElementCount
    // Growing to ID 10 keeps earlier entries; IDs never assigned, such as 5, read 0.
    EXPECT_TRUE(d.IndexElementId(10, 2));
    EXPECT_EQ(d.IdIndex.UBound(), 10);
    EXPECT_EQ(d.IdIndex(2), 1);
    EXPECT_EQ(d.IdIndex(5), 0);
    EXPECT_EQ(d.IdIndex(10), 2);

    // Snapshot proving that refused IDs (zero, negative, above kMaxElementId) return false without
    // growing or writing the index.
    const DynArray<int32_t> before = d.IdIndex;
    EXPECT_FALSE(d.IndexElementId(0, 3));
    EXPECT_FALSE(d.IndexElementId(-4, 3));
    EXPECT_FALSE(d.IndexElementId(PlayDataRecord::kMaxElementId + 1, 3));
    EXPECT_EQ(d.IdIndex, before);
}

// Damaged records are refused and leave the previous play data as it was.
TEST(PlayData, DamagedRecordsAreRefused)
{
    const QByteArray good = EncodePlayData(tinyPlayData());
    // Offsets into the tiny record.
    constexpr int kWidth = 2 + 19 + 2;
    constexpr int kHeight = kWidth + 4;
    constexpr int kCount = kWidth + 12;
    constexpr int kElements = kWidth + 20;
    constexpr int kElement1 = kElements + 10 + 22;
    constexpr int kColors = kElement1 + 16;
    constexpr int kPixels = kColors + 10 + 32;
    constexpr int kPixel1 = kPixels + 10 + 15;
    constexpr int kIdIndex = kPixel1 + 30 + 2;
    constexpr int kFlows = kIdIndex + 10 + 32;

    auto i32 = [](int32_t v) { return QByteArray(reinterpret_cast<const char*>(&v), 4); };
    auto f32 = [](float v) { return QByteArray(reinterpret_cast<const char*>(&v), 4); };
    // Each damaged variant is a copy of the good bytes with one field overwritten in place, so
    // each row breaks a single rule.
    auto patch = [&](int at, const QByteArray& with) {
        QByteArray b = good;
        b.replace(at, with.size(), with);
        return b;
    };
    // Level sits at kPixel1 + 11, past the two four-byte coordinates and three colour bytes. The
    // row at kIdIndex + 10 + 28 rewrites entry 7, the one for ID 7, to name element 2, which does
    // not exist.
    const struct {
        const char* what;
        QByteArray bytes;
    } rows[] = {
        {"empty", QByteArray()},
        {"truncated in the pixels", good.left(kPixel1 + 7)},
        {"truncated at the end", good.left(good.size() - 1)},
        {"other magic", patch(2, "ZLQUADPLAYDATA 2.00")},
        {"zero width with a height", patch(kWidth, i32(0))},
        {"negative height", patch(kHeight, i32(-3))},
        {"absurd width", patch(kWidth, i32(1 << 20))},
        {"negative element count", patch(kCount, i32(-1))},
        {"element count beyond the list", patch(kCount, i32(2))},
        {"element list of two indices", patch(kElements, hex("0200"))},
        {"element list from 1", patch(kElements + 6, i32(1))},
        {"colour count beyond the data", patch(kColors + 2, i32(0x10000000))},
        {"negative colour count", patch(kColors + 2, i32(-2))},
        {"colours from 1", patch(kColors + 6, i32(1))},
        {"three-dimensional pixels", patch(kPixels, hex("0300"))},
        {"pixel count beyond the data", patch(kPixels + 2, i32(1000))},
        {"pixel left of the picture", patch(kPixel1, i32(0))},
        {"pixel right of the picture", patch(kPixel1, i32(5))},
        {"pixel above the picture", patch(kPixel1 + 4, i32(4))},
        {"level not a number", patch(kPixel1 + 11, f32(std::numeric_limits<float>::quiet_NaN()))},
        {"level above 1", patch(kPixel1 + 11, f32(1.5f))},
        {"negative level", patch(kPixel1 + 11, f32(-0.25f))},
        {"infinite level", patch(kPixel1 + 11, f32(std::numeric_limits<float>::infinity()))},
        {"ID index naming a missing element", patch(kIdIndex + 10 + 28, i32(2))},
        {"negative ID index entry", patch(kIdIndex + 10 + 4, i32(-1))},
        {"ID index beyond the ID limit", patch(kIdIndex + 2, i32(PlayDataRecord::kMaxElementId + 2))},
        {"ID index from 1", patch(kIdIndex + 6, i32(1))},
        {"flow list with records", patch(kFlows, hex("0100 01000000 00000000"))},
    };
    for (const auto& row : rows) {
        // Zoom is set to 55, unlike the 100 in the bytes, so any field written before the reader
        // throws would show up in the comparison below.
        PlayDataRecord target = tinyPlayData();
        target.Zoom = 55;
        const PlayDataRecord before = target;
        RecordReader r(row.bytes);
        // Reading must throw RecordError and leave the target equal to its snapshot, so a refused
        // read never half-fills it.
        EXPECT_THROW(ReadField(r, target), RecordError) << row.what;
        EXPECT_EQ(target, before) << row.what;
    }
    // The untouched record reads back whole.
    PlayDataRecord target;
    RecordReader r(good);
    ReadField(r, target);
    EXPECT_TRUE(r.AtEnd());
    EXPECT_EQ(target, tinyPlayData());
    EXPECT_EQ(EncodePlayData(target), good);
}

TEST(PlayData, FileRoundTripAndRefusals)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("AniOut.tmp"));
    // The guard collects messages instead of showing prompts, so each refusal can be counted and
    // inspected.
    ScriptedPromptsGuard prompts;
    const PlayDataRecord d = tinyPlayData();
    ASSERT_TRUE(SavePlayDataFile(path, d));

    PlayDataRecord back;
    ASSERT_TRUE(LoadPlayDataFile(path, back));
    EXPECT_EQ(back, d);
    EXPECT_TRUE(prompts->Messages().isEmpty());

    // Bytes after the record: refused with a message, the target unchanged.
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::Append));
        // A single stray byte after a valid record must make the whole load fail.
        f.write("x");
    }
    PlayDataRecord kept;
    // Zoom 42 marks the target, so a partly applied load would be visible.
    kept.Zoom = 42;
    const PlayDataRecord before = kept;
    EXPECT_FALSE(LoadPlayDataFile(path, kept));
    EXPECT_EQ(kept, before);
    ASSERT_EQ(prompts->Messages().size(), 1);
    EXPECT_TRUE(prompts->Messages().front().contains(path));

    // A missing file and a folder that cannot be written both give a message.
    EXPECT_FALSE(LoadPlayDataFile(dir.filePath(QStringLiteral("missing.tmp")), kept));
    EXPECT_FALSE(SavePlayDataFile(dir.filePath(QStringLiteral("no/such/folder/AniOut.tmp")), d));
    // Three messages in all: the trailing byte, the missing file and the unwritable folder.
    EXPECT_EQ(prompts->Messages().size(), 3);
    EXPECT_EQ(kept, before);
}

TEST(PlayData, NewAnimationDataLeavesOneEmptyElement)
{
    // PlayData() is the shared global record; IntiMainData must shrink its Elements to a single
    // default entry 0 without touching other fields such as Width.
    InstallPlayerHooks();
    PlayData() = tinyPlayData();
    IntiMainData();
    EXPECT_EQ(PlayData().Elements.LBound(), 0);
    EXPECT_EQ(PlayData().Elements.UBound(), 0);
    EXPECT_EQ(PlayData().Elements(0), PlayElement{});
    EXPECT_EQ(PlayData().Width, 4);  // the other fields stay
    // Clears the hooks installed above and resets the session, so this test's global state does
    // not reach later tests.
    ResetPlayElementsHook.Clear();
    EmptyEditPlayTempHook.Clear();
    Session::Reset();
    Session::CollectRetired();
}
