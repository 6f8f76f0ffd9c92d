#pragma once
// The working byte planes in which a segment is generated or painted.
#include <cstdint>

#include "foundation/DynArray.h"
#include "foundation/Session.h"

struct ClipPlane {
    // (lamp 0..L, frame 0..F), lamp index fastest; 0 dark, 255 full. Index 0
    // of both dimensions is not used.
    DynArray<uint8_t> Levels;
    // Frame number the custom clip editor's one-level undo keeps with the plane.
    int32_t UndoFrame = 0;
    bool operator==(const ClipPlane&) const = default;
};

namespace detail {
struct ClipPlanesStore {
    DynArray<ClipPlane> planes;
};
} // namespace detail

// Plane c belongs to channel c: 0 single colour or common, 1 red, 2 green,
// 3 blue. The working copy of the segment being generated or painted.
inline DynArray<ClipPlane>& ClipPlanes()
{
    return Session::Current().Get<detail::ClipPlanesStore>().planes;
}
