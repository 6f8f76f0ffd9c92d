/*
 * Writes and reads a style record in one fixed field order. The read side builds a separate
 * record, so the target is replaced only after every field has been read.
 */
#include "core/AniStyleRecord.h"

#include <utility>

#include "core/ProjectLimits.h"

void WriteField(RecordWriter& w, const AniStyleRecord& s)
{
    w.I32(s.Reserved1);
    w.I32(s.Reserved2);
    w.I32(s.ZuType);
    WriteField(w, s.ElementShapes);
    w.I32(s.ClipLampCount);
    w.I32(s.Reserved3);
    w.I16(s.IsRGB);
    w.I32(s.ClipFrameCount);
    w.I32(s.EditChannel);
    w.I16(s.PreviewRed);
    w.I16(s.PreviewGreen);
    w.I16(s.PreviewBlue);
    w.I16(s.RGBInPhase);
    WriteFixedArray(w, s.EditParaTable);
}

void ReadField(RecordReader& r, AniStyleRecord& s)
{
    // Because fields are read into fresh, a RecordError thrown partway leaves s unchanged. The
    // final move replaces every field of s, ElementShapes included.
    AniStyleRecord fresh;
    fresh.Reserved1 = r.I32();
    fresh.Reserved2 = r.I32();
    fresh.ZuType = r.I32();
    // ElementShapes is read with lower bound 0, which matches its indexing per lamp from 0 to
    // ClipLampCount.
    ReadField(r, fresh.ElementShapes, FromZeroLimits());
    fresh.ClipLampCount = r.I32();
    fresh.Reserved3 = r.I32();
    fresh.IsRGB = r.I16();
    fresh.ClipFrameCount = r.I32();
    fresh.EditChannel = r.I32();
    fresh.PreviewRed = r.I16();
    fresh.PreviewGreen = r.I16();
    fresh.PreviewBlue = r.I16();
    fresh.RGBInPhase = r.I16();
    ReadFixedArray(r, fresh.EditParaTable);
    s = std::move(fresh);
}
