// The step fill: the lamps cut into divisions, the current frame's pattern
// in each division moved, shrunk or faded into the next frame, one frame a
// command or on to the clip's end. A run writes its frames without asking
// for a redraw between them; the window is told once at the end.
#include <algorithm>
#include <cmath>

#include "clipeditor/ClipDocument.h"
#include "foundation/Numeric.h"

namespace {

// A level of this or more counts as full when a run of lamps is shrunk
// into one.
constexpr uint8_t kNearFull = 246;

// The division moves toward higher lamps in this step mode.
bool MovesForward(int32_t Mode, int32_t division)
{
    // Mode 1 moves every division up and mode 2 every division down. In mode 3, odd divisions go
    // up and even ones go down, so divisions 1 and 2 meet at their shared edge. Any other mode
    // reverses that.
    const bool odd = division % 2 == 1;
    switch (Mode) {
    case 1:
        return true;
    case 2:
        return false;
    case 3:
        return odd;  // neighbouring pairs close in on their common edge
    default:
        return !odd;  // 4: pairs spread from their common edge
    }
}

// Mask levels: Target / 255 x Value, halves to even (no product of two
// bytes over 255 falls on a half, so the table is exact).
struct MaskTable {
    uint8_t v[256][256];
    // Built once: t = 255 leaves a level unchanged, and t = 128 turns 255 into 128. The table
    // takes 64 KiB.
    MaskTable()
    {
        for (int t = 0; t < 256; ++t)
            for (int x = 0; x < 256; ++x)
                v[t][x] = static_cast<uint8_t>(RoundHalfEven(t / 255.0 * x));
    }
};

const MaskTable& Mask()
{
    static const MaskTable table;
    return table;
}

}  // namespace

// The +0.001 rounds exact halves up instead of to even: 10 lamps in 4 divisions give 2.501, so 3,
// and 10 lamps in 3 divisions give 3.334, so 3.
int32_t ClipDocument::DivisionSize() const
{
    return RoundHalfEven(State.LampCount / static_cast<double>(std::max(1, State.DivisionCount)) + 0.001);
}

int32_t ClipDocument::DivisionsBuilt() const
{
    return State.Divisions.IsDimensioned() ? State.Divisions.UBound() : 0;
}

std::vector<int32_t> ClipDocument::DivisionLineLamps() const
{
    std::vector<int32_t> lamps;
    for (int32_t d = 1; d < DivisionsBuilt(); ++d)
        lamps.push_back(State.Divisions(d).LastLamp);
    return lamps;
}

// Divisions of DivisionSize lamps are laid end to end and clipped at LampCount. 10 lamps in 4
// divisions of 3 give 1-3, 4-6, 7-9 and 10-10, while 10 lamps in 3 divisions leave lamp 10 outside
// every division. The pattern is then recaptured for the new layout.
void ClipDocument::RebuildDivisions()
{
    ClipEditorState& s = State;
    // More divisions than lamps (two where there are one or two lamps) give
    // nothing more to fill.
    s.DivisionCount = std::clamp(s.DivisionCount, 1, std::max(2, s.LampCount));
    s.Divisions.ReDim(1, s.DivisionCount);
    const int32_t e = DivisionSize();
    for (int32_t k = 1; k <= s.DivisionCount; ++k) {
        DivisionPattern& d = s.Divisions(k);
        if (k == 1) {
            d.FirstLamp = 1;
            d.LastLamp = e;
        } else {
            d.FirstLamp = std::min(s.Divisions(k - 1).FirstLamp + e, s.LampCount);
            d.LastLamp = std::min(s.Divisions(k - 1).LastLamp + e, s.LampCount);
        }
    }
    ResetAutoTempCurrently();
    Notify(Events.DivisionLines);
    CapturePattern();
}

// Rows are indexed by lamp directly, with index 0 unused. The result is null when the plane or
// frame is missing or the row is shorter than the lamps.
uint8_t* ClipDocument::FrameRow(int plane, int32_t frame)
{
    DynArray<ClipPlane>& planes = ClipPlanes();
    if (!planes.InRange(plane))
        return nullptr;
    DynArray<uint8_t>& levels = planes(plane).Levels;
    if (!levels.InRange(0, frame) || levels.UBound(1) < State.LampCount)
        return nullptr;
    return &levels(0, frame);
}

// A current frame outside the clip is reset to 1 first. Lamps are handed out in order, division by
// division according to each division's Size, into 1-based patterns for all three planes. A
// missing row leaves zeros.
void ClipDocument::CapturePattern()
{
    ClipEditorState& s = State;
    if (s.CurrentFrame < 1 || s.CurrentFrame > s.FrameCount)
        s.CurrentFrame = 1;
    Notify(Events.PlaceFrameMarker);
    for (int p = 1; p <= 3; ++p) {
        const uint8_t* row = FrameRow(p, s.CurrentFrame);
        int32_t n = 0;
        for (int32_t d = 1; d <= DivisionsBuilt(); ++d) {
            DivisionPattern& div = s.Divisions(d);
            const int32_t size = std::max(0, div.Size());
            std::vector<uint8_t>& pattern = div.Pattern[static_cast<size_t>(p)];
            pattern.assign(static_cast<size_t>(size) + 1, 0);
            for (int32_t l = 1; l <= size; ++l) {
                ++n;
                if (row && n <= s.LampCount)
                    pattern[static_cast<size_t>(l)] = row[n];
            }
        }
    }
}

// Mode 1 keeps the brighter level, 2 overwrites, and 3 scales the existing level by Value / 255.
// Any other mode leaves the target as it is.
void ClipDocument::CombineLevel(uint8_t& Target, uint8_t Value, int32_t Mode)
{
    switch (Mode) {
    case 1:
        if (Value > Target)
            Target = Value;
        break;
    case 2:
        Target = Value;
        break;
    case 3:
        Target = Mask().v[Target][Value];
        break;
    default:
        break;
    }
}

// Each pattern is read to its end before patternOf is called for the next division, which
// VerticalFill's shared buffer relies on. Pattern slots past its end count as 0.
void ClipDocument::WritePatterns(int plane, int32_t frame, const PatternOf& patternOf)
{
    uint8_t* row = FrameRow(plane, frame);
    if (!row)
        return;
    const ClipEditorState& s = State;
    int32_t n = 0;
    for (int32_t d = 1; d <= DivisionsBuilt() && n < s.LampCount; ++d) {
        const int32_t size = std::max(0, s.Divisions(d).Size());
        const std::vector<uint8_t>& pattern = patternOf(d);
        for (int32_t l = 1; l <= size; ++l) {
            if (++n > s.LampCount)
                break;
            const uint8_t value = static_cast<size_t>(l) < pattern.size() ? pattern[static_cast<size_t>(l)] : 0;
            CombineLevel(row[n], value, s.CopyMode);
        }
    }
}

void ClipDocument::SizeNextPatterns()
{
    ClipEditorState& s = State;
    const int32_t count = DivisionsBuilt();
    if (!s.NextPatterns.IsDimensioned() || s.NextPatterns.Count() != count || s.NextPatterns.LBound() != 1)
        s.NextPatterns.ReDim(1, count);
}

// Each lamp moves one place within its division. With D = 4 moving forward, 1 goes to 2, 2 to 3
// and 3 to 4. Lamp 4 wraps to 1 with LoopFill, or otherwise goes to the unused slot 0 and is
// dropped.
void ClipDocument::MoveDivisions(int32_t Mode, int32_t frame)
{
    ClipEditorState& s = State;
    for (int p = FirstEditedPlane(); p <= LastEditedPlane(); ++p) {
        const size_t pi = static_cast<size_t>(p);
        for (int32_t d = 1; d <= DivisionsBuilt(); ++d) {
            const int32_t D = std::max(0, s.Divisions(d).Size());
            const std::vector<uint8_t>& from = s.Divisions(d).Pattern[pi];
            std::vector<uint8_t>& to = s.NextPatterns(d).Pattern[pi];
            to.assign(static_cast<size_t>(D) + 1, 0);
            const bool forward = MovesForward(Mode, d);
            for (int32_t k = 1; k <= D && static_cast<size_t>(k) < from.size(); ++k) {
                int32_t t = forward ? k + 1 : k - 1;
                if (t > D)
                    t = s.LoopFill ? 1 : 0;
                if (t < 1)
                    t = s.LoopFill ? D : 0;
                to[static_cast<size_t>(t)] = from[static_cast<size_t>(k)];
            }
        }
        WritePatterns(p, frame, [&](int32_t d) -> const std::vector<uint8_t>& { return s.NextPatterns(d).Pattern[pi]; });
    }
}

// Squeezes D lamps into D - Amount, each new lamp taking a run of source lamps. Any level of 246
// or more in the run makes it 255; otherwise it gets the mean of the lit lamps, or 0 when none is
// lit. D = 6 with Amount 2 gives ratio 1.5 and run ends 2, 3, 4 and 6. Placement 1 starts at the
// first lamp, 2 ends at the last, and 3 centres. Another placement, or Amount >= D, gives all
// zeros.
void ClipDocument::CompressPattern(std::vector<uint8_t>& Result, const std::vector<uint8_t>& Source, int32_t Amount,
                                   int32_t Placement)
{
    const int32_t D = Source.empty() ? 0 : static_cast<int32_t>(Source.size()) - 1;
    const int64_t n = static_cast<int64_t>(D) - Amount;
    Result.assign(static_cast<size_t>(D) + 1, 0);
    if (D == 0 || n <= 0)
        return;
    int64_t offset = 0;
    if (Placement == 2)
        offset = Amount;
    else if (Placement == 3)
        offset = RoundHalfEven(Amount / 2.0 + 0.0001);
    else if (Placement != 1)
        return;
    const float ratio = static_cast<float>(D) / static_cast<float>(n);
    int64_t runEnd = 0;
    for (int64_t i = 1; i <= n; ++i) {
        const int64_t end = std::min<int64_t>(RoundHalfEven(static_cast<double>(ratio) * static_cast<double>(i)), D);
        int32_t sum = 0;
        int32_t counted = 0;
        bool full = false;
        for (int64_t j = runEnd + 1; j <= end; ++j) {
            const uint8_t level = Source[static_cast<size_t>(j)];
            if (level >= kNearFull) {
                full = true;
                break;
            }
            if (level > 0) {
                sum += level;
                ++counted;
            }
        }
        runEnd = std::max(runEnd, end);
        int32_t value = sum;
        if (full)
            value = 255;
        else if (counted > 1)
            value = RoundHalfEven(static_cast<double>(sum) / counted);
        const int64_t at = i + offset;
        if (at >= 1 && at <= D)
            Result[static_cast<size_t>(at)] = static_cast<uint8_t>(value);
    }
}

// StepCounter is the compression Amount, and centred placement grows it by 2 so one lamp goes from
// each side. A step of -3 adds a unit every third frame. Once the counter reaches the lamps per
// division it returns to 0, and the full pattern shows again. Each division is compressed into the
// shared compressed_ just before WritePatterns reads it.
void ClipDocument::VerticalFill(int32_t frame)
{
    ClipEditorState& s = State;
    if (s.CopyStep == 0)
        s.CopyStep = 1;
    if (s.CompressMode != 0) {
        const int32_t unit = s.CompressMode == 3 ? 2 : 1;
        // A step of n adds n units a frame; a step of -n one unit every n
        // frames, counted in whole frames.
        if (s.CopyStep >= 1) {
            s.StepCounter += s.CopyStep * unit;
            s.StepRemainder = 0;
        } else {
            s.StepRemainder += 1;
            if (s.StepRemainder >= -static_cast<double>(s.CopyStep)) {
                s.StepCounter += unit;
                s.StepRemainder = 0;
            }
        }
        if (s.LampCount / static_cast<double>(std::max(1, s.DivisionCount)) <= s.StepCounter)
            s.StepCounter = 0;
    }
    for (int p = FirstEditedPlane(); p <= LastEditedPlane(); ++p) {
        const size_t pi = static_cast<size_t>(p);
        WritePatterns(p, frame, [&](int32_t d) -> const std::vector<uint8_t>& {
            const std::vector<uint8_t>& captured = s.Divisions(d).Pattern[pi];
            if (s.CompressMode == 0)
                return captured;
            CompressPattern(compressed_, captured, s.StepCounter, s.CompressMode);
            return compressed_;
        });
    }
}

// Scales the levels already in the frame. With FadeLevels 4 and the counter starting at 0, the
// counter runs 1 to 4 and keeps 3/4, 2/4, 1/4 and then 0 of each frame's own levels. Reaching 4
// resets the counter and returns true, which ends a run. Below 2, the edited planes are cleared.
bool ClipDocument::FadeOut(int32_t frame)
{
    ClipEditorState& s = State;
    const int32_t f = s.FadeLevels;
    if (f > 1)
        s.StepCounter = std::min(s.StepCounter + 1, f);
    const double kept = f < 2 ? 0.0 : static_cast<double>(f - s.StepCounter) / f;
    for (int p = FirstEditedPlane(); p <= LastEditedPlane(); ++p) {
        uint8_t* row = FrameRow(p, frame);
        if (!row)
            continue;
        for (int32_t j = 1; j <= s.LampCount; ++j)
            row[j] = f < 2 ? 0 : static_cast<uint8_t>(RoundHalfEven(kept * row[j]));
    }
    if (s.StepCounter != f)
        return false;
    s.StepCounter = 0;
    return true;
}

// Scrolls to the frame when the window offers a callback for it; otherwise does a plain redraw.
void ClipDocument::ShowStepFrame()
{
    if (Events.ScrollToFrame)
        Events.ScrollToFrame(State.CurrentFrame);
    else
        RedrawGrid();
    Notify(Events.PlaceFrameMarker);
    State.Change = true;
}

// Modes 1 to 4 move, 5 compresses and 6 fades. The current frame and the next one in the fill
// direction must both be in the clip, and one StepUndo covers the whole run. Each pass captures
// the frame just written, so moves build up frame to frame, while mode 5 captures only when its
// counter is back at 0. A run ends at the clip's edge, after a finished fade, or after one frame
// with SingleStep.
void ClipDocument::StepCopy(int32_t Mode)
{
    ClipEditorState& s = State;
    const int32_t dir = s.ReverseFill ? -1 : 1;
    const auto inClip = [&s](int32_t frame) { return frame >= 1 && frame <= s.FrameCount; };
    if (Mode >= 1 && Mode <= 6 && inClip(s.CurrentFrame) && inClip(s.CurrentFrame + dir)) {
        StepUndo();
        for (;;) {
            if (Mode != 5 || s.StepCounter == 0)
                CapturePattern();
            s.CurrentFrame += dir;
            if (!inClip(s.CurrentFrame))
                break;  // one past the clip: later steps wait for another current frame
            SizeNextPatterns();
            bool faded = false;
            if (Mode <= 4)
                MoveDivisions(Mode, s.CurrentFrame);
            else if (Mode == 5)
                VerticalFill(s.CurrentFrame);
            else
                faded = FadeOut(s.CurrentFrame);
            if (faded || s.SingleStep)
                break;
        }
        ShowStepFrame();
    }
    Notify(Events.DivisionLines);
}
