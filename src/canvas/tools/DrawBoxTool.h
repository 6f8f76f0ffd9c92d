#pragma once
// Edit mode 4 with a shape type drawn by dragging a box: rectangle, round
// rectangle, ellipse, diamond, the triangles, parallelogram, trapezoid,
// hexagon, octagon, plus, star, arc, pentagon, left arrow (the box is
// normalised, so a drag in any direction gives the upright shape) and the
// straight line (by its two ends). A press and release without travel make
// nothing. Plain text makes nothing itself: the release is the program's to
// answer (it opens its text dialog). The tool stays armed after each shape.
#include <cstdint>

#include "canvas/tools/CanvasTool.h"
#include "canvas/model/ShapeData.h"

class DrawBoxTool : public CanvasTool {
public:
    explicit DrawBoxTool(CanvasView& view) : CanvasTool(view) {}

    void Press(const ToolEvent& e) override;
    void Drag(const ToolEvent& e) override;
    void Release(const ToolEvent& e) override;
    void Cancel() override;
    bool Busy() const override { return active_; }
    void PaintOverlay(QPainter& p) override;
    Qt::CursorShape CursorAt(const ToolEvent& e) const override;

    // True for the types this tool makes a shape of.
    static bool Makes(int32_t type);
    // The shape of the type between the two page points.
    static ShapeData BoxShape(int32_t type, QPointF a, QPointF b);

private:
    bool Traveled() const;

    bool active_ = false;
    int32_t type_ = 0;
    QPointF pressPixel_;
    QPointF lastPixel_;
    QPointF start_;
    QPointF end_;
};
