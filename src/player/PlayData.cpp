/*
 * Encodes and decodes the play data record as a byte stream, in one fixed field order for both
 * directions. Writing goes through a RecordWriter element by element, with pixels in chunks. A
 * callback may hand the written bytes on and clear the writer, so the whole record need not sit in
 * memory twice. Reading builds a fresh record, checks counts, bounds, pixel positions, levels and
 * ID index entries as it goes, and replaces the caller's record only once all of it was read.
 */
#include "player/PlayData.h"

#include "core/ProjectLimits.h"
#include "player/FrameBuffer.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <string>

PlayFrameColor PlayFrameColor::FromColor(int32_t color)
{
    const uint32_t bits = static_cast<uint32_t>(color);
    PlayFrameColor c;
    c.Color = color;
    // Example: 0x123456 gives R 0x56, G 0x34, B 0x12; -1 gives 255 in all three, and the top byte
    // is dropped.
    c.R = static_cast<uint8_t>(bits & 0xFF);
    c.G = static_cast<uint8_t>((bits >> 8) & 0xFF);
    c.B = static_cast<uint8_t>((bits >> 16) & 0xFF);
    c.Spare = 0;
    return c;
}

bool PlayDataRecord::IndexElementId(int32_t id, int32_t index)
{
    if (id < 1 || id > kMaxElementId)
        return false;
    // An index not yet made, or not based at 0, is made over as 0..max(id, ElementCount); one too
    // short for id grows to 0..id by ReDimPreserve. Example: no index, id 5 and ElementCount 3
    // give 0..5.
    if (!IdIndex.IsDimensioned() || IdIndex.LBound() != 0)
        IdIndex.ReDim(0, std::max(id, ElementCount));
    else if (id > IdIndex.UBound())
        IdIndex.ReDimPreserve(0, id);
    IdIndex(id) = index;
    return true;
}

// ---------------------------------------------------------------- writing

void WriteField(RecordWriter& w, const PlayFrameColor& c)
{
    // Written as the struct's 8 raw bytes; the header's static assert holds its size at 8.
    w.Bytes(&c, sizeof c);
}

void WriteField(RecordWriter& w, const PlayPixel& p)
{
    // On file a pixel takes 15 bytes: X, Y, R, G, B and Level, packed without the gap after B that
    // the struct has in memory. Each field is copied in the machine's own byte order.
    uint8_t b[15];
    std::memcpy(b, &p.X, 4);
    std::memcpy(b + 4, &p.Y, 4);
    b[8] = p.R;
    b[9] = p.G;
    b[10] = p.B;
    std::memcpy(b + 11, &p.Level, 4);
    w.Bytes(b, sizeof b);
}

namespace {

void writeDescriptor(RecordWriter& w, const auto& a)
{
    int32_t count = a.IsDimensioned() ? a.Count() : 0;
    int32_t lbound = a.IsDimensioned() ? a.LBound() : 0;
    w.Descriptor(a.Dims(), &count, &lbound);
}

void writeEmptyList(RecordWriter& w, const PlayEmptyList& l)
{
    int32_t count = 0;
    int32_t lbound = l.LBound;
    // Mirrors readEmptyList: either no dimensions, or one dimension with count 0 and the stored
    // lower bound.
    w.Descriptor(l.Dims ? 1 : 0, &count, &lbound);
}

// Called between pieces of a long list: hands what was written on when the
// writer holds enough. Returns false when the receiver refused it.
using FlushIfFull = std::function<bool(RecordWriter&)>;

bool writePixels(RecordWriter& w, const DynArray<PlayPixel>& pixels, const FlushIfFull& flushIfFull)
{
    if (pixels.Dims() == 2)
        throw RecordError("play data lists have one index");
    writeDescriptor(w, pixels);
    // Packed in chunks: 15 bytes each, no gap after B.
    constexpr size_t kChunk = 4096;
    // This buffer takes 61 440 bytes on the stack per call; each pass packs up to 4096 pixels in
    // the layout WriteField of PlayPixel uses.
    uint8_t buf[kChunk * 15];
    const PlayPixel* p = pixels.Data();
    size_t left = pixels.Size();
    while (left) {
        const size_t n = std::min(left, kChunk);
        uint8_t* o = buf;
        for (size_t i = 0; i < n; ++i, ++p, o += 15) {
            std::memcpy(o, &p->X, 4);
            std::memcpy(o + 4, &p->Y, 4);
            o[8] = p->R;
            o[9] = p->G;
            o[10] = p->B;
            std::memcpy(o + 11, &p->Level, 4);
        }
        w.Bytes(buf, n * 15);
        left -= n;
        // One element can hold most of a large show: pass it on in pieces
        // rather than holding all of it.
        if (flushIfFull && !flushIfFull(w))
            return false;
    }
    return true;
}

bool writeElement(RecordWriter& w, const PlayElement& e, const FlushIfFull& flushIfFull)
{
    w.I32(e.ID);
    w.I32(e.Zu);
    w.I32(e.Hao);
    w.I32(e.ZuType);
    if (e.Colors.Dims() == 2)
        throw RecordError("play data lists have one index");
    writeDescriptor(w, e.Colors);
    // Colours go out raw, 8 bytes each, which is how readElement reads them back.
    w.Bytes(e.Colors.Data(), e.Colors.Size() * sizeof(PlayFrameColor));
    if (!writePixels(w, e.Pixels, flushIfFull))
        return false;
    w.Bool16(e.FlowShowBase);
    return true;
}

} // namespace

void WriteField(RecordWriter& w, const PlayElement& e)
{
    // With no flush callback, writeElement cannot return false, so its result is not needed.
    writeElement(w, e, {});
}

namespace {

// Writes the record; after every element, hands what was written to flush
// when it is at least chunkBytes (never, for chunkBytes 0).
bool writePlayData(RecordWriter& w, const PlayDataRecord& d, size_t chunkBytes,
                   const std::function<bool(RecordWriter&)>& flush)
{
    WriteField(w, d.Magic);
    WriteField(w, d.Reserved1);
    w.I32(d.Width);
    w.I32(d.Height);
    w.I32(d.TotalZhen);
    w.I32(d.ElementCount);
    w.I32(d.Zoom);
    if (d.Elements.Dims() == 2 || d.IdIndex.Dims() == 2 || d.Reserved6.Dims() == 2)
        throw RecordError("play data lists have one index");
    writeDescriptor(w, d.Elements);
    FlushIfFull flushIfFull;
    // The callback flushes only once the writer holds at least chunkBytes. For 1 MiB, the bytes go
    // on at the first pixel chunk or element end that brings the buffer to 1 048 576 or more.
    if (chunkBytes)
        flushIfFull = [&](RecordWriter& out) { return out.Size() < chunkBytes || flush(out); };
    for (const PlayElement& e : d.Elements.Storage()) {
        if (!writeElement(w, e, flushIfFull))
            return false;
        if (flushIfFull && !flushIfFull(w))
            return false;
    }
    WriteField(w, d.IdIndex);
    writeEmptyList(w, d.Flows);
    w.Bool16(d.LayerBlend);
    w.I32(d.SpeedIndex);
    w.I32(d.ZuCount);
    w.I32(d.HaoCount);
    w.I32(d.OutputQuality);
    WriteField(w, d.Reserved2);
    w.I32(d.Reserved3);
    w.I32(d.Reserved4);
    w.I32(d.Reserved5);
    WriteField(w, d.Reserved6);
    return !chunkBytes || flush(w);
}

} // namespace

void WriteField(RecordWriter& w, const PlayDataRecord& d)
{
    writePlayData(w, d, 0, {});
}

QByteArray EncodePlayData(const PlayDataRecord& d)
{
    // Reserves an estimate of the encoded size: fixed headers plus 8 bytes per frame colour, 15
    // per pixel and 4 per index entry.
    size_t bytes = 128 + static_cast<size_t>(d.Magic.size() + d.Reserved1.size() + d.Reserved2.size())
        + d.IdIndex.Size() * 4 + d.Reserved6.Size() * 4;
    for (const PlayElement& e : d.Elements.Storage())
        bytes += 22 + 20 + e.Colors.Size() * 8 + e.Pixels.Size() * 15;
    QByteArray out;
    out.reserve(static_cast<qsizetype>(bytes));
    EncodePlayData(d, [&out](const uint8_t* b, size_t n) {
        out.append(reinterpret_cast<const char*>(b), static_cast<qsizetype>(n));
        return true;
    });
    return out;
}

bool EncodePlayData(const PlayDataRecord& d, const std::function<bool(const uint8_t*, size_t)>& sink,
                    size_t chunkBytes)
{
    RecordWriter w;
    // Makes room for chunkBytes plus 65 536, more than the 61 440 bytes that one pixel chunk can
    // add past the threshold.
    w.Reserve(chunkBytes + (size_t(1) << 16));
    // A chunkBytes of 0 is raised to 1, so every check flushes and the sink still receives
    // everything. Each flush clears the writer for the next piece.
    return writePlayData(w, d, std::max<size_t>(chunkBytes, 1), [&](RecordWriter& out) {
        const bool ok = sink(out.Buffer().data(), out.Size());
        out.Clear();
        return ok;
    });
}

// ---------------------------------------------------------------- reading

namespace {

[[noreturn]] void refuse(const std::string& why)
{
    throw RecordError(why);
}

void decodePixel(const uint8_t* b, PlayPixel& p)
{
    std::memcpy(&p.X, b, 4);
    std::memcpy(&p.Y, b + 4, 4);
    p.R = b[8];
    p.G = b[9];
    p.B = b[10];
    std::memcpy(&p.Level, b + 11, 4);
}

// Reads one element of a play data of the given picture size.
void readElement(RecordReader& r, PlayElement& e, int32_t width, int32_t height, int32_t index)
{
    e.ID = r.I32();
    e.Zu = r.I32();
    e.Hao = r.I32();
    e.ZuType = r.I32();

    // The least size of one entry, 8 bytes, is passed so the reader can bound the count the
    // descriptor claims.
    const ArrayDescriptor cd = r.Descriptor(FromZeroLimits(), RecordSize<PlayFrameColor>::min);
    e.Colors.ReDimCounts(cd.dims, cd.counts, cd.lbounds);
    r.Bytes(e.Colors.Data(), e.Colors.Size() * sizeof(PlayFrameColor));

    const ArrayDescriptor pd = r.Descriptor(FromZeroLimits(), RecordSize<PlayPixel>::min);
    e.Pixels.ReDimCounts(pd.dims, pd.counts, pd.lbounds);
    const size_t n = e.Pixels.Size();
    // All n pixels are taken as one block of n × 15 bytes and decoded from it.
    const uint8_t* b = r.Take(n * 15);
    PlayPixel* p = e.Pixels.Data();
    for (size_t j = 0; j < n; ++j, b += 15, ++p) {
        decodePixel(b, *p);
        if (j == 0)
            continue;  // entry 0 holds nothing and is never drawn
        // Positions are 1-based, X in 1..width and Y in 1..height, so a 0 × 0 play data refuses
        // any pixel beyond entry 0.
        if (p->X < 1 || p->X > width || p->Y < 1 || p->Y > height)
            refuse("element " + std::to_string(index) + " has a pixel outside the picture");
        // isfinite comes first, so a NaN level, which fails both comparisons, is still refused.
        if (!std::isfinite(p->Level) || p->Level < 0.0f || p->Level > 1.0f)
            refuse("element " + std::to_string(index) + " has a pixel level outside 0..1");
    }
    e.FlowShowBase = r.Bool16();
}

void readEmptyList(RecordReader& r, PlayEmptyList& l, const char* name)
{
    const int16_t dims = r.I16();
    if (dims == 0) {
        l = PlayEmptyList{};
        return;
    }
    if (dims != 1)
        refuse(std::string(name) + " has a dimension count the play data does not use");
    const int32_t count = r.I32();
    const int32_t lbound = r.I32();
    if (count != 0)
        refuse(std::string(name) + " is not empty");
    l.Dims = 1;
    l.LBound = lbound;
}

} // namespace

void ReadField(RecordReader& r, PlayFrameColor& c)
{
    r.Bytes(&c, sizeof c);
}

void ReadField(RecordReader& r, PlayPixel& p)
{
    decodePixel(r.Take(15), p);
}

uint64_t PlayPixelsStamp::Next()
{
    static std::atomic<uint64_t> last{0};
    // The counter is atomic, so records made on different threads get distinct values; the first
    // value is 1.
    return ++last;
}

void ReadField(RecordReader& r, PlayDataRecord& d)
{
    // Everything is read into fresh and moved into d only at the end, so a RecordError leaves d as
    // it was; on success d takes fresh's new stamp.
    PlayDataRecord fresh;
    fresh.Magic = r.VarText();
    if (!fresh.Magic.isEmpty() && fresh.Magic != PlayDataRecord::kMagic)
        refuse("not a play data record");
    fresh.Reserved1 = r.VarText();
    fresh.Width = r.I32();
    fresh.Height = r.I32();
    if (!(fresh.Width == 0 && fresh.Height == 0) && !FrameBuffer::SizeAllowed(fresh.Width, fresh.Height))
        refuse("picture size out of range");
    fresh.TotalZhen = r.I32();
    fresh.ElementCount = r.I32();
    fresh.Zoom = r.I32();
    if (fresh.ElementCount < 0)
        refuse("negative element count");

    ArrayLimits el = FromZeroLimits();
    el.minDims = 1;
    const ArrayDescriptor ed = r.Descriptor(el, RecordSize<PlayElement>::min);
    // Elements run 0..ElementCount, so the count must be ElementCount + 1. The 64-bit sum keeps an
    // ElementCount of 2147483647 from overflowing. Example: 3 elements give 4 entries.
    if (static_cast<int64_t>(ed.counts[0]) != static_cast<int64_t>(fresh.ElementCount) + 1)
        refuse("element list does not match the element count");
    fresh.Elements.ReDimCounts(ed.dims, ed.counts, ed.lbounds);
    int32_t index = 0;
    for (PlayElement& e : fresh.Elements.Storage())
        readElement(r, e, fresh.Width, fresh.Height, index++);

    ArrayLimits il = FromZeroLimits();
    // The index allows at most one entry per ID, up to the larger of ElementCount and
    // kMaxElementId, plus entry 0. Every entry must name an element index in 0..ElementCount.
    il.maxCount[0] = static_cast<int64_t>(std::max(fresh.ElementCount, PlayDataRecord::kMaxElementId)) + 1;
    ReadField(r, fresh.IdIndex, il);
    for (const int32_t i : fresh.IdIndex.Storage())
        if (i < 0 || i > fresh.ElementCount)
            refuse("ID index names a missing element");

    readEmptyList(r, fresh.Flows, "flow list");
    fresh.LayerBlend = r.Bool16();
    fresh.SpeedIndex = r.I32();
    fresh.ZuCount = r.I32();
    fresh.HaoCount = r.I32();
    fresh.OutputQuality = r.I32();
    fresh.Reserved2 = r.VarText();
    fresh.Reserved3 = r.I32();
    fresh.Reserved4 = r.I32();
    fresh.Reserved5 = r.I32();
    ArrayLimits rl;
    rl.maxDims = 1;
    ReadField(r, fresh.Reserved6, rl);

    d = std::move(fresh);
}
