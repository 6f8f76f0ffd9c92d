#pragma once
// Edit mode 4, freeform with polygon kind 3: a free-hand line follows the
// pointer while the left button is held and becomes a shape at the release.
#include <vector>

#include "canvas/tools/CanvasTool.h"

class FreehandTool : public CanvasTool {
public:
    explicit FreehandTool(CanvasView& view) : CanvasTool(view) {}

    void Press(const ToolEvent& e) override;
    void Drag(const ToolEvent& e) override;
    void Release(const ToolEvent& e) override;
    void Cancel() override;
    bool Busy() const override { return active_; }
    void PaintOverlay(QPainter& p) override;
    Qt::CursorShape CursorAt(const ToolEvent&) const override { return Qt::CrossCursor; }

private:
    void Follow(const ToolEvent& e);

    bool active_ = false;
    std::vector<QPointF> points_;   // page mm
    QPointF lastPixel_;
};
