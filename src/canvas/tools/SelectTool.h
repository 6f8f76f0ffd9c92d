#pragma once
// Edit mode 1: select, move and resize.
// - A press on a shape selects it (with Shift: adds it), raises
//   ShapeMouseDown, and a drag then moves the selection as the handler left
//   it. A press on nothing clears the selection (not with Shift) and a drag
//   there draws a band: the shapes it encloses are selected (with Shift:
//   added).
// - Eight handles around the selection resize it; one shape is resized in
//   its own turned frame, a straight line by its two ends instead.
// - Hidden shapes are neither hit nor moved; locked shapes stay where they
//   are and get no handles.
// - A move or resize changes the drawing once, at the release, and raises
//   SelectionTransformed.
// The rotate tool is this tool with turning handles in place of the eight.
#include <QRectF>
#include <QTransform>
#include <cstdint>
#include <vector>

#include "canvas/tools/CanvasTool.h"

class DrawingDocument;

class SelectTool : public CanvasTool {
public:
    explicit SelectTool(CanvasView& view) : CanvasTool(view) {}

    void Press(const ToolEvent& e) override;
    void Drag(const ToolEvent& e) override;
    void Release(const ToolEvent& e) override;
    void Cancel() override;
    bool Busy() const override { return gesture_ != Gesture::None; }
    void PaintOverlay(QPainter& p) override;
    Qt::CursorShape CursorAt(const ToolEvent& e) const override;

    // The frame the handles stand on: a map of the local box [0, w] x [0, h]
    // onto the page (the shape's own for one shape, the union box for more).
    struct Frame {
        bool valid = false;
        bool line = false;          // one straight line: two end handles
        QTransform toPage;
        double w = 0.0, h = 0.0;
        QPointF end1, end2;         // the ends of a line, page mm
    };
    // With lineEnds, one straight line gets its two ends as handles.
    static Frame FrameOf(const DrawingDocument& doc, const std::vector<int32_t>& ids, bool lineEnds);
    // Handles in page millimetres: 0 top-left, 1 top, 2 top-right, 3 right,
    // 4 bottom-right, 5 bottom, 6 bottom-left, 7 left; a line's ends are 0, 1.
    static std::vector<QPointF> HandlePoints(const Frame& f);
    // The map of the page that resizing by handle h to the page point q gives.
    static QTransform ResizeMap(const Frame& f, int handle, QPointF q);

protected:
    enum class Gesture { None, PendingMove, PendingBand, PendingHandle, Move, Band, Handle };

    // Handles this tool shows for the frame (indices into HandlePoints).
    virtual std::vector<int> ActiveHandles(const Frame& f) const;
    virtual void PaintHandle(QPainter& p, QPointF pixel, int handle) const;
    // Whatever else the tool marks on the frame (the centre of turning).
    virtual void PaintFrameExtras(QPainter&, const Frame&, const QTransform&) const {}
    virtual Qt::CursorShape HandleCursor(int handle) const;
    virtual bool UsesLineEnds() const { return true; }
    // A handle's drag: the map of the page it gives so far.
    virtual QTransform HandleMap(const ToolEvent& e);
    // Ends a handle's drag in the drawing.
    virtual void CommitHandle();
    int HandleAt(QPointF pixel) const;
    void PressOnShapes(const ToolEvent& e, bool allowMove);

    Gesture gesture_ = Gesture::None;
    QPointF pressPixel_;
    QPointF pressPage_;
    std::vector<int32_t> moving_;
    Frame frame_;
    int handle_ = -1;
    QTransform map_;       // the page map of the drag so far
    QPointF lineEnd_;      // a line end being dragged
    QRectF moveBox_;       // the box of the moved shapes at the press (grid snapping)
    QRectF band_;          // pixels

private:
    void FinishBand(const ToolEvent& e);
};
