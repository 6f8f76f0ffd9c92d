/*
 * Gives never-dimensioned group, segment and lamp-colour arrays their empty 0..0 form so later
 * loops can index them. It also copies the main drawing into the workspace canvas by saving it to
 * bytes and loading those bytes back.
 */
#include "anidesign/AniWorkspaceSetup.h"

#include <QByteArray>
#include <cstdint>

#include "canvas/Canvas.h"
#include "core/MainData.h"

namespace {

// The upper bound of a one-dimensional array, and 0 for any other array, so a loop from 1 to Upper
// runs no times on it.
template <class T>
int32_t Upper(const DynArray<T>& a)
{
    return a.Dims() == 1 ? a.UBound() : 0;
}

}  // namespace

void AniWorkspaceSetup::RepairMainData(MainDataRecord& m)
{
    const int32_t groups = Upper(m.Groups);
    for (int32_t zu = 1; zu <= groups; ++zu) {
        if (!m.Groups.InRange(zu))
            continue;
        ZuRecord& g = m.Groups(zu);
        if (!g.AniRecords.IsDimensioned())
            g.AniRecords.ReDim(0, 0);
        // ReDim(0, 0) above leaves only index 0, so a freshly repaired array yields no iterations
        // here.
        for (int32_t s = 1; s <= Upper(g.AniRecords); ++s) {
            if (!g.AniRecords.InRange(s))
                continue;
            AniRecord& a = g.AniRecords(s);
            if (!a.Frames.IsDimensioned())
                a.Frames.ReDim(0, 0);
            for (int32_t l = 1; l <= Upper(a.Frames); ++l)
                if (a.Frames.InRange(l) && !a.Frames(l).Colors.IsDimensioned())
                    a.Frames(l).Colors.ReDim(0, 0);
        }
    }
}

bool AniWorkspaceSetup::CopyDrawingToCanvas(Canvas& mainCanvas, Canvas& aniCanvas)
{
    QByteArray doc;
    // The || short-circuits, so a failed save never reaches LoadDocumentBytes.
    if (!mainCanvas.SaveDocumentBytes(doc) || !aniCanvas.LoadDocumentBytes(doc))
        return false;
    // Mode and background are set only after a successful load.
    aniCanvas.SetCoordMode(8);
    aniCanvas.SetBackColor(0);
    return true;
}
