#pragma once
// The drawing tools' shared object: the interactive copy tool's state and
// the fields of the tool dock.
#include <QString>
#include <cstdint>
#include <vector>

#include "foundation/Hook.h"
#include "foundation/Session.h"

class zlToolsClass {
public:
    // The interactive copy tool is on (set and cleared by IsStartCopyTools).
    bool IsCopyMode = false;
    // The tool dock's open tab: 0 none, 1 group tree, 2 copy panel, 3 cut panel.
    int32_t zlType = 0;
    // Anchor 1..9 of the copy tool's start point on the first selected shape.
    int32_t StartP = 5;
    // Element ID of the cutting outline; 0 when there is none.
    int32_t OutLine = 0;

    // The copy tool's anchor point on the first selected element, as the
    // guides were last drawn (CoordMode 3 units).
    int32_t AnchorX = 0;
    int32_t AnchorY = 0;
    // What the copy tool keeps between its calls.
    struct CopyToolState {
        // The guide centre remembered when copy mode was last switched off
        // (both 0 until then).
        int32_t SavedCentreX = 0;
        int32_t SavedCentreY = 0;
        // The point at which the guides were last drawn.
        int32_t LastX = 0;
        int32_t LastY = 0;
        // The source elements of a copy step, then their copies.
        std::vector<int32_t> CopyIds;
    };
    CopyToolState ToolState;

    // With True and a selection on the main canvas: the canvas picks points
    // (edit mode 6), the copy mode goes on, the guides come back at the last
    // point when a centre was placed before, and the main window goes to
    // mode 3. Otherwise: the copy centre is remembered from the guide lines
    // "CopyLine2" (its x) and "CopyLine1" (its y), the copy lines are
    // deleted from the main canvas, the copy mode goes off and the main
    // window goes to mode 0.
    void IsStartCopyTools(bool IsStart);
    // The names of the copy tool's guide lines: shapes of the drawing while
    // copy mode is on, never saved with a project.
    static bool IsCopyGuide(const QString& name);
    // The main canvas still has a shape with this ID (False for 0).
    bool ChkYjExist(int32_t ID) const;
    // The distance between two page points, to the nearest whole unit
    // (halves to even). Computed in double precision, so that points far
    // apart do not overflow; a distance beyond 32 bits gives INT32_MAX.
    static int32_t SumLineLong(int32_t x1, int32_t y1, int32_t x2, int32_t y2);

    // The main window's MainMode.
    static inline Hook<void(int32_t)> MainModeHook;
    // The copy tool's guides for a point (X, Y, IsReload, Shift); set by the
    // drawing tools.
    static inline Hook<void(int32_t, int32_t, bool, int)> ShowCopyPointHook;
};

// The program-wide tools object of the current session.
inline zlToolsClass& Tools()
{
    return Session::Current().Get<zlToolsClass>();
}
