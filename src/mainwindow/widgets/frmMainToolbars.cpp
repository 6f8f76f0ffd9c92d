// The toolbar buttons, the zoom list, the line-width spinner and the
// window's keys.
#include <QAction>
#include <QComboBox>
#include <QMouseEvent>
#include <QSpinBox>

#include "canvas/Canvas.h"
#include "canvas/view/CanvasView.h"
#include "core/MainCanvasObjects.h"
#include "core/zlDrawClass.h"
#include "mainwindow/SelectionArranger.h"
#include "mainwindow/ToolbarRules.h"
#include "core/widgets/FrmAutoNumber.h"
#include "core/widgets/FrmZuHao.h"
#include "mainwindow/widgets/frmMain.h"

namespace {

// Passes the mouse releases of a control on to a handler.
class MouseUpFilter : public QObject {
public:
    // The parent owns the filter, so it is deleted together with the watched control.
    MouseUpFilter(QObject* parent, std::function<void()> onRelease)
        : QObject(parent), onRelease_(std::move(onRelease))
    {
    }

protected:
    // Any button's release calls the handler. Then the base filter passes the event on, so the
    // control still gets it.
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() == QEvent::MouseButtonRelease)
            onRelease_();
        return QObject::eventFilter(watched, e);
    }

private:
    std::function<void()> onRelease_;
};

constexpr int kKeyEnter = 13;
constexpr int kKeyA = 65;
constexpr int kKeyS = 83;
constexpr int kShiftAlt = 4;

} // namespace

void frmMain::ConnectTopBar()
{
    // A choice in the zoom list, by mouse or keyboard, zooms.
    connect(CmbSzoom, &QComboBox::activated, this, [this](int) { CmbSzoom_Click(); });
    // The spinner acts when the mouse button is let go over its arrows.
    auto* filter = new MouseUpFilter(UpDown6, [this] { UpDown6_MouseUp(); });
    UpDown6->installEventFilter(filter);
    // Releases over a child widget go to that child, so each widget child present now is watched
    // too. Children added later are not.
    for (QObject* child : UpDown6->children())
        if (child->isWidgetType())
            child->installEventFilter(filter);
}

// ---- toolbars

void frmMain::TbrTool1_ButtonClick(const QString& key)
{
    // Buttons that run a menu command run the menu item itself.
    static const struct {
        const char* key;
        const char* item;
    } kMenuButtons[] = {
        {"Cut", "mnuCut"},
        {"Copy", "mnuCopy"},
        {"Paste", "mnuPaste"},
        {"Undo", "mnuUnDo"},
        {"Redo", "mnuReDo"},
        {"ConvertToCurve", "mnuConvertToCurve"},
        {"Group", "mnuGroup"},
        {"UnGroup", "mnuUngroup"},
        {"Lock", "mnuLock"},
        {"UnLock", "mnuAllUnlock"},
        {"Auto", "mnuAutoAdd"},
    };
    // A matching key triggers the menu item itself, so the button and the menu share one handler
    // and its checks. A missing item is skipped quietly.
    for (const auto& b : kMenuButtons)
        if (key == QLatin1String(b.key)) {
            if (QAction* a = Action(QString::fromLatin1(b.item)))
                a->trigger();
            return;
        }

    // Keys in neither the table nor this chain do nothing. The order codes passed are: up 2, down
    // 1, top 3, bottom 0.
    if (key == QLatin1String("New"))
        mnuNewFiles_Click();
    else if (key == QLatin1String("Open"))
        mnuOpen_Click();
    else if (key == QLatin1String("Save"))
        mnuSave_Click();
    else if (key == QLatin1String("SendUp"))
        OrderSelection(2);
    else if (key == QLatin1String("SendDown"))
        OrderSelection(1);
    else if (key == QLatin1String("SendToTop"))
        OrderSelection(3);
    else if (key == QLatin1String("SendToBotton"))
        OrderSelection(0);
    else if (key == QLatin1String("FitToPage"))
        mnuFitToPage_Click();
    else if (key == QLatin1String("ZoomIn"))
        ZoomBy(10);
    else if (key == QLatin1String("ZoomOut"))
        ZoomBy(-10);
    else if (key == QLatin1String("StartAniEdit"))
        SetMainMode(5);
}

void frmMain::TbrTool1_ButtonMenuClick(const QString& key)
{
    if (key == QLatin1String("FitToPage"))
        mnuFitToPage_Click();
    else if (key == QLatin1String("FitToSelect"))
        mnuFitToSelection_Click();
    else if (key == QLatin1String("FitToHeight"))
        mnuFitToHeight_Click();
    else if (key == QLatin1String("FitToWidth"))
        mnuFitToWidth_Click();
}

// Does nothing without a selection, whatever the code.
void frmMain::OrderSelection(int code)
{
    if (Draw().SelectionExists())
        SelectionArranger(DesignCanvas()).Order(code);
}

void frmMain::ZoomBy(int step)
{
    const ::Window& window = CanvasWindow();
    const std::optional<double> z = ToolbarRules::SteppedZoom(window.Zoom(), step);
    // When SteppedZoom gives no value, the zoom stays as it is.
    if (!z)
        return;
    window.SetZoom(*z);
    window.SetViewRefreshSetting(window.ViewRefreshSetting());
}

void frmMain::ToolbarDraw_ButtonClick(const QString& key)
{
    struct Tool {
        const char* key;
        int32_t edit, shape, polygon;
    };
    static const Tool kTools[] = {
        {"EditPoint", 3, -1, -1}, {"Rototal", 2, -1, -1}, {"Text", 4, 136, -1},
        {"Line", 4, 20, -1},      {"Arc", 4, 0, 1},       {"Round", 4, 3, -1},
        {"JX", 4, 1, -1},         {"SJX", 4, 5, -1},      {"Polay", 4, 0, 2},
        {"LX", 4, 4, -1},         {"Free", 4, 0, 3},
    };
    // Select goes through SetMainMode(0), which also checks the Select button and ends copy mode.
    // The other tools only set the canvas edit mode, for example Polay gives (4, 0, 2), the same
    // as mnuFreeform.
    if (key == QLatin1String("Select")) {
        SetMainMode(0);
        return;
    }
    for (const Tool& t : kTools)
        if (key == QLatin1String(t.key)) {
            SetCanvasEditMode(t.edit, t.shape, t.polygon);
            return;
        }
}

void frmMain::Toolbar1_ButtonClick(const QString& key)
{
    static const struct {
        const char* key;
        const char* item;
    } kMenuButtons[] = {
        {"EYEX", "mnuHide"},
        {"EYE", "mnuShow"},
        {"LOCK", "mnuLock"},
    };
    for (const auto& b : kMenuButtons)
        if (key == QLatin1String(b.key)) {
            if (QAction* a = Action(QString::fromLatin1(b.item)))
                a->trigger();
            return;
        }
    // UNLOCK unlocks only the current selection, unlike the Lock table's menu items. It then
    // rebuilds the tree so the tree shows the change; an empty selection returns first.
    if (key == QLatin1String("UNLOCK")) {
        const ::ShapeRange range = CanvasSelection().ShapeRange();
        if (range.Count() == 0)
            return;
        range.Protection().SetLocked(false);
        AddTree();
    }
}

// ---- zoom list and line width

void frmMain::CmbSzoom_Click()
{
    const int i = CmbSzoom->currentIndex();
    // The index is -1 when no entry is chosen, and then the zoom is left alone.
    if (i < 0)
        return;
    DesignCanvas().SetZoom(CmbSzoom->itemText(i).toDouble());
}

void frmMain::ShowZoomInList()
{
    const double zoom = DesignCanvas().Zoom();
    const int i = ToolbarRules::ZoomListIndex(zoom);
    // A zoom not in the list gives index -1. Setting -1 clears the choice so the placeholder shows
    // the zoom text instead.
    if (i < 0)
        CmbSzoom->setPlaceholderText(ToolbarRules::ZoomText(zoom));
    if (CmbSzoom->currentIndex() != i)
        CmbSzoom->setCurrentIndex(i);
}

void frmMain::UpDown6_MouseUp()
{
    // With nothing selected, even the default line width for new shapes stays unchanged.
    if (CanvasSelection().ShapeRange().Count() == 0)
        return;
    // The new width becomes the default for new shapes first and is then applied to the whole
    // selection.
    Draw().LineWidth = ToolbarRules::SpinnerLineWidth(QString::number(UpDown6->value()));
    Draw().ApplyNewShapeDefaults();
    CanvasSelection().ShapeRange().Line().SetWidth(Draw().LineWidth);
}

// ---- keys

void frmMain::Form_KeyDown(int KeyCode, int Shift)
{
    // Keys typed while a tree label is being renamed belong to the tree.
    if (TreeLabelEditing)
        return;
    // The keys of a text being edited in place on the canvas are the
    // editor's.
    if (DesignCanvas().EditMode() == -1)
        return;
    // Form_KeyUp resets LastKeyCode to 0 on any release.
    LastKeyCode = KeyCode;
    if (KeyCode == kKeyA)
        CanvasWindows().Fit(0);
    else if (KeyCode == kKeyS)
        CanvasWindows().Fit(1);
    // Only Shift equal to kShiftAlt starts the navigation. AltZoomActive stays set until key-up,
    // so repeats do not restart it and the arrow keys do not move the selection meanwhile.
    if (Shift == kShiftAlt && !AltZoomActive)
        AltZoomNavigation();
    const ::ShapeRange selection = CanvasSelection().ShapeRange();
    const int selected = selection.Count();
    if (selected > 0 && !AltZoomActive) {
        // ArrowMove gives an offset only for keys it maps. The selection is then moved and marked
        // changed.
        if (const std::optional<QPointF> d = ToolbarRules::ArrowMove(KeyCode, Shift)) {
            selection.Move(d->x(), d->y());
            Draw().isChange = true;
        }
    }
    // Enter with one element selected edits its group and number, with several it opens
    // auto-numbering, and with none it does nothing.
    if (KeyCode == kKeyEnter) {
        if (selected == 1)
            ShowZuHaoDialog();
        else if (selected > 1)
            ShowAutoNumberDialog();
    }
}

void frmMain::AltZoomNavigation()
{
    // Focus goes to the zoom list so the following keys act on it.
    CmbSzoom->setFocus(Qt::OtherFocusReason);
    AltZoomActive = true;
    // Above the list's top the list shows the zoom, which stays.
    const std::optional<int> entry = ToolbarRules::AltZoomEntry(DesignCanvas().Zoom());
    if (!entry) {
        ShowZoomInList();
        return;
    }
    CmbSzoom->setCurrentIndex(*entry);
    // setCurrentIndex does not emit activated, so the zoom is applied by calling CmbSzoom_Click
    // directly.
    CmbSzoom_Click();
}

void frmMain::Form_KeyUp(int, int Shift)
{
    // Any key release ends Alt navigation. Only releasing Alt gives focus back to POLARDraw1.
    AltZoomActive = false;
    if (Shift == kShiftAlt)
        POLARDraw1->setFocus(Qt::OtherFocusReason);
    LastKeyCode = 0;
}

void frmMain::ShowZuHaoDialog()
{
    FrmZuHao::Run(this);
    // DisplayBH shows the result of the dialog once it has closed.
    DisplayBH();  // the selection's new group and number
}

void frmMain::ShowAutoNumberDialog()
{
    FrmAutoNumber::Run(this);
    DisplayBH();
}
