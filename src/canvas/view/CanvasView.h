#pragma once
// The window of a canvas: the page at the canvas's zoom and scroll, with
// rulers (RulerA across the top, RulerB down the left, in page millimetres)
// and scroll bars (ScrollBarA across, ScrollBarB down), each shown as the
// canvas says, and the editing tool of the present edit mode.
//
// Mouse events. Every press, move and release is raised as the canvas's
// CanvasMouseDown / CanvasMouseMove / CanvasMouseUp with the button (1 left,
// 2 right; on a move the buttons held), the shift state (1 Shift, 2 Ctrl,
// 4 Alt) and the position in twips of the drawing area (15 per pixel, from
// its top-left corner). A left press raises CanvasMouseDown first; then the
// tool acts (a press on a shape changes the selection and raises
// ShapeMouseDown); a drag then acts on the selection as the handlers left
// it. A left release lets the tool finish (ShapeCreated and DrawingFinished
// of a drawn shape, SelectionTransformed of a move, resize, turn or vertex
// move), then raises CanvasMouseUp, then CanvasClick when the pointer did
// not travel. The second press of a double click raises only
// CanvasDblClick after the tool has seen it (a polygon ends there). The
// right and middle buttons only raise the events.
//
// One left-button gesture is one undo step, with everything the event
// handlers change during it.
//
// Painting: the picture of the page is kept between paints and only the
// parts that changed are painted anew (SceneRenderer); a drag paints the
// page without the dragged shapes once and moves a picture of them over it.
// While the canvas's Redraw is False the view shows what it showed.
#include <QAbstractScrollArea>
#include <QPointer>
#include <memory>
#include <unordered_set>
#include <vector>

#include "canvas/Canvas.h"
#include "canvas/tools/CanvasTool.h"
#include "canvas/paint/SceneRenderer.h"
#include "canvas/paint/ShapeLayer.h"

class DrawingDocument;
class InPlaceTextEditor;
class RulerBar;
class SelectTool;
class RotateTool;
class PointEditTool;
class DrawBoxTool;
class PolylineTool;
class FreehandTool;
class PickPointTool;
struct ShapeData;

class CanvasView : public QAbstractScrollArea {
    Q_OBJECT
public:
    static constexpr int kRulerSize = 20;
    static constexpr double kTwipsPerPixel = 15.0;
    // A press and a release closer than this (pixels) make a click.
    static constexpr double kClickSlack = 3.0;
    // Reach of the pointer on lines and handles, pixels.
    static constexpr double kHitPixels = 4.0;

    // Shows the canvas; with none, the view makes its own.
    explicit CanvasView(Canvas* canvas = nullptr, QWidget* parent = nullptr);
    ~CanvasView() override;

    Canvas& GetCanvas() const { return *canvas_; }
    DrawingDocument& Document() const;
    ViewTransform View() const;
    // Anti-aliased painting of the page (on by default).
    bool Antialiasing() const { return antialias_; }
    void SetAntialiasing(bool on);
    // The tool that the present edit mode uses (none for edit mode -1).
    CanvasTool* CurrentTool();
    bool IsEditingText() const;
    // Drops the kept picture of the page: the next paint paints it whole.
    void InvalidatePicture();
    // Repaints of the whole page picture so far (for tests).
    int FullScenePaints() const { return scene_.FullPaints(); }

    // ---- services for the tools
    // A page point on the grid when snapping is on.
    QPointF Snap(QPointF mm) const;
    double PixelsToMm(double px) const;
    double HitToleranceMm() const { return PixelsToMm(kHitPixels); }
    // Selected shapes that may be moved or resized: visible and not locked,
    // in selection order.
    std::vector<int32_t> EditableSelection() const;
    void UpdateOverlay();
    // A drag of some shapes: the picture under the tool becomes the page
    // without them; the tool paints them (PaintLiveShapes) where they go.
    void BeginLive(const std::vector<int32_t>& ids);
    void EndLive();
    bool IsLive() const { return live_; }
    // Paints the shapes of the drag through a map of the page (a move, a
    // resize, a turn); a move by whole pixels uses a picture of them.
    void PaintLiveShapes(QPainter& p, const QTransform& pageMap);
    // Paints one shape as it is (a shape being drawn, a preview).
    void PaintShape(QPainter& p, const ShapeData& s, const QTransform& pageMap = QTransform()) const;
    // Adds a shape drawn by a tool: the look of the canvas's new shapes, a
    // fresh ID (ShapeCreated), selected, then DrawingFinished. Returns the ID.
    int32_t AddDrawnShape(ShapeData s);
    void RaiseShapeMouseDown(int32_t id, int shift);
    void RaiseSelectionTransformed();

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool viewportEvent(QEvent* e) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    ToolEvent MakeEvent(const QMouseEvent* e, int button) const;
    void RaiseMouse(int kind, int button, const ToolEvent& ev);
    void OnRepaintRequested();
    void OnEditInPlace(int32_t id);
    void FinishTextEditing(bool keep);
    void SyncLayout();
    void SyncScrollBars();
    void OnScrollBar();
    void EndGesture(const ToolEvent* release);
    void SetPointerMarks(QPointF pixel, bool inside);

    QPointer<Canvas> canvas_;
    std::unique_ptr<Canvas> ownCanvas_;
    SceneRenderer scene_;
    SceneRenderer liveScene_;
    ShapeLayer liveLayer_;
    std::vector<int32_t> liveIds_;
    QRect liveBounds_;
    bool live_ = false;
    bool antialias_ = true;

    RulerBar* rulerA_ = nullptr;
    RulerBar* rulerB_ = nullptr;
    QWidget* corner_ = nullptr;
    bool syncingBars_ = false;
    bool inLayout_ = false;

    std::unique_ptr<SelectTool> selectTool_;
    std::unique_ptr<RotateTool> rotateTool_;
    std::unique_ptr<PointEditTool> pointTool_;
    std::unique_ptr<DrawBoxTool> boxTool_;
    std::unique_ptr<PolylineTool> polylineTool_;
    std::unique_ptr<FreehandTool> freehandTool_;
    std::unique_ptr<PickPointTool> pickTool_;
    CanvasTool* activeTool_ = nullptr;

    // The left-button gesture under way.
    bool gesture_ = false;
    bool traveled_ = false;
    bool undoOpen_ = false;
    QPointF pressPixel_;
    ToolEvent lastEvent_;

    QPointer<InPlaceTextEditor> editor_;
    int32_t editorId_ = 0;
    int32_t editorSavedMode_ = 1;
};
