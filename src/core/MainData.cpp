/*
 * Writes, reads and sizes the project's main record in the record encoding, and extends the group
 * table to its full range. Reading checks each array's shape against the project limits and
 * replaces the target only after everything has been read and checked. NormalizeGroups brings a
 * Groups table of any other shape to exactly 1..kMaxZu.
 */
#include "core/MainData.h"

#include "foundation/EncodedSize.h"
#include "core/ProjectLimits.h"

QByteArray ProjectVersionTag()
{
    QByteArray tag("ZorlantlumVer3.00");
    // The tag is padded with spaces to 30 characters, the width that EncodedSize counts for it.
    tag.append(QByteArray(30 - tag.size(), ' '));
    return tag;
}

void WriteField(RecordWriter& w, const MainDataRecord& m)
{
    WriteField(w, m.VersionTag);
    w.I32(m.Reserved1);
    w.I32(m.Reserved2);
    w.I32(m.SpeedIndex);
    w.I32(m.Reserved3);
    w.I32(m.MaxZuCount);
    w.I32(m.MaxHaoCount);
    w.I32(m.TotalZhen);
    WriteField(w, m.Groups);
    WriteField(w, m.IdTable);
    WriteField(w, m.ZuHaoIds);
}

void ReadField(RecordReader& r, MainDataRecord& m)
{
    MainDataRecord fresh;
    ReadField(r, fresh.VersionTag);
    fresh.Reserved1 = r.I32();
    fresh.Reserved2 = r.I32();
    fresh.SpeedIndex = r.I32();
    fresh.Reserved3 = r.I32();
    fresh.MaxZuCount = r.I32();
    fresh.MaxHaoCount = r.I32();
    fresh.TotalZhen = r.I32();

    // Groups 1..120; a project saved after an upgrade starts at 0.
    ArrayLimits groups;
    // Groups may be absent (0 dimensions), may start at 0 or 1, and may hold at most kMaxZu + 1
    // entries.
    groups.minDims = 0;
    groups.maxDims = 1;
    groups.maxCount[0] = kMaxZu + 1;
    groups.minLBound[0] = 0;
    groups.maxLBound[0] = 1;
    ReadField(r, fresh.Groups, groups);

    ArrayLimits ids;
    // The ID table must be one-dimensional and start at 0; its length is not capped here.
    ids.minDims = 1;
    ids.maxDims = 1;
    ids.minLBound[0] = ids.maxLBound[0] = 0;
    ReadField(r, fresh.IdTable, ids);

    // Exactly (group 0..120, number 0..500).
    ArrayLimits lists;
    lists.minDims = lists.maxDims = 2;
    for (int d = 0; d < 2; ++d)
        lists.minLBound[d] = lists.maxLBound[d] = 0;
    lists.maxCount[0] = kMaxZu + 1;
    lists.maxCount[1] = kMaxHao + 1;
    ReadField(r, fresh.ZuHaoIds, lists);
    // maxCount only caps the counts, so this check requires the full table of (kMaxZu + 1) by
    // (kMaxHao + 1) lists.
    if (fresh.ZuHaoIds.Count(1) != kMaxZu + 1 || fresh.ZuHaoIds.Count(2) != kMaxHao + 1)
        throw RecordError("group and number lists of the wrong size");

    m = std::move(fresh);
}

size_t EncodedSize(const MainDataRecord& m)
{
    // 30 is the version tag and 28 is the seven 32-bit fields. Each IdEntry adds a fixed 10 bytes,
    // while groups and ID lists are sized one by one.
    size_t n = 30 + 28 + DescriptorSize(m.Groups);
    for (const ZuRecord& g : m.Groups.Storage())
        n += EncodedSize(g);
    n += DescriptorSize(m.IdTable) + m.IdTable.Size() * 10;
    n += DescriptorSize(m.ZuHaoIds);
    for (const IdList& l : m.ZuHaoIds.Storage())
        n += EncodedSize(l.Ids);
    return n;
}

void NormalizeGroups(MainDataRecord& m)
{
    // A table that already covers exactly 1..kMaxZu is left as it is.
    if (m.Groups.IsDimensioned() && m.Groups.LBound() == 1 && m.Groups.UBound() == kMaxZu)
        return;
    const bool was = m.Groups.IsDimensioned();
    const int32_t oldHi = was ? m.Groups.UBound() : 0;
    m.Groups.ReDimPreserve(1, kMaxZu);
    if (!was) {
        for (ZuRecord& g : m.Groups.Storage())
            InitEmptyGroup(g);
        return;
    }
    // Only groups above the old upper bound, starting no lower than group 1, are set up as empty.
    // A table that had no dimensions gets every entry set up in the loop above.
    for (int32_t zu = std::max<int32_t>(oldHi + 1, 1); zu <= kMaxZu; ++zu)
        InitEmptyGroup(m.Groups(zu));
}
