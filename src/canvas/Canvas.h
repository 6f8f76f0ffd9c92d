#pragma once
// The drawing canvas as the program reaches it: the facade of the drawing
// control with its objects (Windows, Window, Page, Shapes, Selection,
// ShapeRange, Shape, LineFormat, FillFormat, LensEffect, TextFrame,
// TextFont, Protection, Vertices, Vertex, Guides) and its events as Qt
// signals. The model underneath is DrawingDocument (headless); the view
// widget draws it and raises the mouse events.
//
// Conventions of the facade:
// - A property X is read with X() and written with SetX(v).
// - Every coordinate-valued member (box corners, widths, line widths, page
//   size, grid spacing, origin, guides, scroll) reads and writes in the
//   current CoordMode: 0 millimetres, 3 twips at 100 %, 8 pixels at 100 %.
// - Collections count from 1. A Shape handle names a shape by its ID; a
//   handle for a missing shape (ItemByID of an ID no shape has, Item out of
//   range, ShapeAt over nothing) is not valid: IsValid() is false, reads give
//   0 or empty, writes do nothing.
// - Changes raise DrawingChanged once control returns to the event loop
//   (coalesced), and not while Redraw is False: then they wait for
//   SetRedraw(true). ShapeCreated is raised before the adding call returns,
//   for every shape drawn, added, duplicated or pasted.
// - Undo steps: all changes made before control returns to the event loop
//   form one step. A command that lets events run while it works holds the
//   step open by switching Redraw off (as every command that edits shape by
//   shape does) or by a bracket (BeginUndoStep/EndUndoStep, e.g. a mouse
//   gesture): the step closes once Redraw is on and the bracket closed.
// - PaintToDC paints the visible shapes over BackColor, nothing of the page
//   decoration: the pixel capture needs every other pixel in the back colour.
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <cstdint>

#include "canvas/model/DocumentListener.h"
#include "canvas/model/DrawingDocument.h"
#include "canvas/FillFormat.h"
#include "canvas/Guides.h"
#include "canvas/LensEffect.h"
#include "canvas/LineFormat.h"
#include "canvas/model/NewShapeStyle.h"
#include "canvas/Page.h"
#include "canvas/Protection.h"
#include "canvas/Selection.h"
#include "canvas/Shape.h"
#include "canvas/ShapeRange.h"
#include "canvas/Shapes.h"
#include "canvas/TextFont.h"
#include "canvas/TextFrame.h"
#include "canvas/model/UndoHistory.h"
#include "canvas/Vertex.h"
#include "canvas/Vertices.h"
#include "canvas/model/ViewTransform.h"
#include "canvas/Window.h"
#include "canvas/WindowOptions.h"
#include "canvas/Windows.h"

class Canvas : public QObject, private DocumentListener {
    Q_OBJECT
public:
    explicit Canvas(QObject* parent = nullptr);
    ~Canvas() override;

    // ---- the model and the view transform (for the view widget, painters, tests)
    DrawingDocument& Document() { return doc_; }
    const DrawingDocument& Document() const { return doc_; }
    ViewTransform View() const;

    // ---- objects
    ::Page Page();
    ::Windows Windows();

    // ---- view and control state
    double Zoom() const { return zoom_; }
    void SetZoom(double percent);              // 1 .. 100000; the top-left stays
    int32_t EditMode() const { return editMode_; }
    void SetEditMode(int32_t mode) { editMode_ = mode; }
    int32_t DrawShapeType() const { return drawShapeType_; }
    void SetDrawShapeType(int32_t type) { drawShapeType_ = type; }
    int32_t PolygonKind() const { return polygonKind_; }
    void SetPolygonKind(int32_t kind) { polygonKind_ = kind; }
    int32_t CoordMode() const { return coordMode_; }
    void SetCoordMode(int32_t mode);           // 0, 3 or 8; others are ignored
    bool Redraw() const { return redraw_; }
    void SetRedraw(bool on);
    void Refresh();
    double PageWidth() const;
    bool SetPageWidth(double v);
    double PageHeight() const;
    bool SetPageHeight(double v);
    int32_t BackColor() const { return backColor_; }
    void SetBackColor(int32_t c);
    bool RulerA() const { return rulerA_; }
    void SetRulerA(bool on) { rulerA_ = on; Refresh(); }
    bool RulerB() const { return rulerB_; }
    void SetRulerB(bool on) { rulerB_ = on; Refresh(); }
    bool ScrollBarA() const { return scrollBarA_; }
    void SetScrollBarA(bool on) { scrollBarA_ = on; Refresh(); }
    bool ScrollBarB() const { return scrollBarB_; }
    void SetScrollBarB(bool on) { scrollBarB_ = on; Refresh(); }
    bool ShowGrid() const { return showGrid_; }
    void SetShowGrid(bool on) { showGrid_ = on; Refresh(); }
    bool SnapToGrid() const { return snapToGrid_; }
    void SetSnapToGrid(bool on) { snapToGrid_ = on; }
    // Settings kept and read back, with no effect of their own here.
    int32_t ViewRefreshSetting() const { return viewRefreshSetting_; }
    void SetViewRefreshSetting(int32_t v) { viewRefreshSetting_ = v; }
    int32_t StartupSetting() const { return startupSetting_; }
    void SetStartupSetting(int32_t v) { startupSetting_ = v; }
    bool NewPageSwitch() const { return newPageSwitch_; }
    void SetNewPageSwitch(bool on) { newPageSwitch_ = on; }
    bool WindowStartSwitch() const { return windowStartSwitch_; }
    void SetWindowStartSwitch(bool on) { windowStartSwitch_ = on; }
    bool TransferSwitch() const { return transferSwitch_; }
    void SetTransferSwitch(bool on) { transferSwitch_ = on; }
    bool PreviewSwitchA() const { return previewSwitchA_; }
    void SetPreviewSwitchA(bool on) { previewSwitchA_ = on; }
    bool PreviewSwitchB() const { return previewSwitchB_; }
    void SetPreviewSwitchB(bool on) { previewSwitchB_ = on; }
    int32_t PreviewPageColor() const { return previewPageColor_; }
    void SetPreviewPageColor(int32_t c) { previewPageColor_ = c; }
    // Named options of the window ("MeasurementUnits", "AllowErrorReporting",
    // "ShowConnectors", ...): kept and read back.
    QVariant Option(const QString& name) const { return options_.value(name); }
    void SetOption(const QString& name, const QVariant& value) { options_.insert(name, value); }
    // Size and place of the control in pixels (the view widget keeps them).
    int Width() const { return viewSize_.width(); }
    void SetWidth(int px);
    int Height() const { return viewSize_.height(); }
    void SetHeight(int px);
    int Left() const { return left_; }
    void SetLeft(int px) { left_ = px; }
    int Top() const { return top_; }
    void SetTop(int px) { top_ = px; }
    QSize ViewSize() const { return viewSize_; }
    // The look the drawing tools give the shapes they make.
    const NewShapeStyle& NewShapeDefaults() const { return newShapeStyle_; }
    void SetNewShapeDefaults(const NewShapeStyle& style) { newShapeStyle_ = style; }

    // ---- scrolling (Windows.ScrollX/Y, Fit, CenterPage, TransformA/B)
    // The scroll position is the page coordinate at the view's left (top)
    // edge counted from Page.OriginX (OriginY): ScrollX = OriginX shows the
    // page's left edge at the view's left edge.
    double ScrollX() const;
    void SetScrollX(double v);
    double ScrollY() const;
    void SetScrollY(double v);
    // 0 page, 1 selection, 2 page width, 3 page height.
    void Fit(int what);
    void CenterPage();
    // TransformA adds the scroll position, TransformB takes away the page
    // origin: together they turn a point of the view (current units at
    // 100 %, from the view's top-left) into a page point.
    void TransformA(double& x, double& y) const;
    void TransformB(double& x, double& y) const;

    // ---- editing
    bool Undo();
    bool Redo();
    bool CanUndo() const { return history_.CanUndo(); }
    bool CanRedo() const { return history_.CanRedo(); }
    void BeginUndoStep();
    void EndUndoStep();
    void Cut();
    void Copy();
    // Pastes where the shapes were copied from; they become the selection.
    // ShapeCreated for each, then DrawingFinished. False when there is
    // nothing to paste.
    bool Paste();

    // ---- documents
    // A document keeps the page's view (grid, snap, rulers, scroll bars)
    // with the drawing; loading one that has it restores it.
    bool LoadDocument(const QString& path);
    // Format 1 the document file, 2 an enhanced metafile of the page
    // (EmfExporter), 3 a 24-bit bitmap of the page at the present zoom
    // (PagePicture, BmpWriter). The path is used as given. A file that
    // cannot be written raises DocumentWriteError (1) and gives false; the
    // file that was there stays whole.
    bool SaveDocument(const QString& path, int format);
    bool LoadDocumentBytes(const QByteArray& bytes);
    bool SaveDocumentBytes(QByteArray& out);

    // ---- the control's own dialogs, on the selection: each opens modal
    // (owned by the active window), shows the first selected shape's
    // settings and on OK gives them to every selected shape as one undo
    // step. Cancel changes nothing. With nothing selected OK does nothing.
    void LensDialog();
    void LineStyleDialog();      // colour, width, dash
    void ArrowsDialog();         // arrow heads at the two ends
    void GradientFillDialog();   // two colours and the angle
    void PatternFillDialog();    // pattern and its two colours
    void TextureFillDialog();    // a texture of the program's or a picture file
    void FontDialog();           // name, size, bold, italic of the text shapes
    // Prints the page scaled to the paper (PagePrinter). With showDialog
    // the print dialog comes first and Cancel prints nothing; without it
    // the default printer prints. False when nothing was printed.
    bool Print(bool showDialog = true);

    // ---- painting
    // The visible shapes at the view's zoom and scroll, the view's top-left
    // at pixel (0, 0), over BackColor. Standard quality is without
    // anti-aliasing.
    void PaintToDC(QImage& image, bool antialias = false) const;
    // Pixels `box` of what PaintToDC would paint into an image of imageSize
    // (Format_RGB32) if the shape with this ID were the only one shown (it
    // is painted even when hidden). Same pixels, exactly.
    QImage PaintShapeClipped(int32_t id, QSize imageSize, const QRect& box, bool antialias = false) const;
    QImage PaintShapeClipped(int32_t id, const ViewTransform& view, QSize imageSize, const QRect& box,
                             bool antialias = false) const;

    // ---- units of the current CoordMode
    double ToUnits(double mm) const { return mm / mmPerUnit_; }
    double FromUnits(double v) const { return v * mmPerUnit_; }

signals:
    void ShapeCreated(int32_t id);
    void DrawingChanged();
    void DrawingFinished();
    void SelectionTransformed();
    void ShapeMouseDown(int32_t id, int button, int shift);
    void CanvasMouseDown(int button, int shift, double x, double y);
    void CanvasMouseMove(int button, int shift, double x, double y);
    void CanvasMouseUp(int button, int shift, double x, double y);
    void CanvasClick();
    void CanvasDblClick();
    // code: 1 not a drawing document, 2 a version this program does not
    // read, 3 damaged, 4 the file cannot be read; detail 0. The handler may
    // set *cancel (nothing else is reported either way).
    void DocumentReadError(int code, int detail, bool* cancel);
    // code: 1 the file cannot be written, 2 a format this canvas does not
    // write; detail: the format.
    void DocumentWriteError(int code, int detail, bool* cancel);
    // For the view: the selection changed; something must be repainted;
    // a text shape asks to be edited in place.
    void SelectionChanged();
    void RepaintRequested();
    // The zoom changed (SetZoom, Fit), raised at once.
    void ZoomChanged();
    void EditInPlaceRequested(int32_t id);

private:
    void OnDocumentAboutToChange() override;
    void OnDocumentChanged() override;
    void OnShapeCreated(int32_t id) override;
    void OnSelectionChanged() override;
    void ScheduleFlush();
    void Flush();
    void CenterOn(const QRectF& mm);
    void RestoreQuietly(const DocumentState& state, bool exactNextId);

    DrawingDocument doc_;
    UndoHistory history_;
    bool stepOpen_ = false;
    int bracketDepth_ = 0;
    bool suppressUndo_ = false;
    bool flushQueued_ = false;
    bool changedPending_ = false;
    bool selectionPending_ = false;
    bool repaintPending_ = false;

    double zoom_ = 100.0;
    double scrollXmm_ = 0.0;
    double scrollYmm_ = 0.0;
    int32_t editMode_ = 1;
    int32_t drawShapeType_ = 0;
    int32_t polygonKind_ = 2;
    int32_t coordMode_ = 0;
    double mmPerUnit_ = 1.0;
    bool redraw_ = true;
    int32_t backColor_ = 0;
    bool rulerA_ = true, rulerB_ = true, scrollBarA_ = true, scrollBarB_ = true;
    bool showGrid_ = false, snapToGrid_ = false;
    int32_t viewRefreshSetting_ = 0, startupSetting_ = 0, previewPageColor_ = 0;
    bool newPageSwitch_ = true, windowStartSwitch_ = false, transferSwitch_ = true;
    bool previewSwitchA_ = true, previewSwitchB_ = true;
    QVariantMap options_;
    QSize viewSize_{800, 600};
    NewShapeStyle newShapeStyle_;
    int left_ = 0, top_ = 0;
};
