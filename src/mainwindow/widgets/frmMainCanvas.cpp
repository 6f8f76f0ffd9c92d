// The canvas objects of the main window and the canvas events.
#include <QCursor>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "canvas/Canvas.h"
#include "canvas/view/CanvasView.h"
#include "core/GroupNumbering.h"
#include "core/MainData.h"
#include "foundation/Numeric.h"
#include "foundation/Prompts.h"
#include "core/zlDrawClass.h"
#include "core/zlGroupingClass.h"
#include "mainwindow/StatusBarText.h"
#include "mainwindow/widgets/frmMain.h"
#include "core/zlToolsClass.h"

void frmMain::CreateCanvasObjects()
{
    // What the wrapper and the tools call back in this window.
    QPointer<frmMain> self = this;
    zlDrawClass::FrmCapHook.Set([self](const QString& file) {
        if (self)
            self->FrmCap(file);
    });
    zlDrawClass::HideMnuPop2Hook.Set([self] {
        if (self)
            self->Menu(QStringLiteral("mnuPop2"))->hide();
    });
    zlToolsClass::MainModeHook.Set([self](int32_t mode) {
        if (self)
            self->SetMainMode(mode);
    });
    // The group dialogs rebuild the group tree after a change.
    GroupNumbering::AddTreeHook.Set([self] {
        if (self)
            self->AddTree();
    });
    Draw().SetShapeTypes();
    Draw().CreateObjects(&DesignCanvas());
}

void frmMain::SetCanvasEnvironment()
{
    Draw().SetEnvironment();
}

void frmMain::FreeCanvasObjects()
{
    Draw().FreeObjects();
}

void frmMain::SetCanvasEditMode(int32_t EditType, int32_t TypeOfShape, int32_t TypeOfPolygon)
{
    Draw().SetEditMode(EditType, TypeOfShape, TypeOfPolygon);
}

namespace {

// Elements are kept inside ±90000 page units.
constexpr double kPageLimit = 90000.0;

// A 32-bit value of a coordinate; 0 when it does not fit.
int32_t Whole(double v)
{
    return TryRoundHalfEven(v).value_or(0);
}

} // namespace

void frmMain::ConnectCanvasEvents()
{
    Canvas* c = &POLARDraw1->GetCanvas();
    connect(c, &Canvas::ShapeCreated, this, &frmMain::POLARDraw1_ShapeCreated);
    connect(c, &Canvas::ShapeMouseDown, this, &frmMain::POLARDraw1_ShapeMouseDown);
    connect(c, &Canvas::CanvasMouseDown, this, &frmMain::POLARDraw1_CanvasMouseDown);
    connect(c, &Canvas::CanvasMouseMove, this, &frmMain::POLARDraw1_CanvasMouseMove);
    connect(c, &Canvas::CanvasMouseUp, this, &frmMain::POLARDraw1_CanvasMouseUp);
    connect(c, &Canvas::CanvasClick, this, &frmMain::POLARDraw1_CanvasClick);
    connect(c, &Canvas::CanvasDblClick, this, &frmMain::POLARDraw1_CanvasDblClick);
    connect(c, &Canvas::DrawingChanged, this, &frmMain::POLARDraw1_DrawingChanged);
    connect(c, &Canvas::DrawingFinished, this, &frmMain::POLARDraw1_DrawingFinished);
    // The group and number of an element clicked show at once.
    connect(c, &Canvas::SelectionChanged, this, &frmMain::DisplayBH);
    connect(c, &Canvas::SelectionTransformed, this, &frmMain::POLARDraw1_SelectionTransformed);
    connect(c, &Canvas::ZoomChanged, this, &frmMain::ShowZoomInList);
    connect(c, &Canvas::DocumentReadError, this, &frmMain::POLARDraw1_DocumentReadError);
    connect(c, &Canvas::DocumentWriteError, this, &frmMain::POLARDraw1_DocumentWriteError);
}

// ---- a new element

void frmMain::POLARDraw1_ShapeCreated(int32_t ID)
{
    // The copy tool's guide lines are not filed.
    if (Tools().IsCopyMode)
        return;
    Canvas& c = DesignCanvas();
    try {
        // Repainting stays off until the drawing is finished. A shape added
        // by a command that is not followed by that gets it back on once
        // control returns to the event loop.
        c.SetRedraw(false);
        if (!redrawHeldForNewShape_) {
            redrawHeldForNewShape_ = true;
            QTimer::singleShot(0, this, [this] {
                if (!redrawHeldForNewShape_)
                    return;
                redrawHeldForNewShape_ = false;
                DesignCanvas().SetRedraw(true);
                DesignCanvas().Refresh();
            });
        }
        const Shape s = c.Page().Shapes().ItemByID(ID);
        if (!s.IsValid())
            throw NumericError("no such shape");
        zlDrawClass& d = Draw();
        // A copy keeps the look of what it was copied from.
        if (!NewShapesAreCopies) {
            s.Fill().SetFillType(0);
            s.Lens().SetLensType(0);
            s.Fill().SetColor(d.Fcolor);
            s.Fill().SetBackColor(0xFFFFFF);
            s.Fill().SetFillAngle(45);
            s.SetFilled(d.Filled);
            s.SetLineVisible(d.hLine);
            s.Line().SetColor(d.LineColor);
            s.Line().SetWidth(d.LineWidth);
            const TextFont font = s.Text().Font();
            font.SetName(d.textFont);
            font.SetSize(d.textFontSize);
            font.SetItalic(d.XieTi);
            font.SetBold(d.CuTi);
        }
        s.SetName(QString::number(ID));
        zlGroupingClass& g = Grouping();
        if (!g.Add(ID, g.Defzu, g.DefHao))
            throw NumericError("no such group or number");
        g.DefHao = CheckedAdd(g.DefHao, 1);
        const int32_t type = g.ZuType(g.Defzu);
        if (type == 5 || type == 6 || type == 9) {
            DynArray<int32_t> ids;
            g.GetIDforZu(g.Defzu, ids);
            const Shapes shapes = c.Page().Shapes();
            for (int32_t i = 1; i <= ids.UBound(); ++i) {
                const Shape e = shapes.ItemByID(ids(i));
                e.SetLensOn(true);
                e.Lens().SetLensType(9);
                e.Lens().SetLensAmount(50);
            }
        }
        d.isChange = true;
        AddTree();
    } catch (const std::exception&) {
        MsgBox(QStringLiteral("建立图形错误"), Prompts::Ok, Prompts::Icon::None, kTitle2003());
    }
}

// ---- a press on an element

void frmMain::POLARDraw1_ShapeMouseDown(int32_t ID, int Button, int Shift)
{
    Canvas& c = DesignCanvas();
    if (c.EditMode() == 6)
        return;
    CtrlDuplicateMade = false;
    // A press on a locked element selects nothing, and a Ctrl-press there
    // makes no copies (nothing would be dragged off them).
    const Shape pressed = c.Page().Shapes().ItemByID(ID);
    if (pressed.Protection().Locked()) {
        Draw().isChange = true;
        c.Page().Selection().Clear();
        return;
    }
    if (Button == 1 && Shift == 2) {
        const ShapeRange sel = c.Page().Selection().ShapeRange();
        CtrlDuplicateZu = sel.Count() == 1 ? Grouping().GetZuForID(sel.Item(1).ID()) : 0;
        // The copies are made by the canvas itself; what the user put on
        // the clipboard stays there.
        const std::vector<int32_t> sources = sel.IDs();
        std::map<std::pair<int32_t, int32_t>, int32_t> numbers = PlanDuplicateNumbers(sources);
        NewShapesAreCopies = true;
        const ShapeRange copies = sel.Duplicate();
        NewShapesAreCopies = false;
        copies.Select();
        FileDuplicates(sources, copies.IDs(), numbers);
        // No drawing's end follows a duplicate: repainting goes back on here.
        redrawHeldForNewShape_ = false;
        c.SetRedraw(true);
        c.Refresh();
        CtrlDuplicateMade = true;
    }
    Draw().isChange = true;
    if (Shift == 1 && ShiftPressSelection.Dims() == 1) {
        bool wasSelected = false;
        for (int32_t i = 1; i <= ShiftPressSelection.UBound(); ++i)
            wasSelected = wasSelected || ShiftPressSelection(i) == ID;
        if (!wasSelected)
            return;
        c.SetRedraw(false);
        c.Page().Selection().Clear();
        const Shapes shapes = c.Page().Shapes();
        for (int32_t i = 1; i <= ShiftPressSelection.UBound(); ++i)
            if (ShiftPressSelection(i) != ID)
                shapes.ItemByID(ShiftPressSelection(i)).AddToSelection();
        c.SetRedraw(true);
        c.Refresh();
    }
}

std::map<std::pair<int32_t, int32_t>, int32_t> frmMain::PlanDuplicateNumbers(const std::vector<int32_t>& sources)
{
    // The copies of one lamp make one new lamp: the next free number of
    // the lamp's group. Elements without a group stay in the default group.
    zlGroupingClass& g = Grouping();
    std::map<std::pair<int32_t, int32_t>, int32_t> numbers;
    std::map<int32_t, int32_t> next;
    for (const int32_t id : sources) {
        const int32_t zu = g.GetZuForID(id);
        if (zu < 1 || zu > g.MaxZu)
            continue;
        const std::pair<int32_t, int32_t> lamp(zu, g.GetHaoForID(id));
        if (numbers.count(lamp))
            continue;
        auto it = next.find(zu);
        if (it == next.end())
            it = next.emplace(zu, g.GetMaxHaoForZu(zu) + 1).first;
        if (it->second > MainData().MaxHaoCount)
            continue;
        numbers[lamp] = it->second++;
    }
    return numbers;
}

void frmMain::FileDuplicates(const std::vector<int32_t>& sources, const std::vector<int32_t>& copies,
                             const std::map<std::pair<int32_t, int32_t>, int32_t>& numbers)
{
    zlGroupingClass& g = Grouping();
    bool refiled = false;
    const size_t n = std::min(sources.size(), copies.size());
    for (size_t i = 0; i < n; ++i) {
        const int32_t id = sources[i];
        const auto it = numbers.find({g.GetZuForID(id), g.GetHaoForID(id)});
        if (it == numbers.end())
            continue;
        refiled = g.ReNameZuHao(copies[i], it->first.first, it->second) || refiled;
    }
    if (!refiled)
        return;
    // The copies were listed under the default group when they were made.
    GroupListsFollowCanvas();
}

// ---- the mouse on the canvas

void frmMain::POLARDraw1_CanvasMouseDown(int Button, int Shift, double X, double Y)
{
    Canvas& c = DesignCanvas();
    // A press that is not on an element makes no duplicate either.
    CtrlDuplicateMade = false;
    double px = Whole(X);
    double py = Whole(Y);
    Draw().UnitsWindowToPage(&c, px, py);
    if (Button == 1 && Tools().IsCopyMode)
        ShowCopyPointHook(Whole(px), Whole(py), false, Shift);
    if (Button == 2) {
        PanStartX = -1;
        PanStartY = -1;
    }
    PanOriginScrollX = Whole(c.Windows().ScrollX());
    PanOriginScrollY = Whole(c.Windows().ScrollY());
    Draw().mouseX = Whole(X);
    Draw().mouseY = Whole(Y);
    PressStatusX = StatusBarText::PressStatus(LabX->text());
    PressStatusY = StatusBarText::PressStatus(LabY->text());
    PressCursorPos = QCursor::pos();
    if (Button == 1 && c.DrawShapeType() == 0 && c.EditMode() == 4)
        FreeformActive = true;
    if (Shift == 1) {
        const ShapeRange sel = c.Page().Selection().ShapeRange();
        const std::vector<int32_t>& ids = sel.IDs();
        ShiftPressSelection.ReDim(0, static_cast<int32_t>(ids.size()));
        for (size_t i = 0; i < ids.size(); ++i)
            ShiftPressSelection(static_cast<int32_t>(i) + 1) = ids[i];
    }
}

void frmMain::POLARDraw1_CanvasMouseMove(int Button, int Shift, double X, double Y)
{
    Canvas& c = DesignCanvas();
    double px = Whole(X);
    double py = Whole(Y);
    Draw().UnitsWindowToPage(&c, px, py);
    px = Whole(px);
    py = Whole(py);
    // The copy tool's guide stands under the pointer.
    if (Button == 1 && Tools().IsCopyMode)
        ShowCopyPointHook(static_cast<int32_t>(px), static_cast<int32_t>(py), false, Shift);
    LabX->setText(StatusBarText::PositionX(px));
    LabY->setText(StatusBarText::PositionY(py));

    if (Button == 2) {
        if (PanStartX == -1 && PanStartY == -1) {
            PanStartX = Whole(X);
            PanStartY = Whole(Y);
        }
        if (StatusBarText::PanMoves(PanStartX, PanStartY, X, Y)) {
            const double z = c.Zoom();
            if (const auto sx = StatusBarText::PanScroll(PanOriginScrollX, PanStartX, X, z))
                c.Windows().SetScrollX(*sx);
            if (const auto sy = StatusBarText::PanScroll(PanOriginScrollY, PanStartY, Y, z))
                c.Windows().SetScrollY(*sy);
        }
    }

    const ShapeRange sel = c.Page().Selection().ShapeRange();
    if (sel.Count() == 1 && Button != 1) {
        const Shape s = sel.Item(1);
        // The left and top sides, whichever corner of a mirrored element
        // holds them.
        LabL->setText(StatusBarText::Left(std::min(s.X1(), s.X2())));
        LabT->setText(StatusBarText::Top(std::min(s.Y1(), s.Y2())));
        LabW->setText(StatusBarText::Width(s.Width()));
        LabH->setText(StatusBarText::Height(s.Height()));
    }
    if (Button == 1 && c.EditMode() == 4) {
        const int64_t cx = StatusBarText::Centimetres(px).value_or(0);
        const int64_t cy = StatusBarText::Centimetres(py).value_or(0);
        LabW->setText(StatusBarText::DrawnWidth(std::abs(cx - PressStatusX)));
        LabH->setText(StatusBarText::DrawnHeight(std::abs(cy - PressStatusY)));
    }
    MoveCursorPos = QCursor::pos();

    // A line drawn with Shift runs horizontally or vertically.
    if (c.EditMode() == 4 && Button == 1 && Shift == 1 && c.DrawShapeType() == 20) {
        const int64_t dx = static_cast<int64_t>(Whole(X)) - Draw().mouseX;
        const int64_t dy = static_cast<int64_t>(Whole(Y)) - Draw().mouseY;
        switch (StatusBarText::ShiftConstraint(dx, dy)) {
        case 1:
            QCursor::setPos(MoveCursorPos.x(), PressCursorPos.y());
            break;
        case 2:
            QCursor::setPos(PressCursorPos.x(), MoveCursorPos.y());
            break;
        default:
            break;
        }
    }
}

void frmMain::POLARDraw1_CanvasMouseUp(int Button, int, double X, double Y)
{
    Canvas& c = DesignCanvas();
    const int32_t x = Whole(X);
    const int32_t y = Whole(Y);
    // A right click released near its press in select mode: the Edit menu.
    if (Button == 2 && std::abs(X - Draw().mouseX) < 100.0 && std::abs(Y - Draw().mouseY) < 100.0
        && c.EditMode() == 1)
        PopupMenu(Menu(QStringLiteral("mnuEdit")), QCursor::pos());
    if (c.DrawShapeType() == 136 && c.EditMode() == 4 && Button == 1)
        ShowFrmText();
    if (Button == 2 && c.EditMode() != 6 && !FreeformActive)
        SetMainMode(0);
    // A Ctrl-click without moving leaves no copy behind.
    if (x == Draw().mouseX && y == Draw().mouseY && CtrlDuplicateMade) {
        CtrlDuplicateMade = false;
        c.Page().Selection().Delete();
        GroupListsFollowCanvas();
    }
}

void frmMain::POLARDraw1_CanvasClick()
{
    TreeLabelEditing = false;
}

void frmMain::POLARDraw1_CanvasDblClick()
{
    Canvas& c = DesignCanvas();
    if (c.EditMode() != 4 && c.Page().Selection().Count() >= 1 && !Tools().IsCopyMode)
        ShowFrmPro();
}

// ---- changes of the drawing

void frmMain::POLARDraw1_DrawingChanged()
{
    Draw().isChange = true;
    DisplayBH();
}

void frmMain::POLARDraw1_DrawingFinished()
{
    if (Tools().IsCopyMode)
        return;
    redrawHeldForNewShape_ = false;
    Canvas& c = DesignCanvas();
    c.SetRedraw(true);
    c.Refresh();
    FreeformActive = false;
    DisplayBH();
}

void frmMain::POLARDraw1_SelectionTransformed()
{
    // The moved elements are brought back inside ±90000 as a whole: moved,
    // never squashed.
    Canvas& c = DesignCanvas();
    const ShapeRange sel = c.Page().Selection().ShapeRange();
    if (sel.Count() >= 1) {
        const double x1 = std::min(sel.X1(), sel.X2());
        const double x2 = std::max(sel.X1(), sel.X2());
        const double y1 = std::min(sel.Y1(), sel.Y2());
        const double y2 = std::max(sel.Y1(), sel.Y2());
        // A box wider than the whole range cannot be brought inside.
        const auto back = [](double lo, double hi) {
            if (hi - lo > 2.0 * kPageLimit)
                return 0.0;
            if (hi > kPageLimit)
                return kPageLimit - hi;
            if (lo < -kPageLimit)
                return -kPageLimit - lo;
            return 0.0;
        };
        const double dx = back(x1, x2);
        const double dy = back(y1, y2);
        if (dx != 0.0 || dy != 0.0)
            sel.Move(dx, dy);
    }
    Draw().isChange = true;
}

// ---- document errors

void frmMain::POLARDraw1_DocumentReadError(int, int, bool* cancel)
{
    MsgBox(QStringLiteral("不是") + ProductCaption() + QStringLiteral("文件!"), Prompts::Ok,
           Prompts::Icon::Warning, kTitle2004());
    if (cancel)
        *cancel = true;
}

void frmMain::POLARDraw1_DocumentWriteError(int, int, bool* cancel)
{
    MsgBox(QStringLiteral("写文件失败!"), Prompts::Ok, Prompts::Icon::Warning, kTitle2004());
    if (cancel)
        *cancel = true;
}

// ---- status bar

void frmMain::DisplayBH()
{
    const ShapeRange sel = DesignCanvas().Page().Selection().ShapeRange();
    if (sel.Count() > 0)
        TxtLineWidth->setText(StatusBarText::LineWidth(sel.Item(1).Line().Width()));
    else
        TxtLineWidth->clear();
    if (sel.Count() == 1) {
        const int32_t id = sel.Item(1).ID();
        LabZu->setText(StatusBarText::Zu(Grouping().GetZuForID(id)));
        LabHao->setText(StatusBarText::Hao(Grouping().GetHaoForID(id)));
    } else {
        LabZu->clear();
        LabHao->clear();
    }
}
