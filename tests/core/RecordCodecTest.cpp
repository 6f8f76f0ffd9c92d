/*
 * Tests RecordWriter and RecordReader with the WriteField and ReadField overloads for variable
 * texts, fixed texts, 16-bit flags, floats and DynArray. Inner and Outer are test records whose
 * field functions write and read their members in one fixed order, which the reader must mirror
 * because the stream carries no names. The tests pin exact bytes, check that nested round trips
 * keep bounds and arrays that were never dimensioned, and check empty arrays at the lowest bound.
 * They also check the 65535-byte text limit and that malformed buffers throw RecordError while
 * leaving the target untouched, and end with a Cp936 encode and decode check.
 */
#include <gtest/gtest.h>

#include "foundation/Cp936.h"
#include "foundation/RecordCodec.h"

namespace {

QByteArray hex(const char* h)
{
    // Spaces are removed so the expected bytes can be written in readable groups.
    return QByteArray::fromHex(QByteArray(h).replace(' ', ""));
}

// A small nested record: a text, a flag, a two-index array of lists.
struct Inner {
    DynArray<int32_t> Ids;
    bool operator==(const Inner&) const = default;
};
// A nested record is written as its fields alone, so Inner takes exactly the bytes of its Ids
// array.
void WriteField(RecordWriter& w, const Inner& r) { WriteField(w, r.Ids); }
void ReadField(RecordReader& r, Inner& x) { ReadField(r, x.Ids); }

struct Outer {
    QByteArray Name;
    int16_t Flag = 0;
    float Level = 0;
    FixedText<5> Tag;
    DynArray<Inner> Grid;
    DynArray<int32_t> Never;
    bool operator==(const Outer&) const = default;
};
// The write order here must match ReadField below field for field; swapping two fields would still
// round-trip but would give different bytes.
void WriteField(RecordWriter& w, const Outer& r)
{
    WriteField(w, r.Name);
    w.Bool16(r.Flag);
    w.F32(r.Level);
    WriteField(w, r.Tag);
    WriteField(w, r.Grid);
    WriteField(w, r.Never);
}
void ReadField(RecordReader& r, Outer& x)
{
    ReadField(r, x.Name);
    x.Flag = r.Bool16();
    x.Level = r.F32();
    ReadField(r, x.Tag);
    ReadField(r, x.Grid);
    ReadField(r, x.Never);
}

} // namespace

TEST(RecordCodec, GoldenBytes)
{
    {
        DynArray<int32_t> a;
        a.ReDim(0, 0);
        RecordWriter w;
        WriteField(w, a);
        EXPECT_EQ(w.ToByteArray(), hex("01 00 01 00 00 00 00 00 00 00 00 00 00 00"));
    }
    {
        RecordWriter w;
        WriteField(w, Cp936::Encode(QStringLiteral("灯")));
        EXPECT_EQ(w.ToByteArray(), hex("02 00 B5 C6"));
    }
    {
        // Never dimensioned: a bare zero dimension count.
        RecordWriter w;
        WriteField(w, DynArray<int32_t>{});
        EXPECT_EQ(w.ToByteArray(), hex("00 00"));
    }
    {
        // Two indices: first dimension first, first index fastest.
        DynArray<int16_t> a;
        // Two dimensions: the first index runs 0..1 and the second 1..2, four elements in all.
        a.ReDim(0, 1, 1, 2);
        a(0, 1) = 1;
        a(1, 1) = 2;
        a(0, 2) = 3;
        a(1, 2) = 4;
        RecordWriter w;
        WriteField(w, a);
        EXPECT_EQ(w.ToByteArray(),
                  hex("02 00 02 00 00 00 00 00 00 00 02 00 00 00 01 00 00 00 01 00 02 00 03 00 04 00"));
    }
    {
        RecordWriter w;
        FixedText<6> t;
        t.bytes = "AB";
        WriteField(w, t);
        w.Bool16(-1);
        w.F32(1.0f);
        EXPECT_EQ(w.ToByteArray(), hex("41 42 20 20 20 20 FF FF 00 00 80 3F"));
    }
}

TEST(RecordCodec, NestedRoundTripKeepsBoundsAndNeverDimensioned)
{
    Outer o;
    o.Name = Cp936::Encode(QStringLiteral("第1组"));
    o.Flag = -1;
    o.Level = 0.25f;
    o.Tag.bytes = "ZLQ  ";
    o.Grid.ReDim(0, 2, 0, 3);
    o.Grid(1, 2).Ids.ReDim(0, 2);
    o.Grid(1, 2).Ids(2) = 77;
    // A lower bound other than 0 is used so the round trip can show that bounds are stored and not
    // just counts.
    o.Grid(2, 3).Ids.ReDim(5, 5);
    o.Grid(2, 3).Ids(5) = -9;

    RecordWriter w;
    WriteField(w, o);
    const QByteArray bytes = w.ToByteArray();
    RecordReader r(bytes);
    Outer back;
    ReadField(r, back);
    // The reader must stop exactly where the writer stopped, with no bytes left over.
    EXPECT_TRUE(r.AtEnd());
    EXPECT_EQ(back, o);
    EXPECT_FALSE(back.Never.IsDimensioned());
    // Grid elements that were never given their own ReDim must come back not dimensioned.
    EXPECT_FALSE(back.Grid(0, 0).Ids.IsDimensioned());
    EXPECT_EQ(back.Grid(2, 3).Ids.LBound(), 5);

    // Writing what was read gives the same bytes.
    RecordWriter w2;
    WriteField(w2, back);
    EXPECT_EQ(w2.ToByteArray(), bytes);
}

TEST(RecordCodec, EmptyArraysAtTheLowestBound)
{
    // Count 0 at lower bound -2^31: an empty array, not one of 2^32 elements.
    for (const char* bytes : {"01 00 00 00 00 00 00 00 00 80",
                              "02 00 00 00 00 00 00 00 00 80 03 00 00 00 00 00 00 80"}) {
        SCOPED_TRACE(bytes);
        const QByteArray b = hex(bytes);
        RecordReader r(b);
        DynArray<int32_t> a;
        ReadField(r, a);
        EXPECT_TRUE(r.AtEnd());
        // Dimensioned but empty, which is distinct from never dimensioned, and writing it again
        // gives the same bytes.
        EXPECT_TRUE(a.IsDimensioned());
        EXPECT_EQ(a.Size(), 0u);
        EXPECT_EQ(a.LBound(1), INT32_MIN);
        EXPECT_EQ(a.Count(1), 0);
        RecordWriter w;
        WriteField(w, a);
        EXPECT_EQ(w.ToByteArray(), b);
    }
}

TEST(RecordCodec, TextLongerThan65535IsRefused)
{
    RecordWriter w;
    EXPECT_THROW(w.VarText(QByteArray(65536, 'x')), RecordError);
    // The throw comes before any byte is written, so the writer stays usable.
    EXPECT_TRUE(w.ToByteArray().isEmpty());  // nothing half written
    const QByteArray longest(65535, 'x');
    w.VarText(longest);
    const QByteArray bytes = w.ToByteArray();
    EXPECT_EQ(bytes, QByteArray("\xFF\xFF", 2) + longest);
    RecordReader r(bytes);  // reads the bytes in place
    EXPECT_EQ(r.VarText(), longest);
    EXPECT_TRUE(r.AtEnd());
}

TEST(RecordCodec, MalformedBuffersFailCleanly)
{
    struct Case {
        const char* name;
        const char* bytes;
    };
    const Case cases[] = {
        {"empty", ""},
        {"truncated descriptor", "01 00 01 00"},
        {"count beyond the end", "01 00 10 00 00 00 00 00 00 00 01 00 00 00"},
        {"huge count", "01 00 FF FF FF 7F 00 00 00 00"},
        {"negative count", "01 00 FF FF FF FF 00 00 00 00"},
        {"too many dimensions", "03 00 01 00 00 00 00 00 00 00"},
        {"negative dimensions", "FF FF"},
        {"upper bound beyond 32 bits", "01 00 02 00 00 00 FF FF FF 7F 00 00 00 00 00 00 00 00"},
        {"two-index product beyond the end", "02 00 00 00 01 00 00 00 00 00 00 00 01 00 00 00 00 00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray b = hex(c.bytes);
        RecordReader r(b);
        DynArray<int32_t> a;
        // A known value in the target lets the test check that a failed read does not replace it.
        a.ReDim(1, 1);
        a(1) = 5;
        EXPECT_THROW(ReadField(r, a), RecordError);
        // The target is untouched.
        ASSERT_TRUE(a.IsDimensioned());
        EXPECT_EQ(a(1), 5);
    }
    {
        SCOPED_TRACE("text count beyond the end");
        const QByteArray b = hex("05 00 41 42");
        RecordReader r(b);
        EXPECT_THROW(r.VarText(), RecordError);
    }
    {
        SCOPED_TRACE("limits of a field");
        // The data for 121 elements is all present, so the throw comes from maxCount of 120 and
        // not from a short buffer.
        const QByteArray b = hex("01 00 79 00 00 00 00 00 00 00") + QByteArray(121 * 4, '\0');
        RecordReader r(b);
        DynArray<int32_t> a;
        ArrayLimits lim;
        lim.maxCount[0] = 120;
        EXPECT_THROW(ReadField(r, a, lim), RecordError);
    }
}

TEST(Cp936, RoundTripAndBadBytes)
{
    const QString s = QStringLiteral("3-兰色灯管参数");
    EXPECT_EQ(Cp936::Decode(Cp936::Encode(s)), s);
    // A byte that does not decode becomes U+FFFD, and a character outside the code page encodes as
    // '?'.
    EXPECT_EQ(Cp936::Decode(QByteArray("A\xFF" "B")), QStringLiteral("A\uFFFDB"));
    EXPECT_EQ(Cp936::Encode(QStringLiteral("a\U0001F600b")), QByteArray("a?b"));
}
