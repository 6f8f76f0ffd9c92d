// The Insert menu (shapes to draw), the Format menu (the canvas's style
// dialogs, solid fill, font, text) and the View menu (rulers, scroll bars,
// zoom, fitting and centring the page).
#include <QAction>
#include <QMenu>

#include "canvas/Canvas.h"
#include "core/MainCanvasObjects.h"
#include "foundation/Prompts.h"
#include "core/zlDrawClass.h"
#include "mainwindow/widgets/frmMain.h"

void frmMain::ConnectShapeCommands()
{
    // Insert: each entry arms the drawing tool for its shape type (and
    // polygon kind of a free line; -1 keeps the canvas's).
    static const struct {
        const char* item;
        int32_t shape, polygon;
    } kShapes[] = {
        {"mnuDiamond", 4, -1},       {"mnuEllipse", 3, -1},        {"mnuHexagon", 9, -1},
        {"mnuIsoscelesTriangle", 5, 2}, {"mnuLArrow", 66, -1},     {"mnuOctagon", 10, -1},
        {"mnuParallelogram", 7, -1}, {"mnuPentagon", 56, -1},      {"mnuPlusSign", 11, -1},
        {"mnuRectangle", 1, -1},     {"mnuRightTriangle", 6, -1},  {"mnuRounded", 2, -1},
        {"mnuStar", 12, -1},         {"mnuTrapezoid", 8, -1},      {"mnuArc", 19, -1},
        {"mnuCurve", 0, 1},          {"mnuFreeform", 0, 2},        {"mnuLineLine", 20, -1},
        {"mnuScribble", 0, 3},       {"mnuPlaintext", 136, -1},
    };
    for (const auto& s : kShapes) {
        const int32_t shape = s.shape;
        const int32_t polygon = s.polygon;
        connect(Action(QString::fromLatin1(s.item)), &QAction::triggered, this,
                [this, shape, polygon] { SetCanvasEditMode(4, shape, polygon); });
    }
    // Opening the sub-menu of lines already arms the polygon tool.
    connect(Menu(QStringLiteral("mnuPolygon")), &QMenu::aboutToShow, this,
            [this] { SetCanvasEditMode(4, 0, 2); });

    // Format: the canvas's own dialogs act on its selection.
    const auto dialog = [this](const char* item, void (Canvas::*open)()) {
        connect(Action(QString::fromLatin1(item)), &QAction::triggered, this,
                [this, open] { (DesignCanvas().*open)(); });
    };
    dialog("mnuLens", &Canvas::LensDialog);
    dialog("mnuStyle", &Canvas::LineStyleDialog);
    dialog("mnuArrows", &Canvas::ArrowsDialog);
    dialog("mnuShade", &Canvas::GradientFillDialog);
    dialog("mnuPattern", &Canvas::PatternFillDialog);
    dialog("mnuTexture", &Canvas::TextureFillDialog);

    const auto on = [this](const char* name, void (frmMain::*handler)()) {
        connect(Action(QString::fromLatin1(name)), &QAction::triggered, this, handler);
    };
    on("mnuSolid", &frmMain::mnuSolid_Click);
    on("mnuEditFont", &frmMain::mnuEditFont_Click);
    on("mnuEditText", &frmMain::mnuEditText_Click);
    on("mnuAddText", &frmMain::mnuEditText_Click);
    on("mnuRulers", &frmMain::mnuRulers_Click);
    on("mnuScroll", &frmMain::mnuScroll_Click);
    on("mnuZoom", &frmMain::mnuZoom_Click);
    on("mnuFitToPage", &frmMain::mnuFitToPage_Click);
    on("mnuFitToSelection", &frmMain::mnuFitToSelection_Click);
    on("mnuFitToHeight", &frmMain::mnuFitToHeight_Click);
    on("mnuFitToWidth", &frmMain::mnuFitToWidth_Click);
    on("mnuCenterPage", &frmMain::mnuCenterPage_Click);
}

// ---- Format

void frmMain::mnuSolid_Click()
{
    if (!Draw().SelectionExists())
        return;
    const ::ShapeRange range = CanvasSelection().ShapeRange();
    const ::FillFormat fill = range.Fill();
    // Cancel in the colour dialog leaves the selection as it was.
    const std::optional<uint32_t> chosen = Prompts::Current().Color(static_cast<uint32_t>(fill.Color()));
    if (!chosen)
        return;
    fill.SetFillType(0);
    fill.SetColor(static_cast<int32_t>(*chosen));
    range.SetFilled(true);
}

void frmMain::mnuEditFont_Click()
{
    if (!Draw().SelectionExists())
        return;
    if (!CanvasSelection().ShapeRange().Text().Value().isEmpty())
        DesignCanvas().FontDialog();
    else
        MsgBox(QStringLiteral("只能选择文本框!"), Prompts::Ok, Prompts::Icon::Warning, kTitle2004());
}

void frmMain::mnuEditText_Click()
{
    if (!Draw().SelectionExists())
        return;
    CanvasSelection().ShapeRange().Text().EditInPlace();
}

// ---- View

void frmMain::mnuRulers_Click()
{
    // The item is checkable: its tick has turned over already.
    const ::Window& window = CanvasWindow();
    Canvas& canvas = DesignCanvas();
    canvas.SetRulerA(!window.RulerA());
    canvas.SetRulerB(!window.RulerB());
}

void frmMain::mnuScroll_Click()
{
    const ::Window& window = CanvasWindow();
    Canvas& canvas = DesignCanvas();
    canvas.SetScrollBarA(!window.ScrollBarA());
    canvas.SetScrollBarB(!window.ScrollBarB());
}

void frmMain::mnuZoom_Click()
{
    ShowFrmZoom();
}

void frmMain::mnuFitToPage_Click()
{
    Canvas& canvas = DesignCanvas();
    canvas.SetRedraw(false);
    CanvasWindows().Fit(0);
    canvas.SetRedraw(true);
    canvas.Refresh();
}

void frmMain::mnuFitToSelection_Click()
{
    CanvasWindows().Fit(1);
}

void frmMain::mnuFitToHeight_Click()
{
    CanvasWindows().Fit(3);
}

void frmMain::mnuFitToWidth_Click()
{
    CanvasWindows().Fit(2);
}

void frmMain::mnuCenterPage_Click()
{
    CanvasWindows().CenterPage();
}
