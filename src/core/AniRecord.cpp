/*
 * Encodes an animation segment field by field in the record encoding and reads it back in the same
 * order, with the Frames lamp count capped. It also computes the size of that encoding without
 * writing anything.
 */
#include "core/AniRecord.h"

#include "foundation/EncodedSize.h"

void WriteField(RecordWriter& w, const AniRecord& a)
{
    WriteField(w, a.Name);
    w.I32(a.AniPos);
    w.I32(a.ZhenCount);
    w.I16(a.InUse);
    w.I16(a.RGBInPhase);
    w.Bytes(a.Para, sizeof a.Para);
    WriteField(w, a.Frames);
}

void ReadField(RecordReader& r, AniRecord& a)
{
    ReadField(r, a.Name);
    a.AniPos = r.I32();
    a.ZhenCount = r.I32();
    a.InUse = r.I16();
    a.RGBInPhase = r.I16();
    r.Bytes(a.Para, sizeof a.Para);
    // One entry per lamp: at most lamps 0..500.
    ReadField(r, a.Frames, FromZeroLimits(kMaxHao + 1));
}

size_t EncodedSize(const AniRecord& a)
{
    // 2 is Name's count field, and the Name bytes follow it. 12 is AniPos and ZhenCount (4 each)
    // plus InUse and RGBInPhase (2 each). DescriptorSize covers only the Frames descriptor, so the
    // loop adds each lamp's Colors array.
    size_t n = 2 + static_cast<size_t>(a.Name.size()) + 12 + sizeof a.Para + DescriptorSize(a.Frames);
    for (const LampFrames& f : a.Frames.Storage())
        n += EncodedSize(f.Colors);
    return n;
}
