/*
 * Reads one old animation segment in its stored field order, then each lamp's frame flags through
 * the bounded array reader.
 */
#include "upgrade/OldAniRecord.h"

#include "upgrade/OldArrayReader.h"

void ReadOldField(RecordReader& r, LampFlags& f, bool walked)
{
    ReadField(r, f.Flags, OldArrayLimits(walked));
}

void ReadOldField(RecordReader& r, OldAniRecord& a, bool walked)
{
    a.AniPos = r.I32();
    a.ZhenCount = r.I32();
    a.InUse = r.I16();
    a.RGBInPhase = r.I16();
    ReadFixedArray(r, a.Para);
    // Only the lamps from 1 up of a walked segment must have dimensioned flags.
    ReadOldArray(r, a.Frames, OldArrayLimits(walked), RecordSize<LampFlags>::min,
                 [walked](RecordReader& in, LampFlags& f, int64_t lamp) { ReadOldField(in, f, walked && lamp >= 1); });
}
