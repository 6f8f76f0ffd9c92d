#pragma once
// One editing tool of the canvas view (select, rotate, point editing, the
// drawing tools, picking a point). The view raises the canvas's mouse
// events itself and hands the left-button gestures to the tool of the
// present edit mode; the tool changes the drawing and paints its feedback
// over the view's picture.
#include <QPainter>
#include <QPointF>
#include <Qt>

class CanvasView;

struct ToolEvent {
    QPointF pixel;    // view pixels from the drawing area's top-left
    QPointF page;     // page millimetres under the pointer (not snapped)
    int button = 0;   // press and release: the button (1 left, 2 right); moves: the buttons held
    int shift = 0;    // 1 Shift, 2 Ctrl, 4 Alt
};

class CanvasTool {
public:
    explicit CanvasTool(CanvasView& view) : view_(view) {}
    virtual ~CanvasTool() = default;
    CanvasTool(const CanvasTool&) = delete;
    CanvasTool& operator=(const CanvasTool&) = delete;

    // Left button pressed, moved with the left button held, released.
    virtual void Press(const ToolEvent&) {}
    virtual void Drag(const ToolEvent&) {}
    virtual void Release(const ToolEvent&) {}
    // The pointer moved with no button held.
    virtual void Hover(const ToolEvent&) {}
    // The second press of a double click (no release of its own reaches the tool).
    virtual void DoubleClick(const ToolEvent&) {}
    // Drops whatever the tool was doing; nothing changes in the drawing.
    virtual void Cancel() {}
    // True while the tool holds an unfinished gesture or figure.
    virtual bool Busy() const { return false; }
    // Paints the tool's feedback (handles, the shapes being dragged, the
    // figure being drawn) over the view's picture.
    virtual void PaintOverlay(QPainter&) {}
    virtual Qt::CursorShape CursorAt(const ToolEvent&) const { return Qt::ArrowCursor; }

protected:
    CanvasView& view_;
};
