#pragma once
// The animation workspace "动画设计": the play area with the hidden display
// canvas and the play picture, the splitter, the lower panel (play toolbar,
// slider, speed list, play switches; group rows and segment grid with their
// scroll bars) and the status bar. The main window opens it modeless when it
// enters animation mode and hides itself; closing gives the main window back.
//
// One instance for the run (Open). Each opening loads it again: fresh
// player, play-data builder and store object, the project's empty arrays
// repaired, the drawing copied into the display canvas in memory; then the
// window is activated: pixels captured when the zoom changed, rows and cells
// rebuilt, the still picture drawn. Activation also follows every modal
// dialog opened from here, once it has returned.
//
// The handlers live by concern in FrmAniMain*.cpp: loading and closing
// (FrmAniMain.cpp), layout and splitter (FrmAniMainLayout.cpp), the rows and
// grid (FrmAniMainLists.cpp), show playback, zoom and segment preview
// (FrmAniMainPlay.cpp), menus (FrmAniMainMenus.cpp). What they compute is in
// AniMainLayout, AniMainZoom, ZuRowsModel and ZuRowsPainter.
#include <QMainWindow>
#include <QPointer>
#include <QTimer>
#include <cstdint>
#include <memory>

#include "anidesign/WorkspaceCommands.h"
#include "anidesign/ZuRowsModel.h"
#include "canvas/Canvas.h"
#include "core/AniCursor.h"
#include "foundation/Hook.h"
#include "player/ClockTimer.h"
#include "player/PlayerClock.h"

class AniListBox;
class PictureBox;
class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QMenu;
class QProgressBar;
class QPushButton;
class QScrollBar;
class QSlider;
class QToolBar;
class zlAniDesignClass;
class zlAniNewPlayClass;
class zlLoadPlayDataClass;

class FrmAniMain : public QMainWindow {
    Q_OBJECT
public:
    // The one workspace of the run, or null before the first opening.
    static FrmAniMain* Instance();
    // Opens the workspace for the main window (which has disabled and hidden
    // itself): made on first use, loaded, shown maximised and activated.
    static FrmAniMain& Open(QWidget* mainWindow);
    // Deletes the one workspace (end of the program, tests).
    static void Release();
    // The main window the workspace was opened for (the effect editor is
    // placed over its area); null before the first opening.
    QWidget* MainWindow() const { return mainWindow_.data(); }

    // The clock the window's player and its segment preview are paced by
    // (one made for each); unset: the program's.
    static inline Hook<std::unique_ptr<PlayerClock>()> PlayerClockHook;
    // The output window's canvas zoom while that window is shown, else 0:
    // the still picture then sizes its flow lamps for it.
    static inline Hook<int32_t()> OutputZoomHook;

    ~FrmAniMain() override;

    // ---- objects of one opening (null while closed)
    zlAniNewPlayClass* zlPlay = nullptr;
    zlAniDesignClass* zlAniDesign = nullptr;
    zlLoadPlayDataClass* LoadPlaydata() { return zlLoadPlaydata; }
    Canvas& AniMainDraw() { return aniMainDraw_; }
    ::Page zlAni_Page;
    ::Windows zlAni_Window;
    ::Shapes zlAni_Shapes;

    // ---- window state
    ZuRowsModel Rows;
    int32_t PanelHeight = 0;
    int32_t FitZoom = 0;
    float LastMouseX = 0;
    float LastMouseY = 0;
    int32_t PreviewZhen = 0;
    int32_t PreviewEndZhen = 0;
    int32_t EyeZu() const { return Rows.EyeZu; }

    // ---- controls
    QWidget* PicPlayMain = nullptr;
    PictureBox* PicPlay = nullptr;       // the editors' previews draw here too
    QWidget* PicPreBox = nullptr;
    PictureBox* PicPrePlay = nullptr;
    QProgressBar* ProgressBarPre = nullptr;
    QPushButton* CmdPreShow = nullptr;
    ClockTimer TimePrePlay;  // the segment preview's frames
    QWidget* PicAdjust = nullptr;
    QWidget* PicAdjShow = nullptr;
    QWidget* PicAniMain = nullptr;
    QWidget* PicTools = nullptr;
    QToolBar* TbrAni = nullptr;
    QSlider* SlidAniPlay = nullptr;
    QComboBox* CmbZenSpeed = nullptr;
    QCheckBox* ChkPlayBlue = nullptr;
    QCheckBox* ChkDoubSpeedPlay = nullptr;
    AniListBox* PicZuList = nullptr;
    AniListBox* PicAniList = nullptr;
    QScrollBar* VScroll = nullptr;
    QScrollBar* HScroll = nullptr;
    QWidget* PicBottom = nullptr;
    QLabel* LabAniInfo = nullptr;
    QLabel* LabZen = nullptr;
    QLabel* LabZenSpeed = nullptr;
    QMenu* mnuFiles = nullptr;
    QMenu* mnuEdit = nullptr;
    // A toolbar button or menu entry by its key or name; null when none.
    QAction* Button(const QString& key) const;
    QAction* Action(const QString& name) const;

    // ---- rows and grid (FrmAniMainLists.cpp)
    void LoadZuAndAniData();
    void UpdateScrollRanges();
    void ShowClipInfo();
    void RefreshZuTypes();
    void DrawZuList();
    void DrawClipGrid();

    // ---- playback, zoom, preview (FrmAniMainPlay.cpp)
    void ApplyZoom(int32_t z);
    void FitToPlayArea();
    void PlayAnimation();
    void StopAnimation();
    void PauseAnimation();
    void StartClipPreview();
    void StopClipPreview();
    // After a capture: the preview box shows the current group still, or
    // nothing, from the new capture.
    void ShowPreviewStill();
    // Sizes the preview picture to the capture's preview and centres it in
    // its box; false when the preview has no size.
    bool PlacePreviewPicture();
    void TimePrePlay_Timer();
    void ShowBmp();

    // ---- commands (FrmAniMainCommands.cpp)
    // Opens the editor of the current segment, appending one first when
    // IsAdd; Inserted tells the editor the segment was just inserted.
    void EditClip(bool IsAdd, bool Inserted = false);
    void UpdateEditMenu();
    // The editor's delayed opening (10 ms after the command).
    QTimer TimePop;
    void TimePop_Timer();
    void UpdateFileMenu();

    // ---- loading (FrmAniMain.cpp)
    // After showing and after a modal dialog opened from here has returned.
    void Activate();
    // Lays the window out for its present size.
    void LayoutWindow();

protected:
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    explicit FrmAniMain(QWidget* parent = nullptr);
    void BuildControls();
    void BuildToolRow();
    void BuildPreviewBox();
    void BuildStatusBar();
    void BuildMenus();
    void InitWorkspace();
    void ReleaseObjects();
    void FocusWheel();

    // layout (FrmAniMainLayout.cpp)
    void LayoutPanel();
    void PlacePreviewBox();
    bool SplitterEvent(QEvent* e);

    // lists (FrmAniMainLists.cpp)
    void ConnectLists();
    void ZuListMouseDown(Qt::MouseButton b, QPointF pos);
    void ZuListMouseMove(QPointF pos);
    void ZuListMouseUp(Qt::MouseButton b, QPointF pos, QPoint global);
    void ZuListDblClick();
    void AniListMouseDown(Qt::MouseButton b, QPointF pos);
    void AniListMouseUp(Qt::MouseButton b, QPointF pos, QPoint global);
    void AniListDblClick();
    void ScrollRows(int delta);
    void VScroll_Change();
    void HScroll_Change();
    void CaptureIfStale();
    // The frame colours of every element built again from the segments.
    void LoadFrameColours();

    // commands (FrmAniMainCommands.cpp)
    void ConnectCommands();
    bool CanEdit(bool IsAdd) const;
    void mnuSave_Click();
    void mnuUpDrawChange_Click();
    void mnuDeleteAll_Click();
    void WriteRom_Click();
    void mnuOutANI_Click();
    void mnuCopy_Click();
    void mnuCut_Click();
    void mnuPaste_Click();
    void mnuPasteTo_Click();
    void mnuInsert_Click();
    void mnuAdd_Click();
    void mnuInsSpaceZhen_Click();
    void mnuCaudalFill_Click();
    void mnuCopyGroup_Click();
    void mnuPasteGroup_Click();
    void mnuDelete_Click();
    void mnuDeleteRow_Click();
    void mnuDeleteZuAni_Click();
    void mnuZuReName_Click();
    void mnuChangeZuType_Click();
    void mnuEditAni_Click();

    // play (FrmAniMainPlay.cpp)
    void ConnectPlayControls();
    void TbrAni_ButtonClick(const QString& key);
    void SetPlayButtons(bool play, bool pause, bool stop);
    void zlPlay_ZenChange(int32_t Zen);
    void zlPlay_ZenSpeed(int32_t Speed);
    void SlidAniPlay_MouseDown();
    void ChkDoubSpeedPlay_Click(bool ticked);
    void CmbZenSpeed_Click(int index);
    void CmdPreShow_Click();
    void NoWaitBetweenFrames();

    static QPointer<FrmAniMain> instance_;
    QPointer<QWidget> mainWindow_;
    zlLoadPlayDataClass* zlLoadPlaydata = nullptr;
    Canvas aniMainDraw_;
    WorkspaceCommands::GroupCopy groupCopy_;
    AniCursor popCursor_;
    bool popFresh_ = false;
    bool splitterDragging_ = false;
    bool closing_ = false;
    // The rows' generation (Rows.Generation) the frame colours were last
    // built at: every change of the segments rebuilds the rows.
    uint64_t coloursGeneration_ = 0;
};
