/*
 * Encodes one drawn element's saved look, and a lamp's list of such elements, in the record
 * encoding. Both sides use the same field order.
 */
#include "core/ElementShape.h"

#include "core/ProjectLimits.h"

void WriteField(RecordWriter& w, const ElementShape& e)
{
    WriteField(w, e.Reserved1);
    w.I32(e.ID);
    w.I32(e.LineColor);
    w.I32(e.FillColor);
    w.I16(e.Hidden);
    // Reserved2 goes out as its 16 raw bytes, which keeps the width that RecordSize<ElementShape>
    // counts.
    w.Bytes(e.Reserved2.data(), e.Reserved2.size());
}

void ReadField(RecordReader& r, ElementShape& e)
{
    ReadField(r, e.Reserved1);
    e.ID = r.I32();
    e.LineColor = r.I32();
    e.FillColor = r.I32();
    e.Hidden = r.I16();
    r.Bytes(e.Reserved2.data(), e.Reserved2.size());
}

void WriteField(RecordWriter& w, const ElementShapeList& l)
{
    WriteField(w, l.Items);
}

void ReadField(RecordReader& r, ElementShapeList& l)
{
    ReadField(r, l.Items, FromZeroLimits());
}
