#pragma once
// The project file: the byte length N of the drawing document (32-bit), the
// 30-byte version tag, the N bytes of the main canvas's document, then the
// project record in the record encoding.
#include <QByteArray>
#include <QIODevice>
#include <functional>
#include <cstddef>
#include <cstdint>

#include "core/MainData.h"

class ProjectFile {
public:
    static constexpr size_t kHeaderSize = 34;

    // True when the tag at offset 4 starts with "ZorlantlumVer3", the mark of
    // a project of this version.
    static bool HasCurrentTag(const uint8_t* data, size_t size);

    // Appends the whole file to w. Throws RecordError when the document or a
    // text of the record is too long for its count.
    static void Encode(RecordWriter& w, const QByteArray& document, const MainDataRecord& data);
    // Writes the whole file to out in pieces of about one group, through one
    // buffer that is reused. Returns false when out fails; throws RecordError
    // as Encode (out then holds part of the file).
    static bool Write(QIODevice& out, const QByteArray& document, const MainDataRecord& data);
    // Bytes Encode writes.
    static size_t EncodedSize(const QByteArray& document, const MainDataRecord& data);

    // Decodes a whole file into document and data, with Groups brought to
    // 1..120. Throws RecordError when the file is not a project of this
    // version or does not hold what its lengths and descriptors claim; the
    // outputs are then untouched.
    static void Decode(const uint8_t* bytes, size_t size, QByteArray& document, MainDataRecord& data);

private:
    // Encodes into w, calling flush after the header and after each group
    // and table; flush may empty w. Stops when flush returns false.
    static bool EncodeTo(RecordWriter& w, const QByteArray& document, const MainDataRecord& data,
                         const std::function<bool(RecordWriter&)>& flush);
};
