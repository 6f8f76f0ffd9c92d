#pragma once
// Writes side files of the previous version for the tests: the old records
// in the record encoding, field by field, as the previous version stored
// them. The program itself never writes this format.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <initializer_list>

#include "foundation/RecordCodec.h"
#include "upgrade/OldMainData.h"

inline void WriteField(RecordWriter& w, const LampFlags& f) { WriteField(w, f.Flags); }

inline void WriteField(RecordWriter& w, const OldAniRecord& a)
{
    w.I32(a.AniPos);
    w.I32(a.ZhenCount);
    w.I16(a.InUse);
    w.I16(a.RGBInPhase);
    WriteFixedArray(w, a.Para);
    WriteField(w, a.Frames);
}

inline void WriteField(RecordWriter& w, const OldZuRecord& g)
{
    WriteField(w, g.AniRecords);
    WriteField(w, g.LampNumbers);
    WriteField(w, g.LampIds);
    WriteField(w, g.PlayOrder);
    w.I16(g.Enabled);
    w.I32(g.ZuType);
    w.I32(g.ZuTotalZhen);
}

// The side file of m; ZuHaoIds is written as given (the conversion drops
// it). Returns the offset of SpeedIndex through speedAt when asked.
inline QByteArray EncodeOldMainData(const OldMainData& m, const DynArray<IdList>& zuHaoIds = {},
                                    size_t* speedAt = nullptr)
{
    RecordWriter w;
    WriteField(w, m.Groups);
    WriteField(w, m.IdTable);
    WriteField(w, zuHaoIds);
    if (speedAt)
        *speedAt = w.Size();
    w.I32(m.SpeedIndex);
    w.I32(m.Spare);
    w.I32(m.CarriedValue);
    w.I32(m.MaxZuCount);
    w.I32(m.MaxHaoCount);
    w.I32(m.TotalZhen);
    return w.ToByteArray();
}

inline bool WriteFileBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Builders of old records, indices from 0 with element 0 empty.
template <class T>
DynArray<T> From0(std::initializer_list<T> items)
{
    DynArray<T> a;
    a.ReDim(0, static_cast<int32_t>(items.size()));
    int32_t i = 1;
    for (const T& t : items)
        a(i++) = t;
    return a;
}

// One lamp's frame flags for frames 1..n.
inline LampFlags Flags(std::initializer_list<uint8_t> frames)
{
    return LampFlags{From0<uint8_t>(frames)};
}

inline IdList Ids(std::initializer_list<int32_t> ids)
{
    return IdList{From0<int32_t>(ids)};
}

// A segment at play position pos with its lamps' flags.
inline OldAniRecord OldSegment(int32_t pos, int32_t zhen, int16_t inUse, std::initializer_list<LampFlags> lamps)
{
    OldAniRecord a;
    a.AniPos = pos;
    a.ZhenCount = zhen;
    a.InUse = inUse;
    a.Frames = From0<LampFlags>(lamps);
    return a;
}

// A group of an old type with its segments and lamps (numbers 1..n, each lamp
// with its IDs); its play order never dimensioned.
inline OldZuRecord OldGroup(int32_t oldType, int16_t enabled, std::initializer_list<OldAniRecord> segments,
                            std::initializer_list<IdList> lamps)
{
    OldZuRecord g;
    g.ZuType = oldType;
    g.Enabled = enabled;
    g.AniRecords = From0<OldAniRecord>(segments);
    g.LampIds = From0<IdList>(lamps);
    g.LampNumbers.ReDim(0, static_cast<int32_t>(lamps.size()));
    for (int32_t l = 1; l <= g.LampNumbers.UBound(); ++l)
        g.LampNumbers(l) = l;
    return g;
}

// A minimal well-formed side file: groups 0..1, group 1 a single-colour
// group with one segment of one lamp, an ID table 0..1.
inline OldMainData SmallOldProject()
{
    OldMainData m;
    m.Groups = From0<OldZuRecord>({OldGroup(0, -1, {OldSegment(1, 2, -1, {Flags({1, 0})})}, {Ids({1})})});
    m.IdTable = From0<IdEntry>({IdEntry{1, 1, -1}});
    m.SpeedIndex = 2;
    m.MaxZuCount = 120;
    m.MaxHaoCount = 500;
    m.TotalZhen = 2;
    return m;
}
