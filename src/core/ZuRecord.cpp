/*
 * Encodes one group field by field in the order of its declaration, reads it back with limits on
 * every array, and counts its encoded size without writing. It also builds the empty group a new
 * project holds.
 */
#include "core/ZuRecord.h"

#include "foundation/EncodedSize.h"

void WriteField(RecordWriter& w, const ZuRecord& g)
{
    WriteField(w, g.Name);
    WriteField(w, g.AniRecords);
    WriteField(w, g.LampNumbers);
    WriteField(w, g.LampIds);
    WriteField(w, g.PlayOrder);
    w.I16(g.Enabled);
    w.I32(g.ZuType);
    w.I32(g.ZuTotalZhen);
    w.I32(g.Reserved1);
    w.I32(g.Reserved2);
}

void ReadField(RecordReader& r, ZuRecord& g)
{
    ReadField(r, g.Name);
    // Each array must be undimensioned or start at 0. The segment arrays have no count limit
    // beyond the bytes left.
    ReadField(r, g.AniRecords, FromZeroLimits());
    // Lamps 0..500 at most.
    ReadField(r, g.LampNumbers, FromZeroLimits(kMaxHao + 1));
    ReadField(r, g.LampIds, FromZeroLimits(kMaxHao + 1));
    ReadField(r, g.PlayOrder, FromZeroLimits());
    g.Enabled = r.I16();
    g.ZuType = r.I32();
    g.ZuTotalZhen = r.I32();
    g.Reserved1 = r.I32();
    g.Reserved2 = r.I32();
}

size_t EncodedSize(const ZuRecord& g)
{
    // The total must equal what WriteField writes. AniRecords and LampIds are summed as their
    // descriptor plus each element, and 2 + 16 is Enabled and the four 32-bit values.
    size_t n = EncodedSize(g.Name) + DescriptorSize(g.AniRecords);
    for (const AniRecord& a : g.AniRecords.Storage())
        n += EncodedSize(a);
    n += EncodedSize(g.LampNumbers) + DescriptorSize(g.LampIds);
    for (const IdList& l : g.LampIds.Storage())
        n += EncodedSize(l.Ids);
    n += EncodedSize(g.PlayOrder) + 2 + 16;
    return n;
}

void InitEmptyGroup(ZuRecord& g)
{
    // Resetting first empties every field, including PlayOrder, which is left undimensioned.
    g = ZuRecord{};
    g.LampNumbers.ReDim(0, 0);
    g.LampIds.ReDim(0, 0);
    g.LampIds(0).Ids.ReDim(0, 0);
    g.AniRecords.ReDim(0, 0);
    g.AniRecords(0).Frames.ReDim(0, 0);
    g.AniRecords(0).Frames(0).Colors.ReDim(0, 0);
}
