/*
 * Reads one old group in stored order: the segment, lamp number, lamp ID and play order arrays,
 * then the Enabled, type and frame-total tail.
 */
#include "upgrade/OldZuRecord.h"

#include "upgrade/OldArrayReader.h"

void ReadOldField(RecordReader& r, OldZuRecord& g, bool walked)
{
    ReadOldArray(r, g.AniRecords, OldArrayLimits(walked), RecordSize<OldAniRecord>::min,
                 [walked](RecordReader& in, OldAniRecord& a, int64_t segment) {
                     // Element 0 carries nothing, so the walked requirement passes only to
                     // segments from 1 up.
                     ReadOldField(in, a, walked && segment >= 1);
                 });
    ReadField(r, g.LampNumbers, OldArrayLimits(walked));
    ReadOldArray(r, g.LampIds, OldArrayLimits(walked), RecordSize<IdList>::min,
                 [walked](RecordReader& in, IdList& l, int64_t lamp) {
                     ReadField(in, l.Ids, OldArrayLimits(walked && lamp >= 1));
                 });
    // A play order stored empty is an empty table.
    ReadField(r, g.PlayOrder, OldArrayLimits(false));
    // The tail totals 2 + 4 + 4 bytes, the 10 in the record's minimum size.
    g.Enabled = r.I16();
    g.ZuType = r.I32();
    g.ZuTotalZhen = r.I32();
}
