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
        std::function<void()> ResetStepFill;      // step counter and template phase
        std::function<void()> ResetTemplatePhase;
        std::function<void(const QString&)> StatusTip;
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
    bool FrameBlank(int32_t frame) const;

    std::unique_ptr<PlayerClock> ownClock_;
    PlayerClock* clock_ = nullptr;
    double carryGrabX_ = 0;
    double carryGrabY_ = 0;
};
