/*
 * Converts between a TemplateRecord and the bytes of a template file. Encode and Decode fix the
 * byte layout field by field, Load and Read turn a whole file into a record or nothing, and Write
 * stores one. Read and Write show the open or save failure message, while Load stays silent.
 */
#include "clipeditor/TemplateFile.h"

#include <exception>

#include "clipeditor/ClipFileMessages.h"
#include "foundation/WholeFile.h"

QByteArray TemplateFile::Encode(const TemplateRecord& t)
{
    RecordWriter w;
    // The field order here must match Decode exactly.
    WriteField(w, t.Caption);
    w.VarText(t.Name);
    w.I32(t.CellCount);
    w.I16(t.Reserved);
    WriteField(w, t.Cells);
    return w.ToByteArray();
}

TemplateRecord TemplateFile::Decode(const QByteArray& bytes)
{
    RecordReader r(bytes);
    TemplateRecord t;
    ReadField(r, t.Caption);
    t.Name = r.VarText();
    t.CellCount = r.I32();
    t.Reserved = r.I16();
    ArrayLimits limits;
    limits.minDims = limits.maxDims = 1;
    // 1,001 slots, 0 to 1000, allow at most 1000 cells after the unused cell 0.
    limits.maxCount[0] = kMaxCells + 1;
    limits.minLBound[0] = limits.maxLBound[0] = 0;
    ReadField(r, t.Cells, limits);
    // The cells run 0..CellCount, so a file holding 11 cells must state a CellCount of 10.
    if (t.CellCount < 0 || t.CellCount != t.Cells.Count() - 1)
        throw RecordError("cell count does not match the cells");
    if (!r.AtEnd())
        throw RecordError("bytes after the template");
    return t;
}

std::optional<TemplateRecord> TemplateFile::Load(const QString& path)
{
    try {
        // A file that cannot be read gives nothing, as does one that Decode rejects.
        if (const std::optional<QByteArray> bytes = WholeFile::Read(path))
            return Decode(*bytes);
    } catch (const std::exception&) {
        // Not a template file (RecordError), or no memory for it.
    }
    return std::nullopt;
}

std::optional<TemplateRecord> TemplateFile::Read(const QString& path)
{
    std::optional<TemplateRecord> t = Load(path);
    if (!t)
        ClipFileMessages::OpenFailed();
    return t;
}

bool TemplateFile::Write(const QString& path, const TemplateRecord& t)
{
    bool ok = false;
    try {
        ok = WholeFile::Write(path, Encode(t));
    } catch (const std::exception&) {
        // A name longer than its count holds, or no memory for the buffer.
    }
    if (!ok)
        ClipFileMessages::SaveFailed();
    return ok;
}
