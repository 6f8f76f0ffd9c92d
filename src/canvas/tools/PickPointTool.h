#pragma once
// Edit mode 6: picking a point. Presses and drags raise only the canvas's
// mouse events (the program places its marks from them); the selection and
// the drawing stay as they are.
#include "canvas/tools/CanvasTool.h"

class PickPointTool : public CanvasTool {
public:
    explicit PickPointTool(CanvasView& view) : CanvasTool(view) {}
    Qt::CursorShape CursorAt(const ToolEvent&) const override { return Qt::CrossCursor; }
};
