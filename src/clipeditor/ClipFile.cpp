/*
 * Turns the editor's four clip planes into clip-file bytes and back, and reads or writes whole
 * files with them. Encode writes each plane's levels and then its undo frame, plane 0 first.
 * Decode reads in that same order, with bounds set for each plane, and checks that planes 1..3
 * match plane 1's shape. It rejects any bytes left after the fourth plane. Read and Write wrap
 * these two, catch exceptions and show the failure message, so their callers only see nothing or
 * false.
 */
#include "clipeditor/ClipFile.h"

#include <exception>

#include "clipeditor/ClipFileMessages.h"
#include "foundation/RecordCodec.h"
#include "foundation/WholeFile.h"

QByteArray ClipFile::Encode(const DynArray<ClipPlane>& planes)
{
    RecordWriter w;
    for (int p = 0; p < kPlanes; ++p) {
        const ClipPlane& plane = planes(p);
        WriteField(w, plane.Levels);
        w.I32(plane.UndoFrame);
    }
    return w.ToByteArray();
}

DynArray<ClipPlane> ClipFile::Decode(const QByteArray& bytes)
{
    RecordReader r(bytes);
    DynArray<ClipPlane> planes;
    planes.ReDim(0, kPlanes - 1);
    for (int p = 0; p < kPlanes; ++p) {
        ArrayLimits limits;
        // Both indexes must start at 0. The lamp index allows 501 slots, slot 0 plus lamps 1..500.
        // The frame cap applies only from plane 1 on, so plane 0's frame count is bounded only by
        // the reader's own checks.
        limits.minDims = limits.maxDims = 2;
        limits.maxCount[0] = kMaxLamps + 1;
        if (p > 0)
            limits.maxCount[1] = kMaxFrames + 1;
        limits.minLBound[0] = limits.maxLBound[0] = 0;
        limits.minLBound[1] = limits.maxLBound[1] = 0;
        ClipPlane& plane = planes(p);
        ReadField(r, plane.Levels, limits);
        plane.UndoFrame = r.I32();
        if (p == 0)
            continue;
        const DynArray<uint8_t>& levels = plane.Levels;
        // An upper bound below 1 leaves only slot 0, which means no lamp or no frame.
        if (levels.UBound(1) < 1 || levels.UBound(2) < 1)
            throw RecordError("a clip plane without lamps or frames");
        // Plane 1 is the reference, so planes 2 and 3 are each compared with it rather than with
        // each other.
        if (p > 1 && (levels.Count(1) != planes(1).Levels.Count(1) || levels.Count(2) != planes(1).Levels.Count(2)))
            throw RecordError("clip planes of different shapes");
    }
    if (!r.AtEnd())
        throw RecordError("bytes after the fourth plane");
    return planes;
}

std::optional<DynArray<ClipPlane>> ClipFile::Read(const QString& path)
{
    try {
        if (const std::optional<QByteArray> bytes = WholeFile::Read(path))
            return Decode(*bytes);
    } catch (const std::exception&) {
        // Not a clip file (RecordError), or no memory for it.
    }
    ClipFileMessages::OpenFailed();
    return std::nullopt;
}

bool ClipFile::Write(const QString& path, const DynArray<ClipPlane>& planes)
{
    bool ok = false;
    try {
        // Encode indexes planes 0..3 directly, so a list lacking slot 0 or slot 3 is refused
        // before it is called.
        ok = planes.InRange(0) && planes.InRange(kPlanes - 1) && WholeFile::Write(path, Encode(planes));
    } catch (const std::exception&) {
        // No memory for the buffer.
    }
    if (!ok)
        ClipFileMessages::SaveFailed();
    return ok;
}
