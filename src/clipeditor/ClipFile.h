#pragma once
// Clip files (.zlc): the editor's four planes written whole, planes 0..3
// back to back, each as its levels (a two-index array with its descriptor,
// lamp index fastest) and its 32-bit undo frame. Planes 1..3 have the
// clip's shape; plane 0 keeps the shape it was loaded with.
//
// The reader is bounded and all-or-nothing: each plane two-index from 0,
// at most 500 lamps, planes 1..3 of one shape with 1..999 frames, every
// count checked against the bytes left, nothing after the fourth plane.
#include <QByteArray>
#include <QString>
#include <optional>

#include "core/ClipPlane.h"
#include "foundation/DynArray.h"

class ClipFile {
public:
    static constexpr int32_t kMaxLamps = 500;
    static constexpr int32_t kMaxFrames = 999;
    static constexpr int kPlanes = 4;

    static QByteArray Encode(const DynArray<ClipPlane>& planes);
    // Planes 0..3 of a clip file; throws RecordError when the bytes are not one.
    static DynArray<ClipPlane> Decode(const QByteArray& bytes);
    // The file's planes; on failure "打开文件失败!" and nothing.
    static std::optional<DynArray<ClipPlane>> Read(const QString& path);
    // Writes the planes; on failure "保存文件失败!", the old file whole, false.
    static bool Write(const QString& path, const DynArray<ClipPlane>& planes);
};
