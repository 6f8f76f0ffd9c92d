// Creation, loading, activation and closing of the animation workspace.
#include "anidesign/widgets/FrmAniMain.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSlider>
#include <QToolBar>

#include "anidesign/AniMainLayout.h"
#include "anidesign/AniWorkspaceSetup.h"
#include "anidesign/FlowEditorModel.h"
#include "anidesign/widgets/AniListBox.h"
#include "animation/zlAniDesignClass.h"
#include "core/AniCursor.h"
#include "core/MainCanvasObjects.h"
#include "core/MainData.h"
#include "core/SharedHelpers.h"
#include "mainwindow/TextEntryRules.h"
#include "player/PlayData.h"
#include "player/QtPlayerClock.h"
#include "player/widgets/PictureBox.h"
#include "player/zlAniEditPlayClass.h"
#include "player/zlAniNewPlayClass.h"
#include "player/zlLoadPlayDataClass.h"

// The one workspace. The QPointer becomes null when the window is deleted.
QPointer<FrmAniMain> FrmAniMain::instance_;

namespace {

// A clock of its own for a stepper of the window: the tests' when they give
// one, else the program's.
std::unique_ptr<PlayerClock> NewClock()
{
    // When the hook gives no clock, a QtPlayerClock is made.
    std::unique_ptr<PlayerClock> clock = FrmAniMain::PlayerClockHook();
    return clock ? std::move(clock) : std::make_unique<QtPlayerClock>();
}

}  // namespace

FrmAniMain* FrmAniMain::Instance()
{
    return instance_.data();
}

FrmAniMain& FrmAniMain::Open(QWidget* mainWindow)
{
    // Made once; each later Open reuses it and initialises it again.
    if (!instance_) {
        instance_ = new FrmAniMain;
        // The workspace is designed maximised: where the desktop does not
        // maximise windows, it still opens over the screen's work area.
        QScreen* screen = mainWindow ? mainWindow->screen() : QGuiApplication::primaryScreen();
        // With no screen, the window keeps its default geometry.
        if (screen)
            instance_->setGeometry(screen->availableGeometry());
    }
    FrmAniMain& w = *instance_;
    // Kept so that closing can enable and show the main window again.
    w.mainWindow_ = mainWindow;
    // Reset, so that the next close runs the closing steps again.
    w.closing_ = false;
    // The objects are built first. The window is shown maximised before LayoutWindow, so the
    // layout uses the maximised size. Activate loads the bitmaps at PicPlay's laid-out size.
    w.InitWorkspace();
    w.showMaximized();
    w.LayoutWindow();
    w.Activate();
    return w;
}

void FrmAniMain::Release()
{
    // Deleting a null pointer does nothing, and the QPointer clears itself once the window is
    // deleted.
    delete instance_.data();
}

FrmAniMain::FrmAniMain(QWidget* parent) : QMainWindow(parent), TimePrePlay(NewClock())
{
    setWindowTitle(QStringLiteral("动画设计"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint
                   | Qt::WindowCloseButtonHint);
    const QScreen* screen = QGuiApplication::primaryScreen();
    // 768 is used when there is no screen.
    PanelHeight = AniMainLayout::InitialPanelHeight(screen ? screen->geometry().height() : 768);
    // Never so narrow that the tool row loses a control.
    setMinimumWidth(AniMainLayout::ToolRowWidth());
    // -1 is nonzero, so InitWorkspace shows ChkPlayBlue ticked.
    PlayData().LayerBlend = -1;
    BuildControls();
    BuildMenus();
    TimePrePlay.Timeout = [this] { TimePrePlay_Timer(); };
    // TimePop fires once for each start.
    TimePop.setSingleShot(true);
    connect(&TimePop, &QTimer::timeout, this, &FrmAniMain::TimePop_Timer);
    ConnectLists();
    ConnectPlayControls();
}

FrmAniMain::~FrmAniMain()
{
    // Timers and playback stop before the objects go. After a close, ReleaseObjects has already
    // nulled these pointers, so the deletes do nothing.
    TimePrePlay.stop();
    if (zlPlay)
        zlPlay->StopPlay();
    delete zlPlay;
    delete zlLoadPlaydata;
    delete zlAniDesign;
}

void FrmAniMain::BuildControls()
{
    auto* central = new QWidget(this);
    setCentralWidget(central);
    // This window filters the events of the central widget and of the panels below it.
    central->installEventFilter(this);

    PicPlayMain = new QWidget(central);
    PicPlayMain->setObjectName(QStringLiteral("PicPlayMain"));
    PicPlayMain->setAutoFillBackground(true);
    QPalette pal = PicPlayMain->palette();
    pal.setColor(QPalette::Window, QColor(10, 10, 10));
    PicPlayMain->setPalette(pal);
    PicPlayMain->installEventFilter(this);
    PicPlay = new PictureBox(PicPlayMain);
    PicPlay->setObjectName(QStringLiteral("PicPlay"));
    PicPlay->SetBackColor(Qt::black);
    BuildPreviewBox();

    PicAdjust = new QWidget(central);
    PicAdjust->setObjectName(QStringLiteral("PicAdjust"));
    // A strip with a vertical-resize cursor; tracking gives it moves with no button held.
    PicAdjust->setCursor(Qt::SizeVerCursor);
    PicAdjust->setMouseTracking(true);
    PicAdjust->installEventFilter(this);
    PicAdjShow = new QWidget(central);
    PicAdjShow->setObjectName(QStringLiteral("PicAdjShow"));
    PicAdjShow->setAutoFillBackground(true);
    pal = PicAdjShow->palette();
    pal.setColor(QPalette::Window, QColor(128, 128, 128));
    PicAdjShow->setPalette(pal);
    PicAdjShow->installEventFilter(this);
    // Hidden at first; it is raised at the end of BuildControls, so it lies above the widgets made
    // after it.
    PicAdjShow->hide();

    PicAniMain = new QWidget(central);
    PicAniMain->setObjectName(QStringLiteral("PicAniMain"));
    PicAniMain->installEventFilter(this);
    PicTools = new QWidget(PicAniMain);
    BuildToolRow();
    // Both lists paint the same Rows model.
    PicZuList = new AniListBox(AniListBox::Kind::Rows, Rows, PicAniMain);
    PicZuList->setObjectName(QStringLiteral("PicZuList"));
    PicAniList = new AniListBox(AniListBox::Kind::Grid, Rows, PicAniMain);
    PicAniList->setObjectName(QStringLiteral("PicAniList"));
    VScroll = new QScrollBar(Qt::Vertical, PicAniMain);
    HScroll = new QScrollBar(Qt::Horizontal, PicAniMain);
    // The ranges stay empty until UpdateScrollRanges sets them.
    VScroll->setRange(0, 0);
    HScroll->setRange(0, 0);
    BuildStatusBar();
    PicAdjShow->raise();
}

void FrmAniMain::BuildStatusBar()
{
    PicBottom = new QWidget(centralWidget());
    PicBottom->setObjectName(QStringLiteral("PicBottom"));
    QFont bold(TextEntryRules::DefaultTextFont(), 9);
    bold.setBold(true);
    auto label = [&](const char* name, Qt::Alignment align) {
        auto* l = new QLabel(PicBottom);
        l->setObjectName(QString::fromLatin1(name));
        l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        l->setFont(bold);
        l->setAlignment(align | Qt::AlignVCenter);
        return l;
    };
    LabAniInfo = label("LabAniInfo", Qt::AlignLeft);
    LabZen = label("LabZen", Qt::AlignHCenter);
    LabZenSpeed = label("LabZenSpeed", Qt::AlignHCenter);
}

void FrmAniMain::InitWorkspace()
{
    // Objects from an earlier opening are released before new ones are made.
    ReleaseObjects();
    // 1. the objects of this opening
    zlPlay = new zlAniNewPlayClass(NewClock());
    // The player's step is at least 1.
    if (zlPlay->nStep < 1)
        zlPlay->nStep = 1;
    zlLoadPlaydata = new zlLoadPlayDataClass;
    zlAniDesign = new zlAniDesignClass;
    connect(zlPlay, &zlAniNewPlayClass::ZenChange, this, &FrmAniMain::zlPlay_ZenChange);
    connect(zlPlay, &zlAniNewPlayClass::ZenSpeed, this, &FrmAniMain::zlPlay_ZenSpeed);
    connect(zlPlay, &zlAniNewPlayClass::PlayEnded, this, [this] { SetPlayButtons(false, false, true); });
    // The window is disabled while play data loads. StopLoad enables it again and updates the
    // scroll ranges.
    connect(zlLoadPlaydata, &zlLoadPlayDataClass::StartLoad, this, [this] { setEnabled(false); });
    connect(zlLoadPlaydata, &zlLoadPlayDataClass::StopLoad, this, [this] {
        setEnabled(true);
        UpdateScrollRanges();
    });
    connect(zlAniDesign, &zlAniDesignClass::Change, this, [this] {
        LoadZuAndAniData();
        UpdateScrollRanges();
    });
    // 2. the project's missing arrays
    AniWorkspaceSetup::RepairMainData(MainData());
    // 3. the display canvas's objects
    zlAni_Page = aniMainDraw_.Page();
    zlAni_Window = aniMainDraw_.Windows();
    zlAni_Shapes = zlAni_Page.Shapes();
    // 4.-5. tables, rows and cells
    zlAniDesign->AniModeInit(true);
    Rows.BuildZuRows();
    Rows.BuildClipCells();
    // 6. the drawing, in memory
    if (Canvas* main = CanvasControl())
        AniWorkspaceSetup::CopyDrawingToCanvas(*main, aniMainDraw_);
    // This forces Activate to load the bitmaps on this opening.
    zlLoadPlaydata->IsZoomChange = true;
    // 7.-8. the editors' preview and the flow strips
    AniEditPlay().LoadPlayTempData(CanvasShapes());
    FlowEditor().ReMakeFlow();
    // 9.-10. picture, cursor and margins
    PicPlay->SetBackColor(Qt::black);
    CurrentAni() = AniCursor{};
    Rows.EyeZu = 0;
    VScroll->setValue(0);
    HScroll->setValue(0);
    // The group rows start at left 0, which the Rows kind forces anyway. Both lists show a margin
    // above, and the grid also shows one on its left.
    PicZuList->SetScale(0, -ZuRowsModel::Margin);
    PicAniList->SetScale(-ZuRowsModel::Margin, -ZuRowsModel::Margin);
    // 11.-12. speed list and layer blend
    ClampSpeedIndex(MainData().SpeedIndex);
    {
        // Blocked so that showing the saved values runs no handler.
        const QSignalBlocker block(CmbZenSpeed);
        CmbZenSpeed->setCurrentIndex(MainData().SpeedIndex);
    }
    {
        const QSignalBlocker block(ChkPlayBlue);
        ChkPlayBlue->setChecked(PlayData().LayerBlend != 0);
    }
    SetPlayButtons(false, false, true);
    LabZen->clear();
    LabZenSpeed->clear();
    LabAniInfo->clear();
}

void FrmAniMain::Activate()
{
    // After a close the objects are released, and Activate does nothing.
    if (!zlLoadPlaydata)
        return;
    // Bitmaps reload only when a zoom change is flagged.
    if (zlLoadPlaydata->IsZoomChange) {
        zlLoadPlaydata->LoadBmpData(aniMainDraw_, PicPlay->size());
        LoadFrameColours();
        ShowPreviewStill();
    }
    LoadZuAndAniData();
    ShowBmp();
}

void FrmAniMain::ShowBmp()
{
    if (zlLoadPlaydata)
        zlLoadPlaydata->ShowBmp(*PicPlay, Rows.EyeZu);
}

void FrmAniMain::FocusWheel()
{
    // Only while this window is active, so focus is not taken from another window.
    if (!PicZuList->hasFocus() && isActiveWindow())
        PicZuList->setFocus(Qt::OtherFocusReason);
}

void FrmAniMain::closeEvent(QCloseEvent* e)
{
    // Closing runs its steps once; a further close event is simply accepted.
    if (closing_) {
        e->accept();
        return;
    }
    closing_ = true;
    StopAnimation();
    StopClipPreview();
    if (mainWindow_) {
        mainWindow_->setEnabled(true);
        mainWindow_->show();
    }
    ReleaseObjects();
    e->accept();
}

void FrmAniMain::ReleaseObjects()
{
    TimePrePlay.stop();
    TimePop.stop();
    // The player may be inside a frame step of its own: the objects go once
    // control is back in the event loop.
    if (zlPlay) {
        zlPlay->StopPlay();
        // Disconnected so that signals from the object no longer reach the window before it is
        // deleted.
        zlPlay->disconnect(this);
        zlPlay->deleteLater();
        zlPlay = nullptr;
    }
    if (zlLoadPlaydata) {
        zlLoadPlaydata->disconnect(this);
        zlLoadPlaydata->deleteLater();
        zlLoadPlaydata = nullptr;
    }
    if (zlAniDesign) {
        zlAniDesign->disconnect(this);
        zlAniDesign->deleteLater();
        zlAniDesign = nullptr;
    }
}

QAction* FrmAniMain::Button(const QString& key) const
{
    // A linear search of the tool bar's actions by object name; null when none matches.
    for (QAction* a : TbrAni->actions())
        if (a->objectName() == key)
            return a;
    return nullptr;
}

QAction* FrmAniMain::Action(const QString& name) const
{
    // findChild searches all descendants by name; null when none matches.
    return findChild<QAction*>(name);
}
