/*
 * Wraps a drawing document (doc_) with view state, an undo history and queued change events. The
 * document's listener calls record the state before the first change of an undo step and mark
 * events as pending. ScheduleFlush posts at most one queued Flush, which closes the step and emits
 * the selection, drawing and repaint signals while redraw is on. An undo step covers all changes
 * between two flushes, or between an outermost BeginUndoStep and EndUndoStep. Lengths are kept in
 * millimetres and converted to and from the coordinate mode's units by the getters and setters;
 * documents are also loaded, saved and painted here.
 */
#include "canvas/Canvas.h"
#include "canvas/CanvasWindowHooks.h"

#include <QFile>
#include <QPainter>
#include <QSaveFile>
#include <algorithm>
#include <cmath>

#include "canvas/formats/BmpWriter.h"
#include "canvas/formats/CanvasClipboard.h"
#include "canvas/model/CanvasUnits.h"
#include "canvas/formats/DocumentFile.h"
#include "canvas/formats/EmfExporter.h"
#include "canvas/paint/PagePicture.h"
#include "canvas/paint/ShapePainter.h"

namespace {

// Zoom is a percentage held within 1..100000. Fit uses 95% of the view, and a document file above
// 2 GiB is refused before reading.
constexpr double kMinZoom = 1.0;
constexpr double kMaxZoom = 100000.0;
constexpr double kFitFraction = 0.95;
constexpr qint64 kMaxDocumentBytes = qint64(1) << 31;

}  // namespace

Canvas::Canvas(QObject* parent) : QObject(parent)
{
    doc_.SetListener(this);
}

Canvas::~Canvas()
{
    // The listener is cleared, so doc_ keeps no pointer to this Canvas once destruction begins.
    doc_.SetListener(nullptr);
}

::Page Canvas::Page() { return ::Page(this); }
::Windows Canvas::Windows() { return ::Windows(this); }

ViewTransform Canvas::View() const
{
    const PageSettings& p = doc_.Page();
    // The view offset is the scroll minus the page origin: a scroll of 10 mm with an origin of 4
    // mm gives 6 mm.
    return ViewTransform(zoom_, QPointF(scrollXmm_ - p.originX, scrollYmm_ - p.originY));
}

// ---------------------------------------------------------------- change plumbing

void Canvas::OnDocumentAboutToChange()
{
    // The state from before the change is pushed only for the first change of an open step, so
    // later changes in that step undo together. Restores made through RestoreQuietly push nothing.
    if (!stepOpen_ && !suppressUndo_) {
        history_.Push(doc_.State());
        stepOpen_ = true;
    }
    ScheduleFlush();
}

void Canvas::OnDocumentChanged()
{
    changedPending_ = true;
    repaintPending_ = true;
    ScheduleFlush();
}

void Canvas::OnShapeCreated(int32_t id)
{
    emit ShapeCreated(id);
}

void Canvas::OnSelectionChanged()
{
    selectionPending_ = true;
    repaintPending_ = true;
    ScheduleFlush();
}

void Canvas::ScheduleFlush()
{
    // flushQueued_ keeps one Flush in the queue at a time; Flush resets it first, so changes made
    // inside the emitted signals queue another.
    if (flushQueued_)
        return;
    flushQueued_ = true;
    QMetaObject::invokeMethod(this, &Canvas::Flush, Qt::QueuedConnection);
}

void Canvas::Flush()
{
    flushQueued_ = false;
    // While redraw is off, the pending flags and the open step are kept; SetRedraw(true) schedules
    // the flush again.
    if (!redraw_)
        return;  // a command is at work: its changes stay one undo step, its events wait
    // Inside an open bracket the step stays open, so every change until the outermost EndUndoStep
    // is one undo step.
    if (bracketDepth_ == 0)
        stepOpen_ = false;  // the next change starts a new undo step
    const bool changed = changedPending_;
    const bool selection = selectionPending_;
    const bool repaint = repaintPending_;
    // The flags are cleared before emitting, so slots that change the document set them again and
    // schedule the next flush.
    changedPending_ = selectionPending_ = repaintPending_ = false;
    if (selection)
        emit SelectionChanged();
    if (changed)
        emit DrawingChanged();
    if (repaint)
        emit RepaintRequested();
}

void Canvas::SetRedraw(bool on)
{
    if (on && !redraw_)
        repaintPending_ = true;  // the view painted nothing meanwhile
    redraw_ = on;
    // An open step alone also schedules a flush, so the step held open while redraw was off gets
    // closed.
    if (on && (changedPending_ || selectionPending_ || repaintPending_ || stepOpen_))
        ScheduleFlush();
}

void Canvas::Refresh()
{
    if (redraw_)
        emit RepaintRequested();
    else
        repaintPending_ = true;
}

void Canvas::BeginUndoStep()
{
    // Opening the outermost bracket closes any step in progress, so the bracketed changes start an
    // undo step of their own; nested brackets only count.
    if (bracketDepth_++ == 0)
        stepOpen_ = false;
}

void Canvas::EndUndoStep()
{
    // An EndUndoStep without a matching BeginUndoStep is ignored.
    if (bracketDepth_ > 0 && --bracketDepth_ == 0)
        stepOpen_ = false;
}

void Canvas::RestoreQuietly(const DocumentState& state, bool exactNextId)
{
    // The restore runs with undo suppressed, so the listener pushes no history for it.
    suppressUndo_ = true;
    doc_.Restore(state, exactNextId);
    suppressUndo_ = false;
}

bool Canvas::Undo()
{
    DocumentState target;
    if (!history_.Undo(doc_.State(), target))
        return false;
    // Closing the step means the next edit after an undo or redo pushes its own state and does not
    // merge into an older step.
    stepOpen_ = false;
    RestoreQuietly(target, false);
    return true;
}

bool Canvas::Redo()
{
    DocumentState target;
    if (!history_.Redo(doc_.State(), target))
        return false;
    stepOpen_ = false;
    RestoreQuietly(target, false);
    return true;
}

// ---------------------------------------------------------------- view state

void Canvas::SetZoom(double percent)
{
    // NaN, infinity and values of 0 or below are ignored; the rest are clamped, so 0.5 becomes 1
    // and 200000 becomes 100000. ZoomChanged fires only when the clamped value differs.
    if (!std::isfinite(percent) || percent <= 0.0)
        return;
    const double before = zoom_;
    zoom_ = std::clamp(percent, kMinZoom, kMaxZoom);
    Refresh();
    if (zoom_ != before)
        emit ZoomChanged();
}

void Canvas::SetCoordMode(int32_t mode)
{
    if (!CanvasUnits::IsCoordMode(mode))
        return;
    coordMode_ = mode;
    // The unit scale is set together with the mode, so the two always match; an unknown mode
    // changes neither.
    mmPerUnit_ = CanvasUnits::MmPerUnit(mode);
}

void Canvas::SetBackColor(int32_t c)
{
    backColor_ = c;
    Refresh();
}

void Canvas::SetWidth(int px)
{
    viewSize_.setWidth(std::max(0, px));
    Refresh();
}

void Canvas::SetHeight(int px)
{
    viewSize_.setHeight(std::max(0, px));
    Refresh();
}

double Canvas::PageWidth() const { return ToUnits(doc_.Page().width); }
double Canvas::PageHeight() const { return ToUnits(doc_.Page().height); }

bool Canvas::SetPageWidth(double v)
{
    const double mm = FromUnits(v);
    // The negated form also rejects NaN, since every comparison with NaN is false.
    if (!(mm > 0.0 && mm <= CanvasUnits::kMaxPageSide))
        return false;
    PageSettings p = doc_.Page();
    p.width = mm;
    doc_.SetPage(p);
    return true;
}

bool Canvas::SetPageHeight(double v)
{
    const double mm = FromUnits(v);
    if (!(mm > 0.0 && mm <= CanvasUnits::kMaxPageSide))
        return false;
    PageSettings p = doc_.Page();
    p.height = mm;
    doc_.SetPage(p);
    return true;
}

double Canvas::ScrollX() const { return ToUnits(scrollXmm_); }
double Canvas::ScrollY() const { return ToUnits(scrollYmm_); }

void Canvas::SetScrollX(double v)
{
    const double mm = FromUnits(v);
    if (!std::isfinite(mm) || std::abs(mm) > CanvasUnits::kMaxCoordinate)
        return;
    scrollXmm_ = mm;
    Refresh();
}

void Canvas::SetScrollY(double v)
{
    const double mm = FromUnits(v);
    if (!std::isfinite(mm) || std::abs(mm) > CanvasUnits::kMaxCoordinate)
        return;
    scrollYmm_ = mm;
    Refresh();
}

void Canvas::CenterOn(const QRectF& mm)
{
    const QPointF topLeft = ViewTransform::CenteredTopLeft(mm, viewSize_, zoom_);
    // The page origin is added back, because View subtracts it from the scroll.
    scrollXmm_ = topLeft.x() + doc_.Page().originX;
    scrollYmm_ = topLeft.y() + doc_.Page().originY;
    Refresh();
}

void Canvas::Fit(int what)
{
    if (viewSize_.isEmpty())
        return;
    const PageSettings& p = doc_.Page();
    const QRectF page(0.0, 0.0, p.width, p.height);
    QRectF target = page;
    QSizeF fitSize = page.size();
    // 0 fits the whole page, 1 the union of the selected shapes' bounds, 2 the page width and 3
    // the page height; any other value does nothing.
    switch (what) {
    case 0:
        break;
    case 1: {
        bool first = true;
        for (int32_t id : doc_.Selection()) {
            const QRectF b = doc_.Bounds(id);
            target = first ? b : target.united(b);
            first = false;
        }
        // An empty selection leaves zoom and scroll unchanged.
        if (first)
            return;
        fitSize = target.size();
        break;
    }
    case 2:
        // For 2 and 3 the other side of fitSize is 0 and target stays the whole page, so the page
        // is still centred.
        fitSize = QSizeF(p.width, 0.0);
        break;
    case 3:
        fitSize = QSizeF(0.0, p.height);
        break;
    default:
        return;
    }
    const double before = zoom_;
    zoom_ = std::clamp(ViewTransform::FitZoom(fitSize, viewSize_, kFitFraction), kMinZoom, kMaxZoom);
    CenterOn(target);
    if (zoom_ != before)
        emit ZoomChanged();
}

void Canvas::CenterPage()
{
    const PageSettings& p = doc_.Page();
    CenterOn(QRectF(0.0, 0.0, p.width, p.height));
}

void Canvas::TransformA(double& x, double& y) const
{
    // TransformA adds the scroll and TransformB removes the page origin, both in the current
    // units.
    x += ScrollX();
    y += ScrollY();
}

void Canvas::TransformB(double& x, double& y) const
{
    x -= ToUnits(doc_.Page().originX);
    y -= ToUnits(doc_.Page().originY);
}

// ---------------------------------------------------------------- clipboard

void Canvas::Copy()
{
    // An empty selection leaves the clipboard holding what it had.
    if (doc_.Selection().empty())
        return;
    CanvasClipboard::Instance().Put(doc_.CopyOf(doc_.Selection()));
}

void Canvas::Cut()
{
    if (doc_.Selection().empty())
        return;
    Copy();
    doc_.Delete(doc_.Selection());
}

bool Canvas::Paste()
{
    std::vector<ShapePtr> shapes = CanvasClipboard::Instance().Get();
    if (shapes.empty())
        return false;
    // DrawingFinished fires only when the document actually added pasted shapes.
    const std::vector<int32_t> ids = doc_.Paste(shapes);
    if (ids.empty())
        return false;
    emit DrawingFinished();
    return true;
}

// ---------------------------------------------------------------- documents

bool Canvas::LoadDocumentBytes(const QByteArray& bytes)
{
    DocumentState st;
    DocumentFile::Error err = DocumentFile::Error::None;
    if (!DocumentFile::Decode(bytes, st, &err)) {
        bool cancel = false;
        // Error codes: 1 for a file that is not this format, 2 for a version mismatch and 3 for
        // any other decode failure; LoadDocument uses 4 for open and read failures.
        const int code = err == DocumentFile::Error::NotOurs ? 1 : err == DocumentFile::Error::Version ? 2 : 3;
        emit DocumentReadError(code, 0, &cancel);
        return false;
    }
    // The restore keeps the stored next id exactly, and the history is cleared, so undo cannot
    // return to the document that was open before.
    RestoreQuietly(st, true);
    history_.Clear();
    stepOpen_ = false;
    // View flags are taken only when the file carries them; otherwise the current ones stay.
    if (st.view) {
        const PageView& v = *st.view;
        showGrid_ = v.showGrid;
        snapToGrid_ = v.snapToGrid;
        rulerA_ = v.rulerA;
        rulerB_ = v.rulerB;
        scrollBarA_ = v.scrollBarA;
        scrollBarB_ = v.scrollBarB;
        Refresh();
    }
    return true;
}

bool Canvas::LoadDocument(const QString& path)
{
    QFile f(path);
    // The size is checked before readAll, so an oversized file is never read into memory.
    if (!f.open(QIODevice::ReadOnly) || f.size() > kMaxDocumentBytes) {
        bool cancel = false;
        emit DocumentReadError(4, 0, &cancel);
        return false;
    }
    const QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError) {
        bool cancel = false;
        emit DocumentReadError(4, 0, &cancel);
        return false;
    }
    return LoadDocumentBytes(bytes);
}

bool Canvas::SaveDocumentBytes(QByteArray& out)
{
    DocumentState st = doc_.State();
    // The view flags are saved with the document, matching what LoadDocumentBytes reads back.
    st.view = PageView{showGrid_, snapToGrid_, rulerA_, rulerB_, scrollBarA_, scrollBarB_};
    out = DocumentFile::Encode(st);
    return true;
}

bool Canvas::SaveDocument(const QString& path, int format)
{
    bool cancel = false;
    QByteArray bytes;
    // Format 1 is the native document, 2 is EMF and 3 is a BMP of the page at the current zoom;
    // any other format reports error 2.
    switch (format) {
    case 1:
        SaveDocumentBytes(bytes);
        break;
    case 2:
        bytes = EmfExporter::Export(doc_);
        break;
    case 3:
        bytes = BmpWriter::Encode(PagePicture::Render(doc_, zoom_));
        break;
    default:
        emit DocumentWriteError(2, format, &cancel);
        return false;
    }
    QSaveFile f(path);
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failure,
    // including empty output, leaves any existing file as it was and reports error 1.
    if (bytes.isEmpty() || !f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit()) {
        f.cancelWriting();
        emit DocumentWriteError(1, format, &cancel);
        return false;
    }
    return true;
}

// ---------------------------------------------------------------- painting

void Canvas::PaintToDC(QImage& image, bool antialias) const
{
    // A null image, or one a painter cannot open, is left untouched.
    if (image.isNull())
        return;
    QPainter p(&image);
    if (!p.isActive())
        return;
    p.setRenderHint(QPainter::Antialiasing, antialias);
    p.setRenderHint(QPainter::SmoothPixmapTransform, antialias);
    p.fillRect(image.rect(), CanvasUnits::ToQColor(backColor_));
    const ViewTransform v = View();
    ShapePainter::PaintShapes(p, doc_, v.PageToPixel(), v.PixelsPerMm(), image.rect());
}

QImage Canvas::PaintShapeClipped(int32_t id, QSize imageSize, const QRect& box, bool antialias) const
{
    return PaintShapeClipped(id, View(), imageSize, box, antialias);
}

QImage Canvas::PaintShapeClipped(int32_t id, const ViewTransform& view, QSize imageSize, const QRect& box,
                                 bool antialias) const
{
    // An empty box gives a null image; a missing shape, or one outside the box, gives the box
    // filled with the back colour.
    if (box.isEmpty())
        return {};
    QImage out(box.size(), QImage::Format_RGB32);
    out.fill(CanvasUnits::ToQColor(backColor_));
    const ShapeData* s = doc_.Find(id);
    if (!s)
        return out;
    const QTransform t = view.PageToPixel();
    const double k = view.PixelsPerMm();
    // Paint the shape's whole reach inside the image, so that it is clipped
    // only where the full image clips it, then take the box out of it.
    const QRect reach = ShapePainter::PixelBounds(*s, t, k).intersected(QRect(QPoint(0, 0), imageSize));
    const QRect part = reach.intersected(box);
    if (part.isEmpty())
        return out;
    QImage tmp(reach.size(), QImage::Format_RGB32);
    tmp.fill(CanvasUnits::ToQColor(backColor_));
    {
        QPainter p(&tmp);
        p.setRenderHint(QPainter::Antialiasing, antialias);
        p.setRenderHint(QPainter::SmoothPixmapTransform, antialias);
        p.translate(-reach.left(), -reach.top());
        ShapePainter::PaintShape(p, *s, t, k);
    }
    QPainter q(&out);
    q.setCompositionMode(QPainter::CompositionMode_Source);
    // Source composition copies the shape's pixels and background as they are. For example, a
    // reach of (100,50,200,100) and a box of (150,60,40,40) give the part (150,60,40,40), drawn at
    // (0,0) from tmp's rect (50,10,40,40).
    q.drawImage(part.topLeft() - box.topLeft(), tmp, part.translated(-reach.topLeft()));
    return out;
}

// Dialogs and printing are handed to CanvasWindowHooks with this canvas as the target.
void Canvas::LensDialog() { CanvasWindowHooks::ShowDialog(this, CanvasWindowHooks::Dialog::Lens); }
void Canvas::LineStyleDialog() { CanvasWindowHooks::ShowDialog(this, CanvasWindowHooks::Dialog::LineStyle); }
void Canvas::ArrowsDialog() { CanvasWindowHooks::ShowDialog(this, CanvasWindowHooks::Dialog::Arrows); }
void Canvas::GradientFillDialog() { CanvasWindowHooks::ShowDialog(this, CanvasWindowHooks::Dialog::GradientFill); }
void Canvas::PatternFillDialog() { CanvasWindowHooks::ShowDialog(this, CanvasWindowHooks::Dialog::PatternFill); }
void Canvas::TextureFillDialog() { CanvasWindowHooks::ShowDialog(this, CanvasWindowHooks::Dialog::TextureFill); }
void Canvas::FontDialog() { CanvasWindowHooks::ShowDialog(this, CanvasWindowHooks::Dialog::Font); }
bool Canvas::Print(bool showDialog) { return CanvasWindowHooks::Print(this, showDialog); }
