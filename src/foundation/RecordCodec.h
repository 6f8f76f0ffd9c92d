#pragma once
// Field-by-field encoding of records. Each record type provides
//   void WriteField(RecordWriter&, const R&);
//   void ReadField(RecordReader&, R&);
// next to its declaration (found by argument-dependent lookup) and, when one
// element takes more than one byte on disk, a RecordSize<R> specialisation so
// that readers can bound array counts before they allocate.
#include <QByteArray>
#include <cstdint>
#include <type_traits>

#include "foundation/DynArray.h"
#include "foundation/RecordReader.h"
#include "foundation/RecordWriter.h"

// The least number of bytes one encoded element of T takes.
template <class T>
struct RecordSize {
    static constexpr size_t min = 1;
};
template <> struct RecordSize<int16_t> { static constexpr size_t min = 2; };
template <> struct RecordSize<int32_t> { static constexpr size_t min = 4; };
template <> struct RecordSize<float> { static constexpr size_t min = 4; };
template <> struct RecordSize<uint8_t> { static constexpr size_t min = 1; };
template <> struct RecordSize<QByteArray> { static constexpr size_t min = 2; };
template <class U> struct RecordSize<DynArray<U>> { static constexpr size_t min = 2; };

// A fixed-length text field of N bytes, kept as the raw bytes read.
template <int N>
struct FixedText {
    QByteArray bytes = QByteArray(N, ' ');
    bool operator==(const FixedText&) const = default;
};
template <int N> struct RecordSize<FixedText<N>> { static constexpr size_t min = N; };

inline void WriteField(RecordWriter& w, int16_t v) { w.I16(v); }
inline void WriteField(RecordWriter& w, int32_t v) { w.I32(v); }
inline void WriteField(RecordWriter& w, float v) { w.F32(v); }
inline void WriteField(RecordWriter& w, uint8_t v) { w.U8(v); }
inline void WriteField(RecordWriter& w, const QByteArray& text) { w.VarText(text); }
template <int N>
void WriteField(RecordWriter& w, const FixedText<N>& t) { w.FixedText(t.bytes, N); }

inline void ReadField(RecordReader& r, int16_t& v) { v = r.I16(); }
inline void ReadField(RecordReader& r, int32_t& v) { v = r.I32(); }
inline void ReadField(RecordReader& r, float& v) { v = r.F32(); }
inline void ReadField(RecordReader& r, uint8_t& v) { v = r.U8(); }
inline void ReadField(RecordReader& r, QByteArray& text) { text = r.VarText(); }
template <int N>
void ReadField(RecordReader& r, FixedText<N>& t) { t.bytes = r.FixedText(N); }

template <class T>
constexpr bool kBulkField = std::is_same_v<T, int16_t> || std::is_same_v<T, int32_t>
    || std::is_same_v<T, float> || std::is_same_v<T, uint8_t>;

// A dynamic array: its descriptor, then its elements in storage order.
template <class T>
void WriteField(RecordWriter& w, const DynArray<T>& a)
{
    int32_t counts[2] = {0, 0};
    int32_t lbounds[2] = {0, 0};
    for (int d = 1; d <= a.Dims(); ++d) {
        counts[d - 1] = a.Count(d);
        lbounds[d - 1] = a.LBound(d);
    }
    w.Descriptor(a.Dims(), counts, lbounds);
    if constexpr (kBulkField<T>) {
        w.Bytes(a.Data(), a.Size() * sizeof(T));
    } else {
        for (const T& e : a.Storage())
            WriteField(w, e);
    }
}

// Reads a dynamic array into a; the limits bound its descriptor. Element
// records are read with their own ReadField (and their own limits).
template <class T>
void ReadField(RecordReader& r, DynArray<T>& a, const ArrayLimits& limits = ArrayLimits{})
{
    const ArrayDescriptor d = r.Descriptor(limits, RecordSize<T>::min);
    DynArray<T> fresh;
    fresh.ReDimCounts(d.dims, d.counts, d.lbounds);
    if constexpr (kBulkField<T>) {
        r.Bytes(fresh.Data(), fresh.Size() * sizeof(T));
    } else {
        for (T& e : fresh.Storage())
            ReadField(r, e);
    }
    a = std::move(fresh);
}

// A fixed-size array: its elements only.
template <class T, size_t N>
void WriteFixedArray(RecordWriter& w, const T (&a)[N])
{
    for (const T& e : a)
        WriteField(w, e);
}
template <class T, size_t N>
void ReadFixedArray(RecordReader& r, T (&a)[N])
{
    for (T& e : a)
        ReadField(r, e);
}
