/*
 * Runs the outline cut on the live canvas and numbers its results. SetOutLine marks one selected
 * shape as the outline. StartCut wraps the whole cut in a CutRun, which holds the undo step and
 * the canvas, progress and main-window state, and puts them back however the cut ends. CutElements
 * reads the outline into an OutlineCutter and an OutlineFill, cuts each selected element, and adds
 * the pieces as lines or polylines. After the delete question and the numbering dialog,
 * NumberPieces files those pieces into one group.
 */
#include "tools/widgets/CanvasCutter.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPixmap>
#include <QPointer>

#include <exception>
#include <optional>
#include <vector>

#include "canvas/Canvas.h"
#include "canvas/formats/CanvasClipboard.h"
#include "core/MainCanvasObjects.h"
#include "core/MainData.h"
#include "core/ShapeBox.h"
#include "core/widgets/FrmProgress.h"
#include "core/zlDrawClass.h"
#include "core/zlGroupingClass.h"
#include "core/zlToolsClass.h"
#include "foundation/Numeric.h"
#include "foundation/Prompts.h"
#include "mainwindow/widgets/frmMain.h"
#include "tools/CutNumbering.h"
#include "tools/CutRecords.h"
#include "tools/OutlineCutter.h"
#include "tools/OutlineFill.h"
#include "tools/widgets/FrmCutZuBH.h"

namespace {

constexpr int32_t kOutlineLineColor = 16777215;  // white
constexpr int32_t kOutlineFillColor = 16711680;  // blue, while it is cut by

frmMain* MainForm() { return dynamic_cast<frmMain*>(MainWindowHost::Instance()); }

// Page points of a shape's vertices, and where each contour begins.
struct ElementPoints {
    std::vector<QPoint> points;
    std::vector<std::vector<QPoint>> contours;
    bool closed = false;
};

// A failure to read the box or the vertices gives an empty, open result. Vertices are 1-based, and
// a new contour starts at each index that ContourStarts lists; one is opened at the first point if
// index 1 is not listed. A vertex whose conversion fails is skipped, but a contour starting on it
// is still opened.
ElementPoints PointsOf(const Shape& shape)
{
    ElementPoints e;
    const std::optional<ShapeBox> box = ShapeBox::Of(shape);
    DynArray<zlVerticesClass> raw;
    if (!box || !ShapeBox::ReadVertices(shape, raw) || !raw.IsDimensioned())
        return e;
    const Vertices vertices = shape.Vertices();
    e.closed = vertices.Closed();
    std::vector<int> starts = vertices.ContourStarts();
    size_t contour = 0;
    for (int32_t j = 1; j <= raw.UBound(); ++j) {
        if (contour < starts.size() && starts[contour] == j) {
            e.contours.emplace_back();
            ++contour;
        }
        int32_t x = 0, y = 0;
        if (!zlDrawClass::GetShapePointXY(*box, raw(j).X, raw(j).Y, x, y))
            continue;
        e.points.emplace_back(x, y);
        if (e.contours.empty())
            e.contours.emplace_back();
        e.contours.back().emplace_back(x, y);
    }
    return e;
}

// Everything a cut changes outside the drawing, put back on every way out.
class CutRun {
public:
    // The undo step opens first, so every later change, including StartCut's deletions and
    // numbering, lands in one step; the coordinate mode is saved before it is set to 0.
    explicit CutRun(Canvas* canvas) : canvas_(canvas), main_(MainForm())
    {
        canvas_->BeginUndoStep();
        coordMode_ = canvas_->CoordMode();
        canvas_->SetCoordMode(0);
        canvas_->SetRedraw(false);
        pumpClock_.start();
    }
    // The restore runs only while the canvas still exists, since QPointer turns null when the
    // canvas is destroyed.
    ~CutRun()
    {
        FinishCanvasWork();
        if (canvas_) {
            canvas_->SetCoordMode(coordMode_);
            canvas_->SetRedraw(true);
            canvas_->Refresh();
            canvas_->EndUndoStep();
        }
    }
    CutRun(const CutRun&) = delete;
    CutRun& operator=(const CutRun&) = delete;

    Canvas* canvas() const { return canvas_.data(); }
    bool alive() const { return !canvas_.isNull(); }

    void ShowProgress(int32_t max)
    {
        // The main window stays disabled until FinishCanvasWork, so its commands cannot be used
        // while Pump lets events run.
        if (main_)
            main_->setEnabled(false);
        FrmProgress& p = ProgressWindow();
        p.ShowText(QStringLiteral("正在裁切,请等待..."));
        p.SetMax(max);
        p.SetProValue(0);
        p.show();
        progressShown_ = true;
    }
    void Progress(int32_t value)
    {
        if (progressShown_ && FrmProgress::IsLoaded())
            ProgressWindow().SetProValue(value);
    }
    // Lets pending events run, at most every kPumpEveryMs.
    void Pump()
    {
        // processEvents can close the canvas mid-run, which is why callers check alive() after
        // each Pump.
        if (pumpClock_.elapsed() < CanvasCutter::kPumpEveryMs)
            return;
        QCoreApplication::processEvents();
        pumpClock_.restart();
    }
    void SetOutline(int32_t id) { outline_ = id; }

    // The end of the canvas work (before the question): the outline unfilled,
    // the copy-mode flag off, the canvas repainted, the progress window
    // closed, the main window enabled. Runs once.
    void FinishCanvasWork()
    {
        // The flag lets StartCut end the canvas work before its question, while the destructor's
        // second call does nothing.
        if (finished_)
            return;
        finished_ = true;
        if (canvas_ && outline_ != 0)
            canvas_->Page().Shapes().ItemByID(outline_).SetFilled(false);
        Tools().IsCopyMode = false;
        if (canvas_) {
            canvas_->SetRedraw(true);
            canvas_->Refresh();
        }
        if (progressShown_)
            FrmProgress::Unload();
        if (main_)
            main_->setEnabled(true);
    }

private:
    QPointer<Canvas> canvas_;
    QPointer<frmMain> main_;
    int32_t coordMode_ = 0;
    int32_t outline_ = 0;
    bool progressShown_ = false;
    bool finished_ = false;
    QElapsedTimer pumpClock_;
};

// Steps 3 to 7: the outline prepared, every element walked, the pieces made.
std::vector<CutElement> CutElements(CutRun& run, const std::vector<int32_t>& ids, int32_t outline)
{
    Canvas& canvas = *run.canvas();
    const Shapes shapes = canvas.Page().Shapes();
    const int32_t n = static_cast<int32_t>(ids.size());

    // The outline on top, in curves, filled while it is cut by.
    const Shape o = shapes.ItemByID(outline);
    o.Order(3);
    o.ConvertToCurves();
    o.ConvertToCurves();
    run.SetOutline(outline);
    o.SetFilled(true);
    o.Fill().SetColor(kOutlineFillColor);
    DynArray<zlVerticesClass> raw;
    std::vector<CutPoint> edges;
    // If the outline cannot be read, the edge list stays empty and no element finds a crossing,
    // though inside vertices are still taken by the fill test.
    if (const std::optional<ShapeBox> box = ShapeBox::Of(o); box && ShapeBox::ReadVertices(o, raw))
        edges = OutlineCutter::MakeOutlineEdges(raw, *box);
    const OutlineFill fill(PointsOf(o).contours);
    // The lambda holds fill by reference; fill is declared first, so it outlives cutter.
    OutlineCutter cutter(std::move(edges), [&fill](int32_t x, int32_t y) { return fill.Contains(x, y); });

    // The bar covers two passes: n cutting steps, then n making steps.
    run.ShowProgress(CheckedMul(2, n));
    std::vector<CutElement> list(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i) {
        run.Progress(i + 1);
        CutElement& e = list[static_cast<size_t>(i)];
        // Each entry starts with one empty piece and ID 0, so the outline itself and invalid
        // shapes make nothing in the second pass and are never deleted.
        e.Pieces.resize(1);
        const int32_t id = ids[static_cast<size_t>(i)];
        const Shape s = shapes.ItemByID(id);
        if (id == outline || !s.IsValid())
            continue;
        e.ElementLineWidth = TryRoundHalfEven(s.Line().Width()).value_or(0);
        e.ElementLineColor = s.Line().Color();
        e.ID = id;
        s.ConvertToCurves();
        s.ConvertToCurves();
        const ElementPoints pts = PointsOf(s);
        e.Pieces = cutter.Cut(pts.points, pts.closed);
        run.Pump();
        // A vanished canvas aborts the run by exception; StartCut catches it, and the CutRun puts
        // the state back.
        if (!run.alive())
            throw std::runtime_error("the canvas went away");
    }

    // The pieces, in their elements' line colour and width; the main
    // window leaves them unfiled meanwhile.
    Tools().IsCopyMode = true;
    for (int32_t i = 0; i < n; ++i) {
        run.Progress(n + i + 1);
        CutElement& e = list[static_cast<size_t>(i)];
        for (CutPiece& p : e.Pieces) {
            const size_t q = p.Points.size();
            Shape made;
            // Two points make a line and more make a polyline; a piece of 0 or 1 points makes
            // nothing and stays not Created.
            if (q == 2) {
                made = shapes.AddLine(p.Points[0].X, p.Points[0].Y, p.Points[1].X, p.Points[1].Y);
            } else if (q > 2) {
                std::vector<int32_t> xs, ys;
                xs.reserve(q);
                ys.reserve(q);
                for (const CutPoint& pt : p.Points) {
                    xs.push_back(pt.X);
                    ys.push_back(pt.Y);
                }
                made = shapes.AddPolyline(0, 0, 65536, 65536, xs, ys, false);
            }
            // Only a shape with a nonzero ID counts as made, so HasPieces below means at least one
            // piece of the element exists on the page.
            if (made.IsValid() && made.ID() != 0) {
                made.Line().SetColor(e.ElementLineColor);
                made.Line().SetWidth(e.ElementLineWidth);
                made.SetFilled(false);
                p.ID = made.ID();
                p.Created = true;
            }
        }
        for (const CutPiece& p : e.Pieces)
            e.HasPieces = e.HasPieces || p.Created;
        run.Pump();
        if (!run.alive())
            throw std::runtime_error("the canvas went away");
    }
    return list;
}

// Step 11: the pieces numbered as the dialog's answer says.
void NumberPieces(const std::vector<CutElement>& list, const FrmCutZuBH& answer)
{
    std::vector<bool> hasPieces;
    for (const CutElement& e : list)
        hasPieces.push_back(e.HasPieces);
    // Every created piece of one element gets the same group and the same number.
    const CutNumbering::Result r = CutNumbering::Number(hasPieces, answer.Order, answer.haoStart, answer.HaoStep);
    zlGroupingClass& grouping = Grouping();
    for (size_t i = 0; i < list.size(); ++i) {
        if (!r.numbers[i])
            continue;
        for (const CutPiece& p : list[i].Pieces)
            if (p.Created)
                grouping.Add(p.ID, answer.Zu, *r.numbers[i]);  // a number outside 1..500 stays unfiled
    }
    // The group's type is set and the group enabled only when some element was numbered and the
    // group lies in 1..MaxZu.
    if (r.counted > 0 && answer.Zu >= 1 && answer.Zu <= grouping.MaxZu) {
        grouping.SetZuType(answer.Zu, answer.ZuType);
        MainData().Groups(answer.Zu).Enabled = -1;
    }
}

} // namespace

void CanvasCutter::SetOutLine()
{
    Canvas* canvas = CanvasControl();
    const ShapeRange sel = CanvasSelection().ShapeRange();
    if (!canvas || sel.Count() != 1) {
        MsgBox(QStringLiteral("请选择1个作为轮廓的元件!"), Prompts::Ok, Prompts::Icon::Warning, kTitle2004());
        return;
    }
    const Shape s = sel.Item(1);
    s.Line().SetWidth(0);
    s.Line().SetColor(kOutlineLineColor);
    s.SetLineVisible(true);
    s.SetFilled(false);
    Tools().OutLine = s.ID();
    Grouping().Delete(s.ID());
    canvas->Copy();
    frmMain* main = MainForm();
    // The picture Copy put on the clipboard becomes the preview, when the main window has ImgLK.
    if (main && main->ImgLK)
        main->ImgLK->setPixmap(QPixmap::fromImage(CanvasClipboard::Instance().Picture()));
    Grouping().SetVacancyZuAsDefault();
    if (main)
        main->AddTree();
}

void CanvasCutter::StartCut(const Selection& ps)
{
    zlToolsClass& tools = Tools();
    const int32_t outline = tools.OutLine;
    if (!tools.ChkYjExist(outline)) {
        MsgBox(QStringLiteral("没有定义切割轮廓!"), Prompts::Ok, Prompts::Icon::None, kTitle2003());
        return;
    }
    const std::vector<int32_t> ids = ps.ShapeRange().IDs();
    // Selecting only the outline counts as selecting nothing.
    if (ids.empty() || (ids.size() == 1 && ids.front() == outline)) {
        MsgBox(QStringLiteral("请选择切割元件!"), Prompts::Ok, Prompts::Icon::Warning, kTitle2004());
        return;
    }
    Canvas* canvas = CanvasControl();
    if (!canvas)
        return;

    // run lives to the end of StartCut, so the question, the deletions and the numbering all fall
    // inside its undo step.
    CutRun run(canvas);
    std::vector<CutElement> list;
    try {
        list = CutElements(run, ids, outline);
    } catch (const std::exception&) {
        // Whatever was made stays, unnumbered; the run puts the rest back.
        if (run.alive())
            Grouping().ReMakNameTab(run.canvas()->Page().Shapes());
        return;
    }
    // This must come before the message box, or the box would appear with the main window still
    // disabled and the progress window open.
    run.FinishCanvasWork();

    // Only the elements that gave pieces are deleted on Yes.
    int32_t snpCount = 0;
    for (const CutElement& e : list)
        snpCount += e.HasPieces ? 1 : 0;
    if (MsgBox(QStringLiteral("是否删除裁切前的图形?"), Prompts::Yes | Prompts::No, Prompts::Icon::Information,
               kTitle2004())
            == Prompts::Yes
        && run.alive()) {
        canvas->SetRedraw(false);
        canvas->Page().Selection().Clear();
        for (const CutElement& e : list)
            if (e.ID != 0 && e.HasPieces)
                canvas->Page().Shapes().ItemByID(e.ID).Delete();
        canvas->SetRedraw(true);
        canvas->Refresh();
    }

    // The dialog is told how many elements gave pieces; numbering runs only when the dialog was
    // not cancelled.
    FrmCutZuBH dlg(snpCount, MainForm());
    dlg.exec();
    if (!dlg.IsCancel)
        NumberPieces(list, dlg);

    // The name table is rebuilt and the tree refreshed whether or not the dialog was cancelled.
    if (run.alive())
        Grouping().ReMakNameTab(run.canvas()->Page().Shapes());
    if (frmMain* main = MainForm())
        main->AddTree();
}

void InstallCutterWindowHooks()
{
    frmMain::SetOutLineHook.Set([] { CanvasCutter::SetOutLine(); });
    frmMain::StartCutHook.Set([](const Selection& ps) { CanvasCutter::StartCut(ps); });
}
