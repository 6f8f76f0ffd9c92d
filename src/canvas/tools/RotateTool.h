#pragma once
// Edit mode 2: the select tool with turning handles at the four corners of
// the selection; dragging one turns the selection about the centre of its
// frame (counter-clockwise on screen for a positive angle). A press on a
// shape selects and moves as in edit mode 1.
#include "canvas/tools/SelectTool.h"

class RotateTool : public SelectTool {
public:
    explicit RotateTool(CanvasView& view) : SelectTool(view) {}
    // The angle in degrees (-180 .. 180] that turns `from` into `to` about c,
    // counter-clockwise on screen (page y grows downward).
    static double AngleBetween(QPointF c, QPointF from, QPointF to);
    // The map of the page that turns by `degrees` about c as shapes turn.
    static QTransform TurnMap(QPointF c, double degrees);

protected:
    std::vector<int> ActiveHandles(const Frame& f) const override;
    void PaintHandle(QPainter& p, QPointF pixel, int handle) const override;
    void PaintFrameExtras(QPainter& p, const Frame& f, const QTransform& toPixel) const override;
    QTransform HandleMap(const ToolEvent& e) override;
    void CommitHandle() override;
    Qt::CursorShape HandleCursor(int) const override { return Qt::CrossCursor; }
    bool UsesLineEnds() const override { return false; }

private:
    QPointF centre_;
    double angle_ = 0.0;
};
