#pragma once
// The main window: the design canvas POLARDraw1 with the top bar (main
// toolbar, zoom list, line width, default group), the left bar (drawing
// tools and colour palette), the right tool dock (group tree, copy and cut
// panels), the status bar and the menus.
//
// The handlers live in several source files by concern:
//   frmMain.cpp          layout, load, activate, resize, unload, keys preview
//   frmMainMenus.cpp     the menu bar and the tree's pop-up menu
//   frmMainModes.cpp     the edit modes (MainMode)
//   frmMainProject.cpp   caption, open, save, export, print, play, chip
//   frmMainTree.cpp      group tree and default group
//   frmMainCanvas.cpp    canvas events and status bar
//   frmMainToolbars.cpp  toolbar buttons, zoom list, line width, the window's keys
//   frmMainShapeCommands.cpp  the Insert, Format and View menus
//   frmMainDialogs.cpp   the text, element size and zoom dialogs
//   frmMainPictures.cpp  picture elements, picture fill, page from element
//   frmMainArrange.cpp   align, distribute, stacking order, mirror
//   frmMainEditCommands.cpp  the Edit and Tools menus' editing and group
//                        commands, the tree's pop-up menu
//   frmMainPalette.cpp   the colour palette
//   frmMainDock.cpp      the tool dock: its tabs, the copy and the cut panels
// Every menu item is a QAction named as the menu item (Action("mnuOpen")).
#include <QHash>
#include <QMainWindow>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QPoint>
#include <array>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "foundation/DynArray.h"
#include "foundation/Hook.h"
#include "core/MainWindowHost.h"
#include "core/zlFileDlg.h"

class Canvas;
class CanvasView;
class ColorPaletteBox;
class QAction;
class QCheckBox;
class QPushButton;
class QRadioButton;
class Selection;
class ToolDock;
class UpDown;
class zlButton;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QSpinBox;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;
class QVBoxLayout;
class QHBoxLayout;

class frmMain : public QMainWindow, public MainWindowHost {
    Q_OBJECT
public:
    // The product caption every caption starts with.
    static QString ProductCaption() { return QStringLiteral("LumiquadCAD 2004"); }

    explicit frmMain(QWidget* parent = nullptr);
    ~frmMain() override;

    // ---- what start-up and a new project need (MainWindowHost)
    // Opens a project: a non-empty Fn directly (command line, surrounding
    // double quotes removed), else through the Open dialog in InitDir.
    void OpenFiles(const QString& Fn, const QString& InitDir) override;
    // Asks to save a changed project and releases the canvas objects; false
    // when the user cancelled (the project stays).
    bool QueryUnload() override;
    // The load sequence again on the fresh session: a fresh canvas, the
    // widgets reset in place.
    void ResetInPlace() override;
    void SetNewPageSwitch(bool on) override;
    void ShowPageSetup() override;
    void FitPage() override;

    // ---- public members of the window
    int32_t MainMode() const { return mainMode_; }
    // Mode 5 (the animation workspace) acts only while the workspace's hook
    // is set; otherwise the window stays as it is.
    void SetMainMode(int32_t mode);
    // The commands whose windows come from above (the animation workspace,
    // full-screen play, chip writing, automatic arrangement, the copy and
    // cut tools) are enabled exactly while their hooks are set. Run when the
    // window is loaded, shown or activated and when the Animation and Tools
    // menus open; whoever sets a hook later calls it.
    void UpdateHookCommands();
    // Saves the project; SaveAsOk always asks for the file. True when the
    // project was written.
    bool SaveFiles(bool SaveAsOk);
    // Caption: "LumiquadCAD 2004" + two blanks + File.
    void FrmCap(const QString& File);
    void AddTree();
    void ShowDefZu();
    void SelectZu(int32_t Zu);
    void DisplayBH();
    // The text dialog FrmText, modal (the text tool released on the canvas).
    void ShowFrmText();
    // The element size dialog FrmPro, modal.
    void ShowFrmPro();
    // The zoom dialog FrmZoom, modal.
    void ShowFrmZoom();

    // The canvas shown in POLARDraw1.
    Canvas& DesignCanvas() const;
    // A menu item by its name (mnuOpen, mnuCut, ...); null for an unknown name.
    QAction* Action(const QString& name) const { return actions_.value(name); }
    // A menu or sub-menu by its name (mnuFile, mnuPop2, ...).
    QMenu* Menu(const QString& name) const { return menus_.value(name); }
    // A button of the main toolbar, of the drawing tools or of the tree
    // panel's toolbar by its key ("Open", "Select", "EYE"); null if none.
    QAction* MainButton(const QString& key) const;
    QAction* DrawButton(const QString& key) const;
    QAction* TreeButton(const QString& key) const;

    // ---- controls (named as the form's controls)
    QWidget* Pictool1 = nullptr;       // top bar
    QToolBar* TbrTool1 = nullptr;
    QComboBox* CmbSzoom = nullptr;
    QLabel* LabLineWidth = nullptr;    // "线宽(cm)"
    QLineEdit* TxtLineWidth = nullptr;
    QSpinBox* UpDown6 = nullptr;
    QComboBox* CmbDefZu = nullptr;
    QWidget* PicDrawBoard = nullptr;   // left bar
    QWidget* ToolbarDraw = nullptr;    // its buttons: DrawButton(key)
    ColorPaletteBox* PicColorTools = nullptr;
    ToolDock* PicTool6 = nullptr;      // right dock
    std::array<QWidget*, 4> PicTools{}; // panels 1..3 (element 0 unused)
    std::array<QWidget*, 4> ImgTools{}; // tab images 1..3 (element 0 unused)
    QTreeWidget* TreeView1 = nullptr;
    QToolBar* Toolbar1 = nullptr;
    QWidget* PicInfo = nullptr;        // status bar
    QLabel* LabX = nullptr;
    QLabel* LabY = nullptr;
    QLabel* LabZu = nullptr;
    QLabel* LabHao = nullptr;
    QLabel* LabT = nullptr;
    QLabel* LabL = nullptr;
    QLabel* LabW = nullptr;
    QLabel* LabH = nullptr;
    CanvasView* POLARDraw1 = nullptr;  // the design canvas
    zlFileDlg CommonDialog1;           // the file dialogs of the project commands

    // ---- form-level state
    bool FirstActivateDone = false;
    bool FirstResizeDone = false;
    // A freeform line or polygon is being drawn.
    bool FreeformActive = false;

    // Sizes of the docked bars, twips (15 per pixel).
    static constexpr int kTopBarTwips = 435;
    static constexpr int kLeftBarTwips = 930;
    static constexpr int kStatusBarTwips = 375;

    // ---- group tree, default group, canvas events and status bar
    // (frmMainTree.cpp, frmMainCanvas.cpp)
    // Data of the tree's items: the group and the number of an entry (number
    // 0 for a group entry) and its key ("Zu7", "Name0312").
    static constexpr int kTreeZuRole = Qt::UserRole + 1;
    static constexpr int kTreeHaoRole = Qt::UserRole + 2;
    static constexpr int kTreeKeyRole = Qt::UserRole + 3;
    // AddTree asks for a rebuild of the tree, made once control returns to
    // the event loop however often it was asked for meanwhile; AddTreeNow
    // makes a pending rebuild at once (for code that reads the tree).
    void AddTreeNow();
    bool TreePending() const { return treePending_; }
    // ---- arrange, edit and group commands (frmMainArrange.cpp,
    // frmMainEditCommands.cpp)
    // Mirrors the selection about its outermost side (1 left, 2 right,
    // 3 top, 4 bottom), spacing page units away from that line; the copies
    // join their sources' groups with the next number. With moveOnly the
    // elements themselves are mirrored and keep their lamps. The menu's
    // mirror commands and the copy panel's buttons.
    void MirrorSelection(int32_t side, int32_t spacing, bool moveOnly);
    // The Edit menu's delete with its follow-ups (the group lists rebuilt
    // from the canvas, the tree, the default number, the default group of
    // an empty page, the cut panel's outline preview).
    void mnuDelete_Click();
    // Pops a menu up at a screen position and runs the chosen command.
    void PopupMenu(QMenu* menu, const QPoint& globalPos);
    // Chooses from a pop-up menu in place of the person (tests): the item
    // chosen, or null for none. Unset: the menu is shown.
    static inline Hook<QAction*(QMenu*, const QPoint&)> PopupMenuHook;
    // The cut panel's outline preview is cleared (its element is gone).
    static inline Hook<void()> ClearOutlinePreviewHook;

    // The copy tool's guide under the pointer (x, y page units, the
    // third argument False, the shift state); set by the copy tool.
    static inline Hook<void(int32_t, int32_t, bool, int)> ShowCopyPointHook;
    // Set while shapes are pasted or duplicated: the new elements are filed
    // into the default group like drawn ones but keep their own look.
    bool NewShapesAreCopies = false;
    // A group name is being edited in the tree: the editing commands whose
    // keys would act on the canvas do nothing meanwhile.
    bool TreeLabelEditing = false;
    // Button of the last press in the tree: 1 left, 2 right.
    int32_t TreeMouseButton = 0;
    // The last key pressed (16 while Shift is held), 0 after a release; kept
    // by the window's key handler.
    int32_t LastKeyCode = 0;
    // The state the canvas events keep between a press, the moves and the
    // release.
    int32_t PanStartX = 0;
    int32_t PanStartY = 0;
    int32_t PanOriginScrollX = 0;
    int32_t PanOriginScrollY = 0;
    QPoint PressCursorPos;
    QPoint MoveCursorPos;
    int32_t PressStatusX = 0;
    int32_t PressStatusY = 0;
    DynArray<int32_t> ShiftPressSelection;
    bool CtrlDuplicateMade = false;
    int32_t CtrlDuplicateZu = 0;

    // ---- colour palette and tool dock (frmMainPalette.cpp, frmMainDock.cpp)
    // The label of the further colour on the palette (its colour is the
    // palette's OtherColor).
    QLabel* LabOtherColor = nullptr;
    // The dock's close button.
    QLabel* PicZD = nullptr;
    // The copy panel: start point (0..8, three columns of three), spacing
    // in centimetres, rotation step in degrees, the switches the copy tool
    // reads when one of its buttons is pressed, the copy and mirror buttons.
    std::array<QRadioButton*, 9> OptStartP{};
    QLabel* Label8 = nullptr;          // "复制间距(cm)"
    QLineEdit* TxtCopySpace = nullptr;
    UpDown* UdCopySpace = nullptr;
    QCheckBox* ChkStepReduce = nullptr;
    QCheckBox* ChkDBL = nullptr;
    QLabel* Label3 = nullptr;          // "旋转角度"
    QLineEdit* TxtCopyRoto = nullptr;
    UpDown* UdCopyRoto = nullptr;
    std::array<zlButton*, 4> ButtonCopy{};  // 0 along a line, 1 and 2 turns, 3 concentric
    std::array<zlButton*, 5> ButtonJX{};    // 1..4 mirror left, right, up, down (0 unused)
    QCheckBox* ChkIsOnlyMove = nullptr;
    // The cut panel: the outline's picture on its black plate, the select
    // and delete icons, "设为轮廓" and "开始裁切".
    QLabel* ImgLK = nullptr;
    QLabel* Image2 = nullptr;
    QLabel* Image1 = nullptr;
    zlButton* zlButton1 = nullptr;
    QPushButton* CmdStartCut = nullptr;
    // A click on tab image i (1 tree, 2 copy panel, 3 cut panel): opens that
    // panel, or closes the dock when it was the open one. Closing the dock
    // ends the copy tool.
    void ImgTools_Click(int32_t i);
    // The dock's close button.
    void PicZD_Click();
    // The copy tool's steps (0 along a line toward the centre, 1 and 2 turns
    // by the rotation step, 3 concentric copies) and the cutting tools: the
    // one selected element becomes the outline, the selected elements are
    // cut by it. Set by the drawing tools.
    static inline Hook<void(int32_t cType)> StartAutoCopyHook;
    static inline Hook<void()> SetOutLineHook;
    static inline Hook<void(const Selection& ps)> StartCutHook;

protected:
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    // ---- layout and life cycle (frmMain.cpp)
    void Form_Initialize();
    void BuildLayout();
    void BuildTopBar();
    void BuildLeftBar();
    void BuildDock();
    void BuildStatusBar();
    void MakeCanvas();
    void Form_Load();
    void Form_Activate();
    void Form_Resize();
    // Unload steps 1 and 2: the save question, then the canvas objects and
    // the program-wide instances are released. False: cancelled.
    bool Form_QueryUnload();
    void DockLayout();
    // ---- colour palette (frmMainPalette.cpp)
    void BuildPalette();
    void ImgColor_MouseDown(int index);
    void PicColorTools_MouseUp(int column, int row, Qt::MouseButton button);
    void LabOtherColor_MouseUp(Qt::MouseButton button);
    // A palette colour becomes the default colour of lines (or of fills,
    // with toFill or while the fill swatch is active) and goes to the
    // selection; noColor (the "无" cell was released) switches the
    // selection's lines or fills off instead.
    void ApplyPaletteColor(int32_t colour, bool toFill, bool noColor);
    // A new project: the further colour at its start, the swatches showing
    // the fresh defaults.
    void ResetPalette();
    // ---- tool dock (frmMainDock.cpp)
    void BuildCopyPanel(QWidget* panel);
    void BuildCutPanel(QWidget* panel);
    void ConnectDock();
    void OptStartP_Click(int index);
    void ButtonCopy_Click(int index);
    void ButtonJX_Click(int index);
    // Select and delete the cutting outline (Image2 and ImgLK, Image1).
    void SelectOutline();
    void DeleteOutline();
    // Clicks on the cut panel's pictures (from eventFilter); true when taken.
    bool DockEvent(QObject* watched, QEvent* e);
    // A new project: the dock closed, its panels at their defaults.
    void ResetDock();
    // Runs the canvas's pending change events now (they are raised from the
    // event loop), so that a load's changes are not taken for the user's.
    void DeliverCanvasEvents();
    // The canvas objects, the canvas environment and their release, through
    // the canvas wrapper.
    void CreateCanvasObjects();
    void SetCanvasEnvironment();
    void FreeCanvasObjects();
    // The canvas wrapper's SetEditMode on the main canvas.
    void SetCanvasEditMode(int32_t EditType, int32_t TypeOfShape, int32_t TypeOfPolygon);
    // ---- modes (frmMainModes.cpp)
    // Every button of the drawing tools released.
    void ResetDrawButtons();
    // ---- menus (frmMainMenus.cpp)
    void BuildMenus();
    void ConnectProjectCommands();
    QAction* AddItem(QMenu* menu, const char* name, const QString& caption,
                     const QKeySequence& key = QKeySequence());
    QMenu* AddMenu(QMenu* parent, const char* name, const QString& caption);
    // ---- toolbars and keys (frmMainToolbars.cpp)
    void TbrTool1_ButtonClick(const QString& key);
    void TbrTool1_ButtonMenuClick(const QString& key);
    void ToolbarDraw_ButtonClick(const QString& key);
    void Toolbar1_ButtonClick(const QString& key);
    void Form_KeyDown(int KeyCode, int Shift);
    void Form_KeyUp(int KeyCode, int Shift);
    // ---- canvas events (frmMainCanvas.cpp)
    void ConnectCanvasEvents();
    void POLARDraw1_DrawingChanged();
    void POLARDraw1_DocumentReadError(int code, int detail, bool* cancel);
    void POLARDraw1_DocumentWriteError(int code, int detail, bool* cancel);
    // ---- group tree, default group, canvas events and status bar
    void ConnectTreeEvents();
    void RebuildTree();
    // The tree's item of a group (number 0) or a number; null when none.
    QTreeWidgetItem* TreeItem(int32_t Zu, int32_t Hao) const;
    void TreeView1_MouseDown(int Button);
    bool TreeView1_BeforeLabelEdit(QTreeWidgetItem* node);
    bool TreeView1_AfterLabelEdit(QTreeWidgetItem* node, const QString& NewString);
    void TreeView1_Collapse(QTreeWidgetItem* node);
    void TreeView1_Expand(QTreeWidgetItem* node);
    void TreeView1_NodeClick(QTreeWidgetItem* node);
    void TreeView1_KeyDown(int KeyCode);
    void CmbDefZu_GotFocus();
    void CmbDefZu_Click();
    void POLARDraw1_ShapeCreated(int32_t ID);
    void POLARDraw1_ShapeMouseDown(int32_t ID, int Button, int Shift);
    void POLARDraw1_CanvasMouseDown(int Button, int Shift, double X, double Y);
    void POLARDraw1_CanvasMouseMove(int Button, int Shift, double X, double Y);
    void POLARDraw1_CanvasMouseUp(int Button, int Shift, double X, double Y);
    void POLARDraw1_CanvasClick();
    void POLARDraw1_CanvasDblClick();
    void POLARDraw1_DrawingFinished();
    void POLARDraw1_SelectionTransformed();
    // Files each copy of a Ctrl duplicate under a new number of its
    // source's group.
    void FileDuplicates(const std::vector<int32_t>& sources, const std::vector<int32_t>& copies,
                        const std::map<std::pair<int32_t, int32_t>, int32_t>& numbers);
    // The new number of each source lamp (group, number) of a Ctrl
    // duplicate, planned before the copies exist.
    std::map<std::pair<int32_t, int32_t>, int32_t> PlanDuplicateNumbers(const std::vector<int32_t>& sources);
    // The tree's and the default-group list's events (from eventFilter);
    // true when the event is taken.
    bool TreeEvent(QObject* watched, QEvent* e);
    bool treePending_ = false;
    // The tree's entry under the last press.
    QPersistentModelIndex treePressIndex_;
    // Repainting was switched off for a new element and waits for the
    // drawing's end.
    bool redrawHeldForNewShape_ = false;
    // ---- arrange, edit and group commands (frmMainArrange.cpp,
    // frmMainEditCommands.cpp)
    void ConnectArrangeCommands();
    void ConnectEditCommands();
    void Align(int32_t side);
    void Distribute(bool vertical);
    void mnuUnDo_Click();
    void mnuReDo_Click();
    void mnuCut_Click();
    void mnuCopy_Click();
    void mnuPaste_Click();
    void mnuSelectAll_Click();
    void mnuChangeBH_Click();
    void mnuAutoNumber_Click();
    void mnuSX_Click();
    void mnuAutoAdd_Click();
    void mnuZuType_Click();
    void mnuLock_Click();
    void mnuAllUnlock_Click();
    void mnuHideYj_Click();
    void mnuShowAllyj_Click();
    void mnuGroup_Click();
    void mnuUngroup_Click();
    void mnuConvertToCurve_Click();
    void mnuSelectZu_Click();
    void mnuLockZu_Click();
    void mnuUnlockZu_Click();
    void mnuHide_Click();
    void mnuShow_Click();
    void mnuChangeZu_Click();
    void mnuAniAutoNumber_Click();
    void mnuChangeZuType_Click();
    void mnuPop2Del_Click();
    void mnuDeleteZu_Click();
    void mnuTreeSX_Click();
    // After elements came or went: the group lists made again from the
    // canvas, the default number recounted, the tree rebuilt.
    void GroupListsFollowCanvas();
    // Something is selected on the canvas (tested silently).
    bool SelectionNotEmpty() const;
    // ---- project commands (frmMainProject.cpp)
    void mnuNewFiles_Click();
    void mnuOpen_Click();
    void mnuSave_Click();
    void mnuSaveAs_Click();
    void mnuExport_Click();
    void mnuPageSetup_Click();
    void mnuPrint_Click();
    void mnuExit_Click();
    void mnuAniStartPlay_Click();
    void WriteRom_Click();
    void mnuOpenExample_Click();
    void mnuDH_Click();
    void ExportPicture();
    void PrintDrawing();
    // True when the page holds at least one shape.
    bool PageHasShapes() const;
    // The View menu's ticks of the rulers and the scroll bars as the canvas
    // has them (after an open and the page set-up).
    void ShowViewTicks();
    // The Yes/No/Cancel question before a changed project is left. False
    // when the user cancelled, or chose Yes and the project was not saved.
    bool AskSaveChanged(const QString& question);

    // ---- toolbars and keys (frmMainToolbars.cpp); the Insert, Format and
    //      View menus (frmMainShapeCommands.cpp)
public:
    // Alt zoom navigation is on: set when Alt is pressed, cleared by every
    // key release. The arrow keys do not move the selection meanwhile.
    bool AltZoomActive = false;

private:
    // The zoom list's choice, the spinner's release.
    void ConnectTopBar();
    void CmbSzoom_Click();
    // The zoom list shows the canvas's zoom: its entry, or the zoom itself
    // (in the list's place, not added to it) when it is none of them.
    void ShowZoomInList();
    void UpDown6_MouseUp();
    // The zoom buttons: "放大" (+10) and "缩小" (-10), steps of 10 % of the
    // zoom above 1000 percent (ToolbarRules::SteppedZoom).
    void ZoomBy(int step);
    // Stacking order of the selection, the menu's and the buttons'
    // (ShapeRange.Order; "请选择元件!" without a selection).
    void OrderSelection(int code);
    // Alt zoom navigation: the entry nearest the present zoom chosen.
    void AltZoomNavigation();
    // The numbering dialogs; the status bar shows the numbers they gave.
    void ShowZuHaoDialog();
    void ShowAutoNumberDialog();
    void ConnectShapeCommands();
    void mnuSolid_Click();
    void mnuEditFont_Click();
    void mnuEditText_Click();
    void mnuRulers_Click();
    void mnuScroll_Click();
    void mnuZoom_Click();
    void mnuFitToPage_Click();
    void mnuFitToSelection_Click();
    void mnuFitToHeight_Click();
    void mnuFitToWidth_Click();
    void mnuCenterPage_Click();
    // ---- pictures (frmMainPictures.cpp)
    void ConnectPictureCommands();
    // The Open dialog of the picture commands; false when cancelled.
    bool AskPictureFile(QString& path);
    // A picture file as the first element of a new group of type t (0, 5,
    // 6, 7 or 9).
    void InsertPicture(int32_t t);
    void mnuPicture_Click();
    void mnuSetPageFromPicture_Click();

    int32_t mainMode_ = 0;
    QHash<QString, QAction*> actions_;
    QHash<QString, QMenu*> menus_;
    QVBoxLayout* centralLayout_ = nullptr;
    QHBoxLayout* middleLayout_ = nullptr;
    // The folder last given to the file dialogs by Open or Save.
    QString dialogInitDir_;
    // Unload has run (the window is on its way out).
    bool unloaded_ = false;
    // The key event the window's key handlers took last and the control it
    // was sent to, until control returns to the event loop: the same event
    // offered to that control's parents afterwards is not taken again, even
    // when a dialog opened by the key moved the focus meanwhile.
    const QEvent* previewedKey_ = nullptr;
    QPointer<QWidget> previewedKeyTarget_;
};
