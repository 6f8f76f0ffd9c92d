#pragma once
// Bounded reader of the record encoding. Every count is checked against the
// bytes left (and the caller's limits) before anything is allocated; a
// malformed buffer raises RecordError and never reads past its end.
#include <QByteArray>
#include <cstdint>
#include <cstring>

#include "foundation/RecordError.h"

// Limits a reader applies to one dynamic array: the dimension counts it
// accepts and the range of each dimension's count and lower bound.
struct ArrayLimits {
    int minDims = 0;
    int maxDims = 2;
    int64_t maxCount[2] = {INT32_MAX, INT32_MAX};
    int64_t minLBound[2] = {INT32_MIN, INT32_MIN};
    int64_t maxLBound[2] = {INT32_MAX, INT32_MAX};
};

struct ArrayDescriptor {
    int dims = 0;
    int32_t counts[2] = {0, 0};
    int32_t lbounds[2] = {0, 0};
    int64_t Elements() const
    {
        if (dims == 0)
            return 0;
        int64_t n = 1;
        for (int d = 0; d < dims; ++d)
            n *= counts[d];
        return n;
    }
};

class RecordReader {
public:
    RecordReader(const void* data, size_t size)
        : p_(static_cast<const uint8_t*>(data)), size_(size) {}
    explicit RecordReader(const QByteArray& b)
        : RecordReader(b.constData(), static_cast<size_t>(b.size())) {}

    size_t Position() const { return pos_; }
    size_t Remaining() const { return size_ - pos_; }
    bool AtEnd() const { return pos_ == size_; }

    int16_t I16() { int16_t v; get(&v, 2); return v; }
    int32_t I32() { int32_t v; get(&v, 4); return v; }
    float F32() { float v; get(&v, 4); return v; }
    uint8_t U8() { uint8_t v; get(&v, 1); return v; }
    int16_t Bool16() { return I16(); }
    // Variable text; maxBytes limits what the field accepts.
    QByteArray VarText(int maxBytes = 65535);
    QByteArray FixedText(int n);
    void Bytes(void* out, size_t n) { get(out, n); }
    // A view of the next n bytes, which are then skipped.
    const uint8_t* Take(size_t n)
    {
        need(n);
        const uint8_t* at = p_ + pos_;
        pos_ += n;
        return at;
    }
    void Skip(size_t n) { need(n); pos_ += n; }

    // Reads a descriptor and checks it against the limits and against the
    // bytes left, given the least number of bytes one element takes.
    ArrayDescriptor Descriptor(const ArrayLimits& limits, size_t minElementBytes);

    // Throws RecordError unless n more bytes are there.
    void need(size_t n) const
    {
        if (n > size_ - pos_)
            throw RecordError("record truncated");
    }

private:
    void get(void* out, size_t n)
    {
        need(n);
        if (n)
            std::memcpy(out, p_ + pos_, n);
        pos_ += n;
    }
    const uint8_t* p_;
    size_t size_;
    size_t pos_ = 0;
};
