#pragma once
// Writer of the record encoding shared by every binary file: little-endian,
// 16-bit Booleans, texts as a 16-bit byte count and their raw bytes, dynamic
// arrays as a descriptor and their elements, no alignment gaps.
#include <QByteArray>
#include <cstdint>
#include <cstring>
#include <vector>

class RecordWriter {
public:
    RecordWriter() = default;
    void Reserve(size_t bytes) { buf_.reserve(bytes); }
    // Empties the buffer and keeps its capacity (for writers that hand their
    // output on in pieces).
    void Clear() { buf_.clear(); }

    void I16(int16_t v) { put(&v, 2); }
    void I32(int32_t v) { put(&v, 4); }
    void F32(float v) { put(&v, 4); }
    void U8(uint8_t v) { buf_.push_back(v); }
    // A Boolean as its raw 16-bit value (-1 True, 0 False in this program).
    void Bool16(int16_t raw) { I16(raw); }
    // Variable text: 16-bit count then the bytes. Throws RecordError when the
    // text is longer than 65,535 bytes, which the encoding cannot hold.
    void VarText(const QByteArray& bytes);
    // Fixed text of n bytes: padded with blanks, or cut, to exactly n.
    void FixedText(const QByteArray& bytes, int n);
    void Bytes(const void* p, size_t n) { put(p, n); }
    // Descriptor of a dynamic array: dimension count, then per dimension the
    // element count and the lower bound, first dimension first.
    void Descriptor(int dims, const int32_t* counts, const int32_t* lbounds);

    size_t Size() const { return buf_.size(); }
    const std::vector<uint8_t>& Buffer() const { return buf_; }
    QByteArray ToByteArray() const
    {
        return QByteArray(reinterpret_cast<const char*>(buf_.data()), static_cast<qsizetype>(buf_.size()));
    }

private:
    void put(const void* p, size_t n)
    {
        // The program runs on little-endian machines only (checked at build).
        const size_t at = buf_.size();
        buf_.resize(at + n);
        if (n)
            std::memcpy(buf_.data() + at, p, n);
    }
    std::vector<uint8_t> buf_;
};
