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
//   frmMainToolbars.cpp  toolbar buttons and the window's keys
//   frmMainDialogs.cpp   the text, element size and zoom dialogs
//   frmMainPictures.cpp  picture elements, picture fill, page from element
// Every menu item is a QAction named as the menu item (Action("mnuOpen")).
#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <array>
#include <cstdint>

#include "core/MainWindowHost.h"
#include "core/zlFileDlg.h"

class Canvas;
class CanvasView;
class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QSpinBox;
class QToolBar;
class QTreeWidget;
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
    void SetMainMode(int32_t mode);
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
    QWidget* PicColorTools = nullptr;
    QWidget* PicTool6 = nullptr;       // right dock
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
    static constexpr int kDockClosedTwips = 300;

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
    // The Yes/No/Cancel question before a changed project is left. False
    // when the user cancelled, or chose Yes and the project was not saved.
    bool AskSaveChanged(const QString& question);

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
};
