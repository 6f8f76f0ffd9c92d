/*
 * Implements the reader's text fields and the dynamic-array descriptor check. Every read goes
 * through need before bytes are copied, so a short buffer raises RecordError before anything past
 * its end is touched.
 */
#include "foundation/RecordReader.h"

QByteArray RecordReader::VarText(int maxBytes)
{
    // The count is read as unsigned 16 bits, so 0xFFFF means 65535 bytes, not -1.
    const uint16_t n = static_cast<uint16_t>(I16());
    if (n > maxBytes)
        throw RecordError("text longer than its field allows");
    need(n);
    QByteArray b(reinterpret_cast<const char*>(p_ + pos_), n);
    pos_ += n;
    return b;
}

QByteArray RecordReader::FixedText(int n)
{
    need(static_cast<size_t>(n));
    QByteArray b(reinterpret_cast<const char*>(p_ + pos_), n);
    pos_ += static_cast<size_t>(n);
    return b;
}

ArrayDescriptor RecordReader::Descriptor(const ArrayLimits& limits, size_t minElementBytes)
{
    ArrayDescriptor d;
    const int16_t dims = I16();
    // Whatever the limits say, the encoding holds at most two dimensions.
    if (dims < 0 || dims > 2 || dims < limits.minDims || dims > limits.maxDims)
        throw RecordError("array has a dimension count this field does not allow");
    d.dims = dims;
    for (int i = 0; i < dims; ++i) {
        d.counts[i] = I32();
        d.lbounds[i] = I32();
        if (d.counts[i] < 0)
            throw RecordError("negative array count");
        if (d.counts[i] > limits.maxCount[i])
            throw RecordError("array count beyond its field's limit");
        if (d.lbounds[i] < limits.minLBound[i] || d.lbounds[i] > limits.maxLBound[i])
            throw RecordError("array lower bound outside its field's limits");
        // For example, lower bound 2147483000 with count 1000 reaches 2147483999, which is past
        // INT32_MAX, so it is refused.
        if (static_cast<int64_t>(d.lbounds[i]) + d.counts[i] - 1 > INT32_MAX)
            throw RecordError("array upper bound beyond 32 bits");
    }
    const int64_t elements = d.Elements();
    // Each element takes at least minElementBytes. A count needing more bytes than remain is
    // rejected here, before the caller allocates. Comparing elements first keeps the product from
    // being trusted when the count alone is already too large.
    const uint64_t bytes = static_cast<uint64_t>(elements) * (minElementBytes ? minElementBytes : 1);
    if (minElementBytes && (elements > static_cast<int64_t>(Remaining()) || bytes > Remaining()))
        throw RecordError("array count beyond the end of the data");
    return d;
}
