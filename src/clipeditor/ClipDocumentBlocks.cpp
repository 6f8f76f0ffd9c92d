// The block commands (copy, cut, paste, blend paste, fill, clear, the two
// mirrors), deleting frames, trimming blank frames and the frame count.
#include <algorithm>
#include <cmath>
#include <new>
#include <utility>
#include <vector>

#include "clipeditor/ClipDocument.h"
#include "core/GroupTypes.h"
#include "foundation/Numeric.h"
#include "foundation/Prompts.h"

namespace {

// The warning SetUseZen shows when the planes cannot be resized.
const QString kFrameCountFailed = QStringLiteral("总帧数不能超过最大帧数!");

}  // namespace

ClipDocument::Block ClipDocument::SelectedBlock()
{
    ClipEditorState& s = State;
    // The stored selection corners are clamped in place; if either call reports a change, the
    // outline is redrawn without its frame.
    const bool a = ClampGridPoint(s.SelLeft, s.SelTop);
    const bool b = ClampGridPoint(s.SelRight, s.SelBottom);
    if (a || b)
        ShowSelection(false);
    // Corners are grid lines, so the block's cells start one past the left/top line. For SelLeft 2
    // and SelRight 5, the lamps are 3..5.
    return Block{std::max(1, s.SelLeft + 1), std::min(s.SelRight, s.LampCount),
                 std::max(1, s.SelTop + 1), std::min(s.SelBottom, s.FrameCount)};
}

int64_t ClipDocument::SelectedCellCount()
{
    const Block k = SelectedBlock();
    // A block that is empty or inverted counts as 0. The product is taken in 64 bits.
    return static_cast<int64_t>(std::max(0, k.b - k.a + 1)) * std::max(0, k.d - k.c + 1);
}

void ClipDocument::CopyBlock(bool IsCut)
{
    ClipEditorState& s = State;
    if (!s.SelectionExists)
        return;
    // The snapshot comes before any level is zeroed, so undo restores the cut.
    if (IsCut)
        SaveUndo();
    const Block k = SelectedBlock();
    const int32_t W = k.b - k.a + 1;
    const int32_t H = k.d - k.c + 1;
    // A block beyond the clip copies nothing. A cut's snapshot has already been taken by then.
    if (W < 1 || H < 1)
        return;
    for (int p = 1; p <= 3; ++p) {
        DynArray<uint8_t>& buffer = s.PasteBuffer[static_cast<size_t>(p)];
        // All three planes are always copied, into cells 1..W, 1..H; a cut zeroes only the edited
        // planes.
        buffer.ReDim(0, W, 0, H);
        const bool edited = IsCut && p >= FirstEditedPlane() && p <= LastEditedPlane();
        for (int32_t y = 1; y <= H; ++y)
            for (int32_t x = 1; x <= W; ++x) {
                uint8_t& level = At(p, k.a + x - 1, k.c + y - 1);
                buffer(x, y) = level;
                if (edited)
                    level = 0;
            }
    }
    // Records which buffer a single-plane paste reads, so a block copied from red can be pasted
    // into green.
    s.BufferChannel = s.Channels == 0 ? 1 : s.Channels;
    s.PasteBufferFull = true;
    if (IsCut) {
        s.Change = true;
        RedrawGrid();
    }
}

void ClipDocument::PasteBlock(bool IsBlend)
{
    ClipEditorState& s = State;
    if (!s.PasteBufferFull || !s.SelectionExists)
        return;
    if (s.UndoBeforePaste)
        SaveUndo();
    // The paste size comes from the buffer's bounds, not the current selection. Only its top-left
    // grid line places the block.
    const DynArray<uint8_t>& own = s.PasteBuffer[static_cast<size_t>(s.BufferChannel)];
    const int32_t W = own.UBound(1);
    const int32_t H = own.UBound(2);
    for (int32_t y = 1; y <= H; ++y)
        for (int32_t x = 1; x <= W; ++x) {
            const int32_t lamp = s.SelLeft + x;
            const int32_t frame = s.SelTop + y;
            // Cells beyond the clip are skipped rather than clamped, so a block near the edge is
            // cut off.
            if (!CellInside(lamp, frame))
                continue;
            for (int p = FirstEditedPlane(); p <= LastEditedPlane(); ++p) {
                const DynArray<uint8_t>& from = s.Channels == 0 ? s.PasteBuffer[static_cast<size_t>(p)] : own;
                const uint8_t value = from(x, y);
                uint8_t& level = At(p, lamp, frame);
                // Blend keeps the brighter level; a plain paste overwrites.
                if (!IsBlend || value > level)
                    level = value;
            }
        }
    s.Change = true;
    RedrawGrid();
    Notify(Events.ShowClipFrame);
}

void ClipDocument::FillBlock()
{
    ClipEditorState& s = State;
    if (!s.SelectionExists)
        return;
    SaveUndo();
    const ColorParts& pen = s.PenColors[static_cast<size_t>(s.Channels)];
    // Indexed by plane number (1 red, 2 green, 3 blue); index 0 is never read.
    const uint8_t bytes[4] = {0, pen.R, pen.G, pen.B};
    const Block k = SelectedBlock();
    for (int32_t frame = k.c; frame <= k.d; ++frame)
        for (int32_t lamp = k.a; lamp <= k.b; ++lamp)
            for (int p = FirstEditedPlane(); p <= LastEditedPlane(); ++p)
                At(p, lamp, frame) = bytes[p];
    s.Change = true;
    RedrawGrid();
    Notify(Events.ShowClipFrame);
}

void ClipDocument::ClearBlock()
{
    ClipEditorState& s = State;
    if (!s.SelectionExists)
        return;
    SaveUndo();
    s.Change = true;
    const Block k = SelectedBlock();
    for (int32_t frame = k.c; frame <= k.d; ++frame)
        for (int32_t lamp = k.a; lamp <= k.b; ++lamp)
            for (int p = FirstEditedPlane(); p <= LastEditedPlane(); ++p)
                At(p, lamp, frame) = 0;
    RedrawGrid();
    Notify(Events.ShowClipFrame);
}

void ClipDocument::FlipBlockLamps() { FlipBlock(true); }
void ClipDocument::FlipBlockFrames() { FlipBlock(false); }

// Reverses the selected block along its lamps (the first lamp swaps with the
// last) or along its frames; cells outside the clip read dark and are not
// written.
void ClipDocument::FlipBlock(bool acrossLamps)
{
    ClipEditorState& s = State;
    if (!s.SelectionExists)
        return;
    SaveUndo();
    s.Change = true;
    int32_t x0 = s.SelLeft, y0 = s.SelTop, x1 = s.SelRight, y1 = s.SelBottom;
    // Clamped copies, so the stored selection itself stays as it was.
    ClampGridPoint(x0, y0);
    ClampGridPoint(x1, y1);
    // Lines run along the reversed axis; each is read, then written back in
    // reverse.
    const int32_t lineFirst = acrossLamps ? y0 + 1 : x0 + 1, lineLast = acrossLamps ? y1 : x1;
    const int32_t first = acrossLamps ? x0 + 1 : y0 + 1, last = acrossLamps ? x1 : y1;
    auto cell = [acrossLamps](int32_t line, int32_t i) {
        return acrossLamps ? std::pair{i, line} : std::pair{line, i};  // (lamp, frame)
    };
    std::vector<uint8_t> levels;
    for (int p = FirstEditedPlane(); p <= LastEditedPlane(); ++p)
        for (int32_t line = lineFirst; line <= lineLast; ++line) {
            levels.clear();
            for (int32_t i = first; i <= last; ++i) {
                const auto [lamp, frame] = cell(line, i);
                levels.push_back(CellInside(lamp, frame) ? Level(p, lamp, frame) : 0);
            }
            for (int32_t i = first; i <= last; ++i) {
                const auto [lamp, frame] = cell(line, i);
                if (CellInside(lamp, frame))
                    At(p, lamp, frame) = levels[static_cast<size_t>(last - i)];
            }
        }
    RedrawGrid();
    Notify(Events.ShowClipFrame);
}

void ClipDocument::DeleteFrames(int32_t AfterFrame, int32_t LastFrame, bool NoSnapshot)
{
    ClipEditorState& s = State;
    s.Change = true;
    int32_t lamp0 = 0;
    // Lamp 0 is a placeholder so that ClampGridPoint holds only the frame bounds.
    ClampGridPoint(lamp0, AfterFrame);
    ClampGridPoint(lamp0, LastFrame);
    if (LastFrame == s.FrameCount && AfterFrame == 0)
        return;  // every frame: refused
    if (AfterFrame > LastFrame)
        return;
    if (!NoSnapshot)
        SaveUndo();

    // Each edited plane keeps its own frames after the gap, so the colours
    // of one cell stay together.
    const int32_t first = AfterFrame + 1;
    // Frames after the gap are saved before the resize, 1-based. For 10 frames, AfterFrame 2 and
    // LastFrame 5: tail 5 (frames 6..10), N = 7, written to frames 3..7.
    const int32_t tail = s.FrameCount - LastFrame;
    std::vector<DynArray<uint8_t>> kept(4);
    for (int p = FirstEditedPlane(); p <= LastEditedPlane(); ++p) {
        DynArray<uint8_t>& temp = kept[static_cast<size_t>(p)];
        temp.ReDim(0, s.LampCount, 0, tail);
        for (int32_t f = LastFrame + 1; f <= s.FrameCount; ++f)
            for (int32_t lamp = 1; lamp <= s.LampCount; ++lamp)
                temp(lamp, f - LastFrame) = Level(p, lamp, f);
    }

    int32_t N = s.FrameCount - (LastFrame - AfterFrame);
    // Disarming stops SetUseZen from asking for a layout; DeleteSelectedFrames and TrimBlankFrames
    // ask once at their end.
    s.EditorArmed = false;
    const bool sized = SetUseZen(N);
    s.EditorArmed = true;
    if (!sized)
        return;

    for (int p = FirstEditedPlane(); p <= LastEditedPlane(); ++p) {
        const DynArray<uint8_t>& temp = kept[static_cast<size_t>(p)];
        for (int32_t f = first; f <= N && f - first + 1 <= tail; ++f)
            for (int32_t lamp = 1; lamp <= s.LampCount; ++lamp)
                if (CellInside(lamp, f))
                    At(p, lamp, f) = temp(lamp, f - first + 1);
    }
    // A current frame past the new end returns to frame 1.
    if (s.CurrentFrame > s.FrameCount) {
        s.CurrentFrame = 1;
        Notify(Events.PlaceFrameMarker);
    }
    ClearSelection();
    Notify(Events.ShowClipFrame);
}

void ClipDocument::DeleteSelectedFrames()
{
    if (!State.SelectionExists)
        return;
    DeleteFrames(State.SelTop, State.SelBottom, false);
    Notify(Events.Layout);
}

bool ClipDocument::FrameBlank(int32_t frame) const
{
    // Checks all three planes for an RGB group and plane 1 otherwise, whatever Channels selects.
    const int last = IsRGBGroup(State.GroupType) ? 3 : 1;
    for (int p = 1; p <= last; ++p)
        for (int32_t lamp = 1; lamp <= State.LampCount; ++lamp)
            if (Level(p, lamp, frame) != 0)
                return false;
    return true;
}

void ClipDocument::TrimBlankFrames(bool IsTop, bool isEnd)
{
    ClipEditorState& s = State;
    bool headCut = false;
    if (IsTop) {
        int32_t f = 1;
        // f ends at the first lit frame. When every frame is blank, f passes FrameCount and
        // nothing is cut.
        while (f <= s.FrameCount && FrameBlank(f))
            ++f;
        if (f <= s.FrameCount && f > 1) {
            DeleteFrames(0, f - 1, false);
            headCut = true;
        }
    }
    if (isEnd) {
        int32_t g = s.FrameCount;
        // Example: 10 frames with 1–2 and 9–10 blank. The head cut leaves 8 frames, then g stops
        // at 6 and frames 7..8 go.
        while (g >= 1 && FrameBlank(g))
            --g;
        if (g >= 1)
            DeleteFrames(g, s.FrameCount, headCut || g == s.FrameCount);
    }
    Notify(Events.Layout);
}

bool ClipDocument::SetUseZen(int32_t& Zen)
{
    ClipEditorState& s = State;
    SaveUndo();
    // For example, 1200 becomes 999 and -3 becomes 500.
    if (Zen >= kMaxFrames + 1)
        Zen = kMaxFrames;
    if (Zen <= 0)
        Zen = kEmptyClipFrames;

    // The three planes are resized together or not at all.
    DynArray<ClipPlane>& planes = ClipPlanes();
    std::vector<std::pair<int, DynArray<uint8_t>>> resized;
    // Resized copies are built first, so an allocation failure leaves every plane as it was.
    try {
        for (int p = 1; p <= 3; ++p) {
            const DynArray<uint8_t>& levels = planes(p).Levels;
            if (levels.UBound(2) == Zen)
                continue;
            DynArray<uint8_t> next = levels;
            next.ReDimPreserveLast(0, Zen);
            resized.emplace_back(p, std::move(next));
        }
    } catch (const std::exception&) {
        MsgBox(kFrameCountFailed, Prompts::Ok, Prompts::Icon::Warning, kTitle2004());
        return false;
    }
    // All planes already have Zen frames: no layout and Change stays as it was.
    if (resized.empty())
        return true;
    for (auto& [p, levels] : resized)
        planes(p).Levels = std::move(levels);

    s.FrameCount = Zen;
    // Keeps the current frame within the new count.
    if (s.CurrentFrame > Zen)
        s.CurrentFrame = Zen;
    if (s.EditorArmed)
        Notify(Events.Layout);
    s.Change = true;
    return true;
}

int32_t ClipDocument::FrameCountAnswer(const QString& text)
{
    const double v = LeadingNumber(text);
    // Half-even rounding, so a leading 12.5 gives 12.
    if (const std::optional<int32_t> n = TryRoundHalfEven(v))
        return *n;
    // Beyond 32 bits: as large or as small as any count can be.
    return v > 0 ? kMaxFrames : kEmptyClipFrames;
}

void ClipDocument::AskFrameCount()
{
    const std::optional<QString> answer = Prompts::Current().InputText(
        QStringLiteral("设置片断帧数"), QStringLiteral("请输入新的帧数:"), QString::number(State.FrameCount));
    // A cancelled box counts as 0 and changes nothing.
    int32_t zen = answer ? FrameCountAnswer(*answer) : 0;
    if (zen == 0)
        return;
    SetUseZen(zen);
}
