#pragma once
// Edit mode 4, freeform with polygon kind 1 (curve) or 2 (polygon): each
// click sets a vertex, a rubber segment follows the pointer, and a double
// click ends the figure with the vertices clicked. Ending on the first
// vertex closes the figure. Esc drops it.
#include <cstdint>
#include <vector>

#include "canvas/tools/CanvasTool.h"

class PolylineTool : public CanvasTool {
public:
    explicit PolylineTool(CanvasView& view) : CanvasTool(view) {}

    void Press(const ToolEvent& e) override;
    void Drag(const ToolEvent& e) override;
    void Hover(const ToolEvent& e) override;
    void DoubleClick(const ToolEvent& e) override;
    void Cancel() override;
    bool Busy() const override { return active_; }
    void PaintOverlay(QPainter& p) override;
    Qt::CursorShape CursorAt(const ToolEvent&) const override { return Qt::CrossCursor; }

private:
    bool FarFromLast(QPointF page) const;
    void Finish();

    bool active_ = false;
    int32_t kind_ = 2;
    std::vector<QPointF> points_;
    QPointF rubber_;
};
