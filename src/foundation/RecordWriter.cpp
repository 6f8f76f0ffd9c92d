/*
 * Implements the writer's text fields and array descriptors, each appending to the same buffer
 * through put.
 */
#include "foundation/RecordWriter.h"
#include "foundation/RecordError.h"

#include <bit>

static_assert(std::endian::native == std::endian::little, "the record encoding assumes a little-endian machine");

void RecordWriter::VarText(const QByteArray& bytes)
{
    if (bytes.size() > 65535)
        throw RecordError("text longer than 65,535 bytes");
    const uint16_t n = static_cast<uint16_t>(bytes.size());
    put(&n, 2);
    put(bytes.constData(), static_cast<size_t>(bytes.size()));
}

void RecordWriter::FixedText(const QByteArray& bytes, int n)
{
    // With n = 4, "ab" is written as "ab  " and "abcdef" as "abcd".
    QByteArray b = bytes.left(n);
    if (b.size() < n)
        b.append(QByteArray(n - b.size(), ' '));
    put(b.constData(), static_cast<size_t>(n));
}

void RecordWriter::Descriptor(int dims, const int32_t* counts, const int32_t* lbounds)
{
    // With zero dimensions only the count is written, and the reader takes that back as an empty
    // array.
    I16(static_cast<int16_t>(dims));
    for (int d = 0; d < dims; ++d) {
        I32(counts[d]);
        I32(lbounds[d]);
    }
}
