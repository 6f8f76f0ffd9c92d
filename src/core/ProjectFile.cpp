#include "core/ProjectFile.h"

#include <cstring>
#include <limits>

namespace {
constexpr char kTagMark[] = "ZorlantlumVer3";
constexpr size_t kTagMarkSize = sizeof kTagMark - 1;
} // namespace

bool ProjectFile::HasCurrentTag(const uint8_t* data, size_t size)
{
    return size >= 4 + kTagMarkSize && std::memcmp(data + 4, kTagMark, kTagMarkSize) == 0;
}

void ProjectFile::Encode(RecordWriter& w, const QByteArray& document, const MainDataRecord& data)
{
    if (document.size() > std::numeric_limits<int32_t>::max())
        throw RecordError("drawing document too large for the project file");
    w.I32(static_cast<int32_t>(document.size()));
    w.FixedText(ProjectVersionTag(), 30);
    w.Bytes(document.constData(), static_cast<size_t>(document.size()));
    WriteField(w, data);
}

size_t ProjectFile::EncodedSize(const QByteArray& document, const MainDataRecord& data)
{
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
    if (n < 0 || static_cast<size_t>(n) > size - kHeaderSize)
        throw RecordError("drawing document beyond the end of the file");
    QByteArray doc(reinterpret_cast<const char*>(bytes + kHeaderSize), n);

    RecordReader r(bytes + kHeaderSize + n, size - kHeaderSize - static_cast<size_t>(n));
    MainDataRecord fresh;
    ReadField(r, fresh);
    NormalizeGroups(fresh);

    document = std::move(doc);
    data = std::move(fresh);
}
