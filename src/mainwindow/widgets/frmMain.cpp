/*
 * Builds the main design window from a top bar (main toolbar, zoom box, line-width controls,
 * default-group box), a left bar of drawing tools and the palette, the canvas view, the tool dock
 * and a status bar, then wires their commands. The constructor builds everything first, then
 * connects the handlers, then installs an application-wide key preview, and runs Form_Load last.
 * Form_Load resets the canvas, animation data, palette and dock, and marks the project unchanged.
 * ResetInPlace swaps in a fresh canvas and reruns the load. The first activation or resize fits
 * the page once.
 */
#include "mainwindow/widgets/frmMain.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSpinBox>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "canvas/Canvas.h"
#include "canvas/view/CanvasView.h"
#include "core/AniDataInit.h"
#include "core/SharedHelpers.h"
#include "core/zlFilesClass.h"
#include "core/zlGroupingClass.h"
#include "mainwindow/widgets/ColorPaletteBox.h"
#include "mainwindow/MainWindowText.h"
#include "mainwindow/ToolIcons.h"
#include "mainwindow/widgets/ToolDock.h"
#include "mainwindow/ToolbarRules.h"

namespace {

// Px truncates: 450 twips give 30 pixels, and so do 460.
constexpr int kTwipsPerPixel = 15;

int Px(int twips)
{
    return twips / kTwipsPerPixel;
}

// The buttons of the main toolbar: key and tool tip.
struct ButtonDef {
    const char* key;
    const char* tip;
};
// A null entry becomes a separator. Each key also names its action "TbrTool1_" + key, which
// MainButton uses for lookup.
const ButtonDef kMainButtons[] = {
    {"New", "新建工程"}, {"Open", "打开工程"}, {"Save", "保存工程"}, {nullptr, nullptr},
    {"Cut", "剪切"}, {"Copy", "复制"}, {"Paste", "粘帖"}, {nullptr, nullptr},
    {"Undo", "撤销"}, {"Redo", "回复"}, {nullptr, nullptr},
    {"ConvertToCurve", "转为多边形"}, {"SendUp", "上移一层"}, {"SendDown", "下移一层"},
    {"SendToTop", "移至顶层"}, {"SendToBotton", "移至底层"}, {nullptr, nullptr},
    {"Group", "组合"}, {"UnGroup", "取消组合"}, {"Lock", "锁定"}, {"UnLock", "解锁"}, {nullptr, nullptr},
    {"FitToPage", "整页显示"}, {"ZoomIn", "放大"}, {"ZoomOut", "缩小"}, {nullptr, nullptr},
    {"Auto", "自动布局"}, {"StartAniEdit", "动画设计"},
};
// The drop-down menu of "FitToPage": key and caption.
const ButtonDef kFitMenu[] = {
    {"FitToPage", "缩放到页面"}, {"FitToSelect", "缩放到选择"},
    {"FitToHeight", "缩放到页高"}, {"FitToWidth", "缩放到页宽"},
};
// The drawing tools, in order (no tool tips).
const char* const kDrawButtons[] = {"Select", "EditPoint", "Rototal", "Text", "Line", "Arc",
                                    "Round", "JX", "SJX", "Polay", "LX", "Free"};

// A fixed label of the status bar.
QLabel* InfoLabel(QWidget* parent, const char* name, const QString& text, int width)
{
    auto* l = new QLabel(text, parent);
    if (name)
        l->setObjectName(QString::fromLatin1(name));
    if (width > 0)
        l->setMinimumWidth(width);
    return l;
}

} // namespace

frmMain::frmMain(QWidget* parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmMain"));
    // The caption of the form before the load gives it its own.
    setWindowTitle(QStringLiteral("LumiquadCAD 2003"));
    resize(1024, 700);
    // Registered before any build or load step runs.
    MainWindowHost::SetInstance(this);
    Form_Initialize();
    // The widgets must exist before the menus and the Connect… calls, which reach them by their
    // member pointers.
    BuildLayout();
    BuildMenus();
    ConnectProjectCommands();
    ConnectShapeCommands();
    ConnectTopBar();
    ConnectTreeEvents();
    ConnectPictureCommands();
    ConnectArrangeCommands();
    ConnectEditCommands();
    ConnectDock();
    // Key preview: the window's key handlers see every key of its controls
    // before the control does (menu shortcuts are taken before the preview).
    qApp->installEventFilter(this);
    Form_Load();
}

frmMain::~frmMain()
{
    qApp->removeEventFilter(this);
}

Canvas& frmMain::DesignCanvas() const
{
    // POLARDraw1 is replaced by ResetInPlace, so a reference from here should not be kept across a
    // reset.
    return POLARDraw1->GetCanvas();
}

// ---- layout

void frmMain::Form_Initialize()
{
    // The three tool panels are made without a border (BuildDock).
}

void frmMain::BuildLayout()
{
    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("ClientArea"));
    centralLayout_ = new QVBoxLayout(central);
    centralLayout_->setContentsMargins(0, 0, 0, 0);
    centralLayout_->setSpacing(0);

    BuildTopBar();
    centralLayout_->addWidget(Pictool1);

    middleLayout_ = new QHBoxLayout;
    middleLayout_->setContentsMargins(0, 0, 0, 0);
    middleLayout_->setSpacing(0);
    BuildLeftBar();
    middleLayout_->addWidget(PicDrawBoard);
    MakeCanvas();
    // The stretch of 1 gives the canvas all the width the left bar and the dock leave.
    middleLayout_->addWidget(POLARDraw1, 1);
    BuildDock();
    middleLayout_->addWidget(PicTool6);
    centralLayout_->addLayout(middleLayout_, 1);

    BuildStatusBar();
    centralLayout_->addWidget(PicInfo);
    setCentralWidget(central);
}

void frmMain::BuildTopBar()
{
    Pictool1 = new QWidget(this);
    Pictool1->setObjectName(QStringLiteral("Pictool1"));
    Pictool1->setFixedHeight(Px(kTopBarTwips));
    auto* row = new QHBoxLayout(Pictool1);
    row->setContentsMargins(2, 0, 2, 0);
    row->setSpacing(4);

    TbrTool1 = new QToolBar(Pictool1);
    TbrTool1->setObjectName(QStringLiteral("TbrTool1"));
    TbrTool1->setIconSize(QSize(20, 20));
    TbrTool1->setMovable(false);
    for (const ButtonDef& b : kMainButtons) {
        if (!b.key) {
            TbrTool1->addSeparator();
            continue;
        }
        const QString key = QString::fromLatin1(b.key);
        const QString tip = QString::fromUtf8(b.tip);
        QAction* a = TbrTool1->addAction(ToolIcons::ForKey(key, tip), tip);
        a->setObjectName(QStringLiteral("TbrTool1_") + key);
        a->setData(key);
        a->setToolTip(tip);
        // The key is captured by value, so each action reports its own key.
        connect(a, &QAction::triggered, this, [this, key] { TbrTool1_ButtonClick(key); });
        if (key == QLatin1String("FitToPage")) {
            auto* menu = new QMenu(TbrTool1);
            for (const ButtonDef& m : kFitMenu) {
                const QString mkey = QString::fromLatin1(m.key);
                QAction* ma = menu->addAction(QString::fromUtf8(m.tip));
                ma->setData(mkey);
                connect(ma, &QAction::triggered, this, [this, mkey] { TbrTool1_ButtonMenuClick(mkey); });
            }
            a->setMenu(menu);
            // MenuButtonPopup lets a click on the button run FitToPage, while its arrow opens the
            // four fit choices.
            if (auto* tb = qobject_cast<QToolButton*>(TbrTool1->widgetForAction(a)))
                tb->setPopupMode(QToolButton::MenuButtonPopup);
        }
    }
    row->addWidget(TbrTool1);

    CmbSzoom = new QComboBox(Pictool1);
    CmbSzoom->setObjectName(QStringLiteral("CmbSzoom"));
    QStringList zooms;
    for (int32_t z : ToolbarRules::ZoomEntries())
        zooms << QString::number(z);
    CmbSzoom->addItems(zooms);
    // Starts with no entry selected.
    CmbSzoom->setCurrentIndex(-1);
    CmbSzoom->setMinimumWidth(64);
    row->addWidget(CmbSzoom);

    LabLineWidth = new QLabel(QStringLiteral("线宽(cm)"), Pictool1);
    LabLineWidth->setObjectName(QStringLiteral("LabLineWidth"));
    row->addWidget(LabLineWidth);
    TxtLineWidth = new QLineEdit(Pictool1);
    TxtLineWidth->setObjectName(QStringLiteral("TxtLineWidth"));
    TxtLineWidth->setFixedWidth(40);
    row->addWidget(TxtLineWidth);
    UpDown6 = new QSpinBox(Pictool1);
    UpDown6->setObjectName(QStringLiteral("UpDown6"));
    UpDown6->setRange(0, 255);
    // The spinner allows 0 to 255 and starts at 6.
    UpDown6->setValue(6);
    // Only the arrows show: the value is read from the spinner, the box
    // beside it shows the selection's width.
    UpDown6->setFixedWidth(18);
    row->addWidget(UpDown6);

    row->addSpacing(12);
    CmbDefZu = new QComboBox(Pictool1);
    CmbDefZu->setObjectName(QStringLiteral("CmbDefZu"));
    CmbDefZu->setEditable(true);
    CmbDefZu->setMinimumWidth(80);
    row->addWidget(CmbDefZu);
    row->addStretch(1);
}

void frmMain::BuildLeftBar()
{
    PicDrawBoard = new QWidget(this);
    PicDrawBoard->setObjectName(QStringLiteral("PicDrawBoard"));
    PicDrawBoard->setFixedWidth(Px(kLeftBarTwips));
    auto* col = new QVBoxLayout(PicDrawBoard);
    col->setContentsMargins(1, 2, 1, 2);
    col->setSpacing(4);

    // The drawing tools in two columns; one of them is shown pressed.
    ToolbarDraw = new QWidget(PicDrawBoard);
    ToolbarDraw->setObjectName(QStringLiteral("ToolbarDraw"));
    auto* gl = new QGridLayout(ToolbarDraw);
    gl->setContentsMargins(0, 0, 0, 0);
    gl->setSpacing(1);
    auto* group = new QActionGroup(ToolbarDraw);
    // Exclusive, so checking one drawing tool unchecks the one before.
    group->setExclusive(true);
    int i = 0;
    for (const char* k : kDrawButtons) {
        const QString key = QString::fromLatin1(k);
        auto* a = new QAction(ToolIcons::ForKey(key), QString(), ToolbarDraw);
        a->setObjectName(QStringLiteral("ToolbarDraw_") + key);
        a->setData(key);
        a->setCheckable(true);
        a->setActionGroup(group);
        connect(a, &QAction::triggered, this, [this, key] { ToolbarDraw_ButtonClick(key); });
        ToolbarDraw->addAction(a);
        auto* b = new QToolButton(ToolbarDraw);
        b->setDefaultAction(a);
        b->setAutoRaise(true);
        b->setIconSize(QSize(24, 24));
        b->setToolTip(QString());
        // Two per row: the fourth tool, "Text" (i = 3), lands in row 1, column 1, and the twelve
        // tools fill six rows.
        gl->addWidget(b, i / 2, i % 2);
        ++i;
    }
    col->addWidget(ToolbarDraw);

    BuildPalette();
    col->addWidget(PicColorTools, 0, Qt::AlignHCenter);
    col->addStretch(1);
}

void frmMain::BuildStatusBar()
{
    PicInfo = new QWidget(this);
    PicInfo->setObjectName(QStringLiteral("PicInfo"));
    PicInfo->setFixedHeight(Px(kStatusBarTwips));
    auto* row = new QHBoxLayout(PicInfo);
    row->setContentsMargins(6, 0, 6, 0);
    row->setSpacing(6);
    row->addWidget(InfoLabel(PicInfo, nullptr, QStringLiteral("座标:"), 0));
    LabX = InfoLabel(PicInfo, "LabX", QString(), 110);
    LabY = InfoLabel(PicInfo, "LabY", QString(), 110);
    row->addWidget(LabX);
    row->addWidget(LabY);
    row->addSpacing(12);
    row->addWidget(InfoLabel(PicInfo, nullptr, QStringLiteral("编号:"), 0));
    LabZu = InfoLabel(PicInfo, "LabZu", QString(), 50);
    LabHao = InfoLabel(PicInfo, "LabHao", QString(), 50);
    row->addWidget(LabZu);
    row->addWidget(LabHao);
    row->addSpacing(12);
    LabT = InfoLabel(PicInfo, "LabT", QString(), 90);
    LabL = InfoLabel(PicInfo, "LabL", QString(), 90);
    LabW = InfoLabel(PicInfo, "LabW", QString(), 90);
    LabH = InfoLabel(PicInfo, "LabH", QString(), 90);
    row->addWidget(LabT);
    row->addWidget(LabL);
    row->addWidget(LabW);
    row->addWidget(LabH);
    row->addStretch(1);
}

void frmMain::MakeCanvas()
{
    POLARDraw1 = new CanvasView(nullptr, this);
    POLARDraw1->setObjectName(QStringLiteral("POLARDraw1"));
    // Each new canvas is wired here, which covers the one ResetInPlace makes as well.
    ConnectCanvasEvents();
}

// ---- life cycle

void frmMain::Form_Load()
{
    CreateCanvasObjects();
    SetCanvasEnvironment();
    InitAniData();
    CmbDefZu->clear();
    // Refills entries for groups 1 to 120; clear() first keeps a reload from adding duplicates.
    for (int zu = 1; zu <= 120; ++zu)
        CmbDefZu->addItem(MainWindowText::DefZuEntry(zu));
    ShowDefZu();
    ResetPalette();
    ResetDock();
    SetMainMode(0);
    UpdateHookCommands();
    ShowViewTicks();
    // What the reset did to the canvas is no change of the project.
    DeliverCanvasEvents();
    Files().InitChange();
}

void frmMain::DeliverCanvasEvents()
{
    // Runs now the queued slot calls already posted to the canvas object.
    QCoreApplication::sendPostedEvents(&DesignCanvas(), QEvent::MetaCall);
}

void frmMain::ResetInPlace()
{
    // A fresh canvas in place of the old one, as a fresh window would have.
    CanvasView* old = POLARDraw1;
    MakeCanvas();
    // replaceWidget returns the old layout item, which is deleted here; the old widget itself is
    // kept for deleteLater.
    delete middleLayout_->replaceWidget(old, POLARDraw1);
    old->hide();
    // The old canvas may still hold change events for the event loop (a
    // dialog's loop runs them before the old canvas is deleted): they are
    // no longer this window's, and must not mark the new project changed.
    disconnect(&old->GetCanvas(), nullptr, this, nullptr);
    old->deleteLater();
    POLARDraw1->show();
    // These flags are cleared so the next activation and Form_Resize repeat the first-time page
    // fit for the new canvas.
    unloaded_ = false;
    mainMode_ = 0;
    FirstActivateDone = false;
    FirstResizeDone = false;
    TreeView1->clear();
    TxtLineWidth->clear();
    for (QLabel* l : {LabX, LabY, LabZu, LabHao, LabT, LabL, LabW, LabH})
        l->clear();
    Form_Load();
    Form_Resize();
}

void frmMain::showEvent(QShowEvent* e)
{
    QMainWindow::showEvent(e);
    UpdateHookCommands();
    // Offscreen and on some desktops no activation follows the first show.
    QTimer::singleShot(0, this, [this] { Form_Activate(); });
}

void frmMain::changeEvent(QEvent* e)
{
    QMainWindow::changeEvent(e);
    if (e->type() == QEvent::ActivationChange && isActiveWindow()) {
        UpdateHookCommands();
        Form_Activate();
    }
}

void frmMain::Form_Activate()
{
    // Acts only on the first activation while visible.
    if (FirstActivateDone || !isVisible())
        return;
    FirstActivateDone = true;
    Form_Resize();
}

void frmMain::resizeEvent(QResizeEvent* e)
{
    QMainWindow::resizeEvent(e);
    Form_Resize();
}

void frmMain::Form_Resize()
{
    DockLayout();
    // The canvas fills what the bars leave: the layouts place it.
    if (!isVisible() || FirstResizeDone)
        return;
    // Activating the layouts now gives the canvas its final size before FitPage fits the page to
    // it.
    if (QLayout* l = layout())
        l->activate();
    centralLayout_->activate();
    // If the canvas has no width yet, FirstResizeDone stays false and the next resize tries again.
    if (!POLARDraw1->isVisible() || POLARDraw1->width() <= 0)
        return;
    FitPage();
    FirstResizeDone = true;
}

void frmMain::FitPage()
{
    DesignCanvas().Windows().Fit(0);
}

void frmMain::SetNewPageSwitch(bool on)
{
    DesignCanvas().SetNewPageSwitch(on);
}

void frmMain::closeEvent(QCloseEvent* e)
{
    // While a new project rebuilds the window it is not closed.
    if (!EndOnMainUnload()) {
        e->ignore();
        return;
    }
    // After a successful QueryUnload, unloaded_ is set and the save question is not asked a second
    // time.
    if (!unloaded_ && !Form_QueryUnload()) {
        e->ignore();
        return;
    }
    e->accept();
}

bool frmMain::QueryUnload()
{
    return Form_QueryUnload();
}

bool frmMain::Form_QueryUnload()
{
    // A refused save question cancels the close and keeps the canvas objects.
    if (!AskSaveChanged(QStringLiteral("文件已改变，是否保存？")))
        return false;
    FreeCanvasObjects();
    unloaded_ = true;
    return true;
}

// ---- key preview

bool frmMain::eventFilter(QObject* watched, QEvent* e)
{
    // Tree and dock events are handled first, and anything they consume goes no further.
    if (TreeEvent(watched, e) || DockEvent(watched, e))
        return true;
    const QEvent::Type t = e->type();
    if ((t == QEvent::KeyPress || t == QEvent::KeyRelease) && watched->isWidgetType()) {
        auto* w = static_cast<QWidget*>(watched);
        // Only keys of this window's controls, each once (the event may be
        // offered to the parents too).
        QWidget* focus = QApplication::focusWidget();
        // A key the focus widget ignored propagates to its parents as the same event. A parent
        // that contains the widget already handled is skipped, so one key reaches Form_KeyDown
        // once.
        const bool offeredAgain = e == previewedKey_ && previewedKeyTarget_ && previewedKeyTarget_ != w
                                  && w->isAncestorOf(previewedKeyTarget_);
        // Only the focus widget, or the window itself when nothing has focus, is previewed, and
        // only while the window is enabled.
        if (w->window() == this && isEnabled() && !offeredAgain && (w == focus || (!focus && w == this))) {
            auto* ke = static_cast<QKeyEvent*>(e);
            const int code = MainWindowText::KeyCode(ke->key());
            const int shift = MainWindowText::ShiftState(ke->modifiers());
            if (t == QEvent::KeyPress)
                Form_KeyDown(code, shift);
            else if (!ke->isAutoRepeat())
                Form_KeyUp(code, shift);
            // Recorded after the handler, whose dialogs run event loops of
            // their own; forgotten once control is back in the event loop.
            previewedKey_ = e;
            previewedKeyTarget_ = w;
            // Clearing happens after a zero-delay timer, so the propagation of the same event
            // still sees the record.
            QTimer::singleShot(0, this, [this] {
                previewedKey_ = nullptr;
                previewedKeyTarget_.clear();
            });
        }
    }
    return QMainWindow::eventFilter(watched, e);
}

QAction* frmMain::MainButton(const QString& key) const
{
    // Finds the action by the object name BuildTopBar gave it; an unknown key yields a null
    // pointer.
    return TbrTool1->findChild<QAction*>(QStringLiteral("TbrTool1_") + key);
}

QAction* frmMain::DrawButton(const QString& key) const
{
    return ToolbarDraw->findChild<QAction*>(QStringLiteral("ToolbarDraw_") + key);
}

QAction* frmMain::TreeButton(const QString& key) const
{
    // Looks up the action by its "Toolbar1_" object name; an unknown key yields a null pointer.
    return Toolbar1->findChild<QAction*>(QStringLiteral("Toolbar1_") + key);
}
