#pragma once
// "自定义动画片断编辑": the frame-by-frame editor of one custom segment, a view
// over ClipDocument. The clip is shown as a grid of lamps (columns) by
// frames (rows) with a lamp ruler above it and a frame ruler at its left;
// the pens paint cells, the select tool marks and carries blocks, and the
// menu and toolbar run the document's block commands. Applying writes the
// clip into the segment and marks the workspace's store changed.
//
// One instance serves the run; every opening (Open) loads the document
// afresh and resets the controls. The workspace shows it modal through its
// ShowAniCustom hook (ShowModal). The grid keeps the keyboard focus: the
// window previews the keys through an event filter, menu shortcuts first.
//
// The grid and rulers are ClipPictures with persistent images the size of
// the view (ClipGridPainter draws into them); the current-frame marker, the
// hover marks, the division lines and the selection's outline are painted
// over the images, not drawn into them.
//
// The current frame shows on the sign (the workspace's play picture) after
// every change of it; "Play" plays the clip there in a loop while the window
// shrinks to its top strip. The second strip holds the step-fill buttons,
// which repeat while held, and the step fill's options; the third the
// "模板填充" box and the active template.
#include <QDialog>
#include <QPointer>
#include <QRect>
#include <QString>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "clipeditor/ClipDocument.h"
#include "clipeditor/ClipPreview.h"
#include "clipeditor/StepRepeat.h"
#include "animation/zlAniDesignClass.h"
#include "core/zlFileDlg.h"
#include "foundation/Hook.h"

class ClipPicture;
class PictureSurface;
class PlayerClock;
class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QScrollBar;
class QSlider;
class QStatusBar;
class QToolBar;

class FrmAniCustom : public QDialog {
    Q_OBJECT
public:
    // The trim dialog "删除头尾空白帧..." of the workspace, modal over owner:
    // its answers (IsTop, isEnd); Cancel answers neither. Start-up sets it;
    // unset, the trim command is disabled.
    static inline Hook<std::pair<bool, bool>(QWidget* owner)> AskTrimEnds;
    // The workspace's play picture PicPlay, where the edited frame and the
    // clip preview show on the sign. Start-up sets it; unset or null, they
    // show nowhere.
    static inline Hook<PictureSurface*()> CanvasPicture;

    // The editor over owner, modal, on the current segment (loaded into the
    // clip planes); returns when it has closed. Applying marks store changed
    // (the program's AniDesign() when null).
    static void ShowModal(QWidget* owner, zlAniDesignClass* store);
    // The editor opened and shown without waiting (the modal showing's
    // first half; tests). Null when the segment could not be opened.
    static FrmAniCustom* Open(QWidget* owner, zlAniDesignClass* store);
    static FrmAniCustom* Instance();
    // Deletes the instance (at the end of the run and in tests).
    static void Release();

    ClipDocument Doc;

    // ---- controls
    QMenuBar* MenuBar = nullptr;
    QMenu* mnuPop = nullptr;  // "编辑(&E)", also the block's pop-up
    QWidget* Picture1 = nullptr;
    QToolBar* TbrMain = nullptr;
    QWidget* PicPlay = nullptr;
    QSlider* SlidAniPlay = nullptr;
    QComboBox* CmbCannels = nullptr;
    QLabel* PicCannels = nullptr;
    QLabel* PicPenColor = nullptr;
    QComboBox* CmbPenLevel = nullptr;
    QComboBox* CmbPenMode = nullptr;
    QComboBox* CmbZoom = nullptr;
    QWidget* Picture2 = nullptr;
    QWidget* PicStyles = nullptr;
    QWidget* PicTemplate = nullptr;
    QWidget* PicList = nullptr;
    QWidget* PicDesMain = nullptr;
    ClipPicture* PicZenList = nullptr;
    ClipPicture* PicSnpList = nullptr;
    ClipPicture* PicTable = nullptr;
    QScrollBar* HScr = nullptr;
    QScrollBar* VScr = nullptr;
    QStatusBar* StaBar = nullptr;
    QLabel* StaPanel1 = nullptr;
    // ---- the step-fill strip Picture2 and the template strip PicStyles
    QToolBar* ToolbarCopy = nullptr;
    QCheckBox* ChkSingleCopy = nullptr;
    QCheckBox* ChkNiXiang = nullptr;
    QCheckBox* ChkXhFill = nullptr;
    QLineEdit* TxtCopyStep = nullptr;
    QScrollBar* VScrCopyStep = nullptr;
    QLineEdit* TxtFenG = nullptr;
    QScrollBar* UdFenG = nullptr;
    QComboBox* CmbCopyMode = nullptr;
    QComboBox* CmbGrdDarkle = nullptr;
    QComboBox* CmbCompress = nullptr;
    QComboBox* CmbIsGrdIn = nullptr;
    // The save dialogs of the clip and template files.
    zlFileDlg FileDlg;

    // A menu item by its name ("mnuSave" ..) or a toolbar button by its key
    // ("Play" ..); null for none.
    QAction* Action(const QString& name) const;

    // ---- the window's routines
    void SetChannel(int32_t ch);
    void SetPenTool(bool On);
    void SetSelectTool();
    // The resize rule: strips, rulers, grid and bars placed, then redrawn.
    void LayoutControls();
    void DrawGridAndRulers();
    void PaintCells();
    void Redraw();
    void SetScrollRanges();
    void PlaceFrameMarker();
    void PlaceDivisionLines();
    void DrawSelection(bool WithFrame);
    // The current frame on the workspace canvas.
    void ShowClipFrame();
    QCheckBox* ChkIsUse = nullptr;          // "模板填充" in PicStyles/Picture2
    void ChkIsUseClick();                   // the one click handler of "模板填充" (tick/untick rules)
    void DrawTemplatePic();                 // draws the active template strip into PicTemplate
    static inline Hook<void(int ShowType)> ShowTemplateBrowser;  // asks the template browser to open (1 or 2)

    // ---- the clip preview (FrmAniCustomPreview.cpp)
    // The clip plays on the sign while the window shrinks to its top strip.
    void StartPreview();
    void StopPreview();
    void SetPreviewPause(bool P);
    // The preview's stepper runs (TimePreview enabled).
    bool PreviewOn() const { return preview_ && preview_->IsOn(); }
    ClipPreview& Preview() { return *preview_; }
    // What the edited frame and the preview send to the sign; the editors'
    // preview renderer and CanvasPicture unless a test replaces them.
    ClipPreview::SetColorFn CanvasColor;
    std::function<void()> CanvasRender;
    // The clocks of the preview and of the step buttons' auto-repeat (the
    // program's own when null); each must outlive the window.
    void UseClocks(PlayerClock* preview, PlayerClock* repeat);
    // The pen colour picker for the edited channel at a screen point; a
    // pick becomes the pen's colour.
    void PickPenColor(const QPoint& globalPos);

    // ---- step fill (FrmAniCustomStepFill.cpp)
    StepRepeat& Repeat() { return *repeat_; }
    // The six step buttons' pictures, their "Nx" forms while ReverseFill.
    void SetStepButtonImages();
    // The click of a step button: its command unless a repeat ran, then the frame on the sign.
    void StepButtonClick(const QString& key);
    // The spans of the step buttons on ToolbarCopy, left to right.
    std::vector<StepRepeat::Span> StepButtonSpans() const;

    // ---- files (FrmAniCustomFiles.cpp)
    // "保存动画片断...": the planes as a clip file.
    void SaveCustom();
    // "将选择保存为模板...": the selected block as a template file.
    void SaveTemplate();
    // The grid's origin in grid pixels (the scroll bars' values times the cell size).
    QPoint Origin() const;
    // Where the selection's outline lies on the grid picture; empty while hidden.
    QRect SelectionOverlay() const;
    // The grid's visible part, in grid pixels.
    ClipDocument::View GridView() const;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void reject() override;
    bool event(QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    explicit FrmAniCustom(QWidget* parent);
    ~FrmAniCustom() override;
    static FrmAniCustom* Prepare(QWidget* owner, zlAniDesignClass* store);
    // ---- FrmAniCustom.cpp: opening, activation, closing, layout
    bool Load(zlAniDesignClass* store);
    void Place(QWidget* owner);
    void Activate();
    bool QueryUnload();
    zlAniDesignClass& Store() const;
    void Apply();
    // ---- FrmAniCustomMenus.cpp: menus, toolbar and the top strip
    void BuildMenus();
    void BuildToolbar();
    void BuildTopStrip();
    void BuildBody();
    void WireDocument();
    void ResetControls();
    void EnableSelectionCommands(bool On);
    void ToolbarClick(const QString& key);
    void TrimBlankFrames();
    void SyncTool();
    void SetPenCursor();
    void PaintSwatch();
    // ---- FrmAniCustomGrid.cpp: mouse, wheel and keys
    void GridPress(QMouseEvent* e);
    void GridMove(QMouseEvent* e);
    void GridRelease(QMouseEvent* e);
    void GridHover(QMouseEvent* e);
    void CarryMove(QMouseEvent* e);
    void CarryLost();
    void LampRulerPress(QMouseEvent* e);
    void LampRulerMove(QMouseEvent* e);
    void LampRulerRelease(QMouseEvent* e);
    void FrameRulerPress(QMouseEvent* e);
    void FrameRulerMove(QMouseEvent* e);
    void FrameRulerRelease(QMouseEvent* e);
    void GridWheel(QWheelEvent* e);
    bool KeyDown(int key);
    void StepFrame(int32_t delta);
    void KeepFrameInView(int32_t frame);
    void ApplyScroll(const ClipDocument::Scroll& s, bool raiseMaximum);
    void FillPainted(const std::optional<ClipDocument::PaintedCell>& cell);
    void PaintOverlayGrid(QPainter& p);
    void PaintOverlayLampRuler(QPainter& p);
    void PaintOverlayFrameRuler(QPainter& p);
    void FocusGrid();
    // ---- FrmAniCustomPreview.cpp
    void BuildPreview();
    void ShrinkForPreview();
    // The toolbar's Play, Pause and Stop, the menus and the play strip as
    // while the clip plays (playing) or not; the preview unpaused.
    void ShowPreviewControls(bool playing);
    void PreviewFrameShown(int32_t Pos, int32_t Frames);
    // ---- FrmAniCustomStepFill.cpp
    void BuildStepFill();
    void ResetStepFillControls();
    void SetDivisionBarLimit();
    bool StepToolbarFilter(QObject* watched, QEvent* e);
    // ---- FrmAniCustomFiles.cpp
    void BuildFileCommands();
    void ShowPenColor();

    QPointer<zlAniDesignClass> store_;
    std::unique_ptr<PlayerClock> ownPreviewClock_;
    std::unique_ptr<PlayerClock> ownRepeatClock_;
    std::unique_ptr<ClipPreview> preview_;
    std::unique_ptr<StepRepeat> repeat_;
    ClipPicture* templatePic_ = nullptr;  // PicTemplate's picture
    QRect savedGeometry_;      // the window's place before a preview shrank it
    bool shrunk_ = false;      // a preview has shrunk the window
    std::vector<QWidget*> hiddenForPreview_;  // what the shrunk window hides
    std::vector<QAction*> restingShortcuts_;  // the hidden menus' items while it is shrunk
    bool selectionShown_ = false;  // the outline and its hit area are shown
    bool carrying_ = false;        // a left press on the block until its release
    int hoverLamp_ = 0;            // hover marks: the cell under the pointer, 0 none
    int hoverFrame_ = 0;
    int wheelAngle_ = 0;           // wheel angle not yet turned into steps
    bool closing_ = false;
};
