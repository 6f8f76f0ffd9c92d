#pragma once
// The look that the drawing tools give a shape they make: line, fill and
// whether the shape is filled and shows its outline. The program's canvas
// wrapper keeps its own defaults and sets them here (and styles each new
// shape again when ShapeCreated comes).
#include "canvas/model/ShapeData.h"
#include "canvas/model/ShapeStyle.h"

struct NewShapeStyle {
    LineStyle line;
    FillStyle fill;
    bool filled = false;
    bool lineVisible = true;

    void ApplyTo(ShapeData& s) const
    {
        s.line = line;
        s.fill = fill;
        s.filled = filled;
        s.lineVisible = lineVisible;
    }
};
