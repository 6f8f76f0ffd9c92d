#pragma once
// The drawing tools' shared object: the interactive copy tool's state and
// the fields of the tool dock.
#include <cstdint>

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

    // With True and a selection on the main canvas: the canvas picks points
    // (edit mode 6), the copy mode goes on and the main window goes to mode 3.
    // Otherwise: the copy centre is remembered from the guide lines
    // "CopyLine2" (its x) and "CopyLine1" (its y), the three copy lines are
    // deleted from the main canvas, the copy mode goes off and the main
    // window goes to mode 0.
    void IsStartCopyTools(bool IsStart);
    // The main canvas still has a shape with this ID (False for 0).
    bool ChkYjExist(int32_t ID) const;
    // The distance between two page points, to the nearest whole unit
    // (halves to even). Computed in double precision, so that points far
    // apart do not overflow; a distance beyond 32 bits gives INT32_MAX.
    static int32_t SumLineLong(int32_t x1, int32_t y1, int32_t x2, int32_t y2);

    // The copy centre remembered from the guide lines, when one was picked.
    bool HasCopyCenter() const { return hasCopyCenter_; }
    double CopyCenterX() const { return copyCenterX_; }
    double CopyCenterY() const { return copyCenterY_; }

    // The main window's MainMode.
    static inline Hook<void(int32_t)> MainModeHook;

private:
    bool hasCopyCenter_ = false;
    double copyCenterX_ = 0.0;
    double copyCenterY_ = 0.0;
};

// The program-wide tools object of the current session.
inline zlToolsClass& Tools()
{
    return Session::Current().Get<zlToolsClass>();
}
