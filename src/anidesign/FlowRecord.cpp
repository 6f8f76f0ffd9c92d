/*
 * WriteField and ReadField are mirror pairs that handle the fields in declaration order with fixed
 * widths. The bytes are the file layout, so any change to one side's order or widths must also be
 * made on the other. Decoding reads into a fresh table and replaces the caller's table only after
 * the whole read succeeds.
 */
#include "anidesign/FlowRecord.h"

#include <new>

#include "core/ProjectLimits.h"

FlowTable FlowTable::Blank()
{
    FlowTable t;
    // ReDim(0, 0) gives Items exactly one element, the blank record at index 0.
    t.Items.ReDim(0, 0);
    return t;
}

void WriteField(RecordWriter& w, const FlowPoint& p)
{
    w.F32(p.X);
    w.F32(p.Y);
}

void WriteField(RecordWriter& w, const FlowPath& p)
{
    WriteField(w, p.Points);
    w.I32(p.Reserved1);
}

void WriteField(RecordWriter& w, const FlowRecord& rec)
{
    w.I32(rec.Zu);
    w.I32(rec.FlowType);
    w.I32(rec.Speed);
    w.I32(rec.Spacing);
    w.I32(rec.LampWidth);
    w.I32(rec.Ways);
    WriteField(w, rec.Paths);
    w.I32(rec.Color);
    w.I32(rec.Diameter);
    // ShowLines goes out as a 16-bit Boolean, which matches its int16_t field and the 2 bytes
    // counted in RecordSize.
    w.Bool16(rec.ShowLines);
}

void WriteField(RecordWriter& w, const FlowTable& t)
{
    WriteField(w, t.Items);
}

void ReadField(RecordReader& r, FlowPoint& p)
{
    p.X = r.F32();
    p.Y = r.F32();
}

void ReadField(RecordReader& r, FlowPath& p)
{
    ReadField(r, p.Points, FromZeroLimits());
    p.Reserved1 = r.I32();
}

void ReadField(RecordReader& r, FlowRecord& rec)
{
    rec.Zu = r.I32();
    rec.FlowType = r.I32();
    rec.Speed = r.I32();
    rec.Spacing = r.I32();
    rec.LampWidth = r.I32();
    rec.Ways = r.I32();
    ReadField(r, rec.Paths, FromZeroLimits());
    rec.Color = r.I32();
    rec.Diameter = r.I32();
    rec.ShowLines = r.Bool16();
}

void ReadField(RecordReader& r, FlowTable& t)
{
    ReadField(r, t.Items, FromZeroLimits());
}

QByteArray EncodeFlowTable(const FlowTable& t)
{
    RecordWriter w;
    WriteField(w, t);
    return w.ToByteArray();
}

bool DecodeFlowTable(const uint8_t* data, size_t size, FlowTable& t, QString* error)
{
    try {
        RecordReader r(data, size);
        FlowTable fresh;
        ReadField(r, fresh);
        // Trailing bytes are a fault, so the buffer must hold exactly one table.
        if (!r.AtEnd())
            throw RecordError("data after the end of the flow list");
        // Moved into t only after the read has fully succeeded, so any throw leaves t as it was.
        t = std::move(fresh);
        return true;
    } catch (const RecordError& e) {
        if (error)
            *error = QString::fromStdString(e.what());
    } catch (const std::bad_alloc&) {
        if (error)
            *error = QStringLiteral("内存不足");
    }
    return false;
}

bool DecodeFlowTable(const QByteArray& bytes, FlowTable& t, QString* error)
{
    return DecodeFlowTable(reinterpret_cast<const uint8_t*>(bytes.constData()), static_cast<size_t>(bytes.size()),
                           t, error);
}
