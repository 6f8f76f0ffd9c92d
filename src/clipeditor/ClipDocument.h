#pragma once
// The custom clip editor without its window: one segment of one group, held
// in the session's ClipPlanes() as AniMaindataWriteToTempdata left them
// (planes 1 red, 2 green, 3 blue; a single-colour group is edited in plane
// 1), painted cell by cell with pens, marked in blocks and changed by the
// block commands, with one level of undo, and finally applied back to the
// segment.
//
// Every edit of the levels takes the undo snapshot first, sets Change and
// asks the window to redraw once at its end. The window learns what to
// update through Callbacks; the document never waits for it. Grid
// coordinates are pixels of the grid at its scale (cell (lamp j, frame i)
// spans x (j - 1)..j times CellWidth and y (i - 1)..i times CellHeight).
//
// The edited planes are 1, 2 and 3 when Channels is 0 and plane Channels
// alone otherwise.
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "clipeditor/ClipEditorState.h"

class PlayerClock;
class zlAniDesignClass;

class ClipDocument {
public:
    // Mouse buttons and the shift state of a mouse event.
    static constexpr int kLeftButton = 1;
    static constexpr int kRightButton = 2;
    static constexpr int kShiftKey = 1;
    static constexpr int kCtrlKey = 2;
    static constexpr int kAltKey = 4;

    // Frame-count limits of a clip.
    static constexpr int32_t kMaxFrames = 999;
    static constexpr int32_t kEmptyClipFrames = 500;
    // Step commands closer together than this share one undo snapshot.
    static constexpr int32_t kStepBurstMs = 500;

    // What the window does when the document asks. Every member may be
    // left empty.
    struct Callbacks {
        std::function<void()> Redraw;            // grid, rulers and cells
        std::function<void()> Layout;            // the whole layout (the frame count changed)
        std::function<void()> ShowClipFrame;     // the current frame on the canvas
        std::function<void()> PlaceFrameMarker;  // the current frame moved
        std::function<void(bool)> SelectionCommands;  // enable the selection's commands
        std::function<void(bool)> DrawSelection;  // place the block's outline (with its frame)
        std::function<void(bool)> UndoEnabled;
        std::function<void()> ResetStepFill;      // undo set the step counter and template phase back
        std::function<void(const QString&)> StatusTip;
        // Keep this frame in view as after the Left and Right arrow keys,
        // redrawing the grid when the view does not move. The frame may lie
        // one past either end of the clip after a run. When empty, the grid
        // is redrawn.
        std::function<void(int32_t)> ScrollToFrame;
        // Place the division lines (DivisionLineLamps) and show them all.
        std::function<void()> DivisionLines;
        // The division control is to show this count.
        std::function<void(int32_t)> DivisionControl;
        // Draw the template strip anew (TemplateState's ActiveTemplate).
        std::function<void()> TemplateStrip;
    };

    // One cell a pen or eraser changed, and the colour to fill it with.
    struct PaintedCell {
        int32_t Lamp = 0;
        int32_t Frame = 0;
        int32_t Color = 0;  // red in the low byte
        bool operator==(const PaintedCell&) const = default;
    };

    // How far a drag asks the scroll bars to move (columns, rows).
    struct Scroll {
        int32_t Columns = 0;
        int32_t Rows = 0;
        bool operator==(const Scroll&) const = default;
    };
    // The visible part of the grid, in grid pixels.
    struct View {
        double Left = 0;
        double Top = 0;
        double Width = 0;
        double Height = 0;
    };

    ClipDocument();
    ~ClipDocument();
    ClipDocument(const ClipDocument&) = delete;
    ClipDocument& operator=(const ClipDocument&) = delete;

    ClipEditorState State;
    Callbacks Events;

    // The clock of the step commands' undo rule; the document keeps a steady
    // clock of its own until one is given. The clock must outlive the document.
    void SetClock(PlayerClock* clock);

    // ---- open and apply (ClipDocument.cpp)
    // The open of the current segment of the current group. False, with
    // nothing opened, when there is no current segment or the planes are not
    // four planes of the group's lamps.
    bool Open();
    // Writes the planes into the current segment as a custom segment (all
    // four blocks type 99) of FrameCount frames; Change becomes False.
    void ApplyClip();
    // ApplyClip, then the store's SetChange: every apply of the window.
    void Apply(zlAniDesignClass& store);
    // The level of plane p at (lamp, frame).
    uint8_t Level(int plane, int32_t lamp, int32_t frame) const;

    // ---- pens (ClipDocumentPens.cpp)
    void SetPenLevel(int32_t L);
    // A choice in the pen-level list: the leading number of its text.
    void ChoosePenLevel(const QString& text);
    // A new colour for the pen of channel ch.
    void SetPenColor(int ch, int32_t color);
    void SetPenTool(bool On);
    // Mouse on the grid; the cells the pens changed, for the view to fill.
    std::optional<PaintedCell> MouseDown(int button, int shift, double x, double y);
    std::optional<PaintedCell> MouseMove(int button, int shift, double x, double y, const View& view,
                                         Scroll* scroll = nullptr);
    void MouseUp(int button);
    // Any key released ends the stroke's constraint.
    void KeyUp() { State.StrokeLock = 0; }
    std::optional<PaintedCell> PaintCell(double x, double y, int shift);
    std::optional<PaintedCell> EraseCell(double x, double y);

    // ---- selection (ClipDocumentSelection.cpp)
    bool ClampGridPoint(int32_t& Lamp, int32_t& Frame) const;
    bool CellInside(int32_t Lamp, int32_t Frame) const;
    void EnableSelectionCommands(bool On);
    void ClearSelection();
    void SelectWholeClip();
    void SetSelectTool();
    // Dragging on the grid with the select tool; returns the scroll asked for.
    Scroll GridDrag(double x, double y, const View& view);
    void LampRulerDown(double x);
    Scroll LampRulerMove(double x, const View& view);
    void FrameRulerDown(double x, double y);
    Scroll FrameRulerMove(double x, double y, const View& view);
    void RulerUp();
    // Carrying the block: positions relative to the block's outline, as the
    // window's overlay reports them. A right press only opens the menu.
    void CarryDown(int button, int shift, double x, double y);
    void CarryMove(double x, double y);
    void CarryUp();
    // The carry ended without its release (the mouse grab or the focus was
    // lost): nothing is pasted, and the next paste takes its snapshot again.
    void CarryLost();

    // ---- block commands (ClipDocumentBlocks.cpp)
    void CopyBlock(bool IsCut);
    void PasteBlock(bool IsBlend);
    void FillBlock();
    void ClearBlock();
    void FlipBlockLamps();
    void FlipBlockFrames();
    // Removes frames AfterFrame + 1 .. LastFrame.
    void DeleteFrames(int32_t AfterFrame, int32_t LastFrame, bool NoSnapshot);
    // "删除选择的帧": the selected frames, then the layout.
    void DeleteSelectedFrames();
    // "删除头尾空白帧...": the trim dialog's answers.
    void TrimBlankFrames(bool IsTop, bool isEnd);
    // Sets the frame count (1000 or more gives 999, 0 or less 500; Zen
    // receives the value used). False after the warning when the planes
    // could not be resized; the planes are then as they were.
    bool SetUseZen(int32_t& Zen);
    // "设置片断帧数...": asks for the count.
    void AskFrameCount();
    // The count an answer of the frame-count box asks for; 0 for none.
    static int32_t FrameCountAnswer(const QString& text);

    // ---- undo (ClipDocumentUndo.cpp)
    void SaveUndo();
    void RestoreUndo();
    // At the start of a step command: a snapshot unless the last step
    // command ran less than 500 ms ago.
    void StepUndo();

    // ---- step fill (ClipDocumentStepFill.cpp)
    // Cuts the lamps into DivisionCount divisions of DivisionSize lamps
    // (lamps past DivisionCount x size are in none), resets the template
    // phase, places the division lines and captures the current frame.
    void RebuildDivisions();
    // Each division's levels in the current frame, planes 1..3.
    void CapturePattern();
    // One step command, modes 1..6 ("Zx", "Fx", "Ss", "Kz", "Bc", "CrKh").
    void StepCopy(int32_t Mode);
    // Target combined with Value: 1 the brighter stays, 2 overwrite, 3 mask.
    static void CombineLevel(uint8_t& Target, uint8_t Value, int32_t Mode);
    // Source (0..D) shrunk by Amount lamps into Result (0..D): placement 1
    // left, 2 right, 3 centred; dark when nothing is left.
    static void CompressPattern(std::vector<uint8_t>& Result, const std::vector<uint8_t>& Source, int32_t Amount,
                                int32_t Placement);
    // round(LampCount / DivisionCount + 0.001): the lamps of one division.
    int32_t DivisionSize() const;
    // The lamp after which each division line stands (all but the last division).
    std::vector<int32_t> DivisionLineLamps() const;

    // ---- template fill and the step-fill controls (ClipDocumentTemplateFill.cpp)
    // The step-fill defaults of each opening, in their order (the division
    // control is set later in the open).
    void StepFillDefaults();
    // A step button by its key: "Zx", "Fx", "Ss", "Kz" (template fill while
    // TemplateFill), "Bc", "CrKh"; any other key does nothing.
    void RunStepCommand(const QString& Key);
    // One template-fill command, modes 1..4.
    void StepTemplateFill(int32_t Mode);
    // The active strip at the template phase into every division of the
    // current frame, plane Plane, straight or mirrored as Mode says.
    void LayTemplate(int32_t Plane, int32_t Mode);
    // The template phase back to the start of a run.
    void ResetAutoTempCurrently();
    // The division control moved to value (held to 1..its top limit).
    void SetDivisionBar(int32_t value);
    // The copy-step bar moved to value (10..-10).
    void SetCopyStepBar(int32_t value);
    // A choice in the fade list: its leading number.
    void ChooseFadeLevels(const QString& text);
    // A choice in the "直入渐出" / "渐入渐出" list.
    void ChooseTemplateFadeIn(int index);
    // LoadedTemplate becomes a fill template (the only one unless ListInUse).
    void AddLoadedTemplate();
    // ActiveTemplate from TemplateList, ShrinkFactor and RepeatCount.
    void BuildActiveTemplate();
    void DrawTemplatePic();

    // ---- clip and template files, clip insertion (ClipDocumentFiles.cpp)
    // The libraries: the shipped read-only folder and the user's writable
    // one, each holding one level of sub-folders.
    static QString ShippedClipFolder();
    static QString ShippedTemplateFolder();
    static QString UserClipFolder();
    static QString UserTemplateFolder();
    // Where the two save dialogs start (made on demand).
    static QString ClipSaveFolder();
    static QString TemplateSaveFolder();
    // The path with the extension (".zlc", ".zlp") appended unless its name
    // already ends with it.
    static QString WithExtension(const QString& path, const QString& extension);
    // "保存动画片断...": the planes as a clip file.
    bool SaveClipAs(const QString& path);
    // "将选择保存为模板...": False after the message when nothing is selected,
    // or when the selected block has no cell left in the clip (a selection
    // made before the clip became shorter).
    bool TemplateSelectionReady();
    // The selected block as a template file, which then becomes the only
    // fill template. False when nothing was written; a block without a cell
    // is refused as above.
    bool SaveTemplateAs(const QString& path);
    // An opened clip written into this one from frame InsertStart on, its
    // lamps matched by MatchMode (0 scaled and blended, 1 scaled, 2 left,
    // 3 right, 4 centred), as one undo step. False, with nothing changed,
    // when the source is not planes 1..3 of one shape.
    bool InsertClip(const DynArray<ClipPlane>& source, int32_t InsertStart, int32_t MatchMode);

private:
    void FlipBlock(bool acrossLamps);
    void Notify(const std::function<void()>& f) const
    {
        if (f)
            f();
    }
    void RedrawGrid() const { Notify(Events.Redraw); }
    void ShowSelection(bool withFrame) const;
    // The cell under a grid point (0-based lamp, frame) when it is in the clip.
    std::optional<std::pair<int32_t, int32_t>> CellAt(double x, double y) const;
    int FirstEditedPlane() const { return State.Channels == 0 ? 1 : State.Channels; }
    int LastEditedPlane() const { return State.Channels == 0 ? 3 : State.Channels; }
    uint8_t& At(int plane, int32_t lamp, int32_t frame);
    // The selection held to the clip, as lamps a..b and frames c..d.
    struct Block {
        int32_t a, b, c, d;
    };
    Block SelectedBlock();
    // The cells of SelectedBlock(), 0 when it lies beyond the clip.
    int64_t SelectedCellCount();
    bool FrameBlank(int32_t frame) const;
    // Step fill helpers (ClipDocumentStepFill.cpp).
    uint8_t* FrameRow(int plane, int32_t frame);
    int32_t DivisionsBuilt() const;
    void SizeNextPatterns();
    void MoveDivisions(int32_t Mode, int32_t frame);
    void VerticalFill(int32_t frame);
    bool FadeOut(int32_t frame);
    // Combines each division's pattern (1..D) into frame's lamps in order.
    using PatternOf = std::function<const std::vector<uint8_t>&(int32_t division)>;
    void WritePatterns(int plane, int32_t frame, const PatternOf& patternOf);
    void ShowStepFrame();

    std::unique_ptr<PlayerClock> ownClock_;
    PlayerClock* clock_ = nullptr;
    std::vector<uint8_t> compressed_;  // vertical fill's scratch pattern
    double carryGrabX_ = 0;
    double carryGrabY_ = 0;
};
