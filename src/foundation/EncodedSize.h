#pragma once
// Sizes of fields in the record encoding, to reserve a writer's buffer.
#include <QByteArray>
#include <cstddef>

#include "foundation/RecordCodec.h"

template <class T>
size_t DescriptorSize(const DynArray<T>& a)
{
    return 2 + 8 * static_cast<size_t>(a.Dims());
}

// A dynamic array of 16-bit, 32-bit, float or byte elements.
template <class T>
size_t EncodedSize(const DynArray<T>& a)
{
    static_assert(kBulkField<T>);
    return DescriptorSize(a) + a.Size() * sizeof(T);
}

inline size_t EncodedSize(const QByteArray& text)
{
    return 2 + static_cast<size_t>(text.size());
}
