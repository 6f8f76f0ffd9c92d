/*
 * Writes and reads the project file. EncodeTo lays out the bytes and hands them to a flush
 * callback in pieces: Encode keeps every piece in one writer, and Write drains each piece into a
 * device. Decode checks the header, tag and length before it reads the record into a fresh value,
 * so its outputs change only after the whole file has parsed.
 */
#include "core/ProjectFile.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace {
constexpr char kTagMark[] = "ZorlantlumVer3";
constexpr size_t kTagMarkSize = sizeof kTagMark - 1;
} // namespace

bool ProjectFile::HasCurrentTag(const uint8_t* data, size_t size)
{
    // The tag follows the 4-byte length. The size test keeps memcmp inside the buffer, and only
    // the 14 mark bytes are compared, not the rest of the tag.
    return size >= 4 + kTagMarkSize && std::memcmp(data + 4, kTagMark, kTagMarkSize) == 0;
}

bool ProjectFile::EncodeTo(RecordWriter& w, const QByteArray& document, const MainDataRecord& data,
                           const std::function<bool(RecordWriter&)>& flush)
{
    // The length field is a signed 32-bit value, so a larger document cannot be stated; nothing
    // has been written to w yet.
    if (document.size() > std::numeric_limits<int32_t>::max())
        throw RecordError("drawing document too large for the project file");
    w.I32(static_cast<int32_t>(document.size()));
    w.FixedText(ProjectVersionTag(), 30);
    w.Bytes(document.constData(), static_cast<size_t>(document.size()));
    // The record as WriteField(MainDataRecord) lays it out, in pieces.
    WriteField(w, data.VersionTag);
    // The seven 32-bit fields follow, in the order they are declared.
    for (int32_t v : {data.Reserved1, data.Reserved2, data.SpeedIndex, data.Reserved3, data.MaxZuCount,
                      data.MaxHaoCount, data.TotalZhen})
        w.I32(v);
    const DynArray<ZuRecord>& groups = data.Groups;
    // Groups is written as its descriptor and then each element, not through one WriteField call,
    // so a flush can run after every group. An undimensioned array is described with count 0 and
    // lower bound 0.
    int32_t counts[2] = {0, 0};
    int32_t lbounds[2] = {0, 0};
    if (groups.IsDimensioned()) {
        counts[0] = groups.Count();
        lbounds[0] = groups.LBound();
    }
    w.Descriptor(groups.Dims(), counts, lbounds);
    // A false flush stops the encoding at once, and the caller gets false.
    if (!flush(w))
        return false;
    for (const ZuRecord& g : groups.Storage()) {
        WriteField(w, g);
        if (!flush(w))
            return false;
    }
    // IdTable and ZuHaoIds go out unsplit; the final flush carries both.
    WriteField(w, data.IdTable);
    WriteField(w, data.ZuHaoIds);
    return flush(w);
}

void ProjectFile::Encode(RecordWriter& w, const QByteArray& document, const MainDataRecord& data)
{
    // This flush never empties w and never fails, so the whole file accumulates in w.
    EncodeTo(w, document, data, [](RecordWriter&) { return true; });
}

bool ProjectFile::Write(QIODevice& out, const QByteArray& document, const MainDataRecord& data)
{
    RecordWriter w;
    // The first flush carries the whole document, so at least header plus document is reserved,
    // and never less than 1 MiB. For example, a 3,000,000-byte document reserves 3,000,034 bytes.
    w.Reserve(std::max<size_t>(1 << 20, kHeaderSize + static_cast<size_t>(document.size())));
    return EncodeTo(w, document, data, [&out](RecordWriter& piece) {
        const auto& buf = piece.Buffer();
        const qint64 n = static_cast<qint64>(buf.size());
        const bool ok = out.write(reinterpret_cast<const char*>(buf.data()), n) == n;
        // Clearing after each write lets the same buffer hold the next piece. A short write
        // returns false, which stops EncodeTo.
        piece.Clear();
        return ok;
    });
}

size_t ProjectFile::EncodedSize(const QByteArray& document, const MainDataRecord& data)
{
    // The 34 header bytes (the length and the tag), plus the document, plus the record.
    return kHeaderSize + static_cast<size_t>(document.size()) + ::EncodedSize(data);
}

void ProjectFile::Decode(const uint8_t* bytes, size_t size, QByteArray& document, MainDataRecord& data)
{
    if (size < kHeaderSize)
        throw RecordError("project file shorter than its header");
    if (!HasCurrentTag(bytes, size))
        throw RecordError("not a project of this version");
    RecordReader header(bytes, size);
    const int32_t n = header.I32();
    // n must fit in the bytes after the header. For example, a 100-byte file allows n from 0 to
    // 66.
    if (n < 0 || static_cast<size_t>(n) > size - kHeaderSize)
        throw RecordError("drawing document beyond the end of the file");
    QByteArray doc(reinterpret_cast<const char*>(bytes + kHeaderSize), n);

    RecordReader r(bytes + kHeaderSize + n, size - kHeaderSize - static_cast<size_t>(n));
    // Both results are built aside and moved in only at the end, so a throw from ReadField leaves
    // document and data as they were.
    MainDataRecord fresh;
    ReadField(r, fresh);
    NormalizeGroups(fresh);

    document = std::move(doc);
    data = std::move(fresh);
}
