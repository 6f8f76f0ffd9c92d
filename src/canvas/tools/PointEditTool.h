#pragma once
// Edit mode 3: the vertices of the selected freeform shapes (polylines,
// polygons, curves, free-hand lines, and every shape converted to curves)
// get handles; dragging one moves that vertex (a closed contour's first and
// repeated last vertex move together). The shape's box follows its
// vertices; its turn and mirroring stay. A press beside the vertices selects
// as in edit mode 1 but moves nothing. Locked and hidden shapes are left
// alone.
#include <cstdint>
#include <vector>

#include "canvas/tools/CanvasTool.h"
#include "canvas/model/ShapeData.h"

class PointEditTool : public CanvasTool {
public:
    explicit PointEditTool(CanvasView& view) : CanvasTool(view) {}

    void Press(const ToolEvent& e) override;
    void Drag(const ToolEvent& e) override;
    void Release(const ToolEvent& e) override;
    void Cancel() override;
    bool Busy() const override { return dragging_ || pending_; }
    void PaintOverlay(QPainter& p) override;
    Qt::CursorShape CursorAt(const ToolEvent& e) const override;

    // Page places of a shape's own vertices (empty for shapes without).
    static std::vector<QPointF> VertexPoints(const ShapeData& s);
    // The shape with vertex `index` (and its twin closing a contour) at the
    // page point; the box is fitted to the vertices again.
    static ShapeData WithVertexAt(const ShapeData& s, int index, QPointF page);

private:
    struct Hit {
        int32_t id = 0;
        int index = -1;
    };
    Hit VertexAt(QPointF pixel) const;
    std::vector<int32_t> EditableShapes() const;

    bool pending_ = false;
    bool dragging_ = false;
    Hit hit_;
    QPointF pressPixel_;
    QPointF target_;
    ShapeData preview_;
};
