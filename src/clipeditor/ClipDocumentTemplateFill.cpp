// The template fill (the active strip laid into the divisions and moved
// along them frame by frame), the strip built from the fill templates, and
// what the step-fill controls set.
#include <algorithm>
#include <cmath>

#include "clipeditor/ClipDocument.h"
#include "clipeditor/ClipGrid.h"
#include "clipeditor/StepFillRules.h"
#include "clipeditor/TemplateSet.h"
#include "foundation/Numeric.h"

namespace {

// The template phase is read with this added before its whole part is taken.
constexpr double kPhaseSlack = 0.01;

// Plane 1 gives the red byte and plane 2 the green byte. Every other plane number, 3 included,
// gives the blue byte.
uint8_t PlaneByte(const TemplateCell& cell, int plane)
{
    return plane == 1 ? cell.R : plane == 2 ? cell.G : cell.B;
}

// The division's pattern is laid mirrored in this template mode.
bool LaidMirrored(int32_t Mode, int32_t division)
{
    // Divisions count from 1, so divisions 1, 3, ... are odd. Mode 1 mirrors none and mode 2
    // mirrors all. Mode 3 mirrors the even divisions, and mode 4, like any other mode value,
    // mirrors the odd ones.
    const bool odd = division % 2 == 1;
    switch (Mode) {
    case 1:
        return false;
    case 2:
        return true;
    case 3:
        return !odd;
    default:
        return odd;  // 4
    }
}

}  // namespace

void ClipDocument::StepFillDefaults()
{
    ClipEditorState& s = State;
    TemplateSet& t = TemplateState();
    // Bounds 0..0 leave no template, since templates are kept from slot 1 on.
    // BuildActiveTemplate's loop from UBound down to 1 then runs zero times.
    t.TemplateList.ReDim(0, 0);
    t.RepeatCount = 1;
    s.CopyStep = 1;
    s.LoopFill = true;
    s.SingleStep = true;
    s.TemplateFadeIn = true;
    t.TemplateActive = false;
    t.TemplateFill = false;
    s.CopyMode = 2;
    s.FadeLevels = 32;
    s.StepCounter = 0;
    // The controls' own starting values.
    s.ReverseFill = false;
    s.CompressMode = 0;
    s.StepRemainder = 0;
}

void ClipDocument::RunStepCommand(const QString& Key)
{
    // Modes 1..4 fill from the template only while TemplateFill is on. With it off, those modes
    // and any other nonzero mode go to StepCopy, and mode 0 does nothing.
    const int32_t mode = StepFillRules::StepMode(Key);
    if (mode >= 1 && mode <= 4 && TemplateState().TemplateFill)
        StepTemplateFill(mode);
    else if (mode != 0)
        StepCopy(mode);
}

void ClipDocument::ResetAutoTempCurrently()
{
    TemplateSet& t = TemplateState();
    // With fade-in the strip starts wholly outside its division. Otherwise the lead starts at the
    // division's size, so position i shows cell D - i + 1 and a long enough strip already fills
    // the division.
    t.TemplatePhase = State.TemplateFadeIn ? 0.0f : static_cast<float>(DivisionSize());
}

// Each pass lays the edited planes into the current frame, moves one frame, and advances the
// phase. It stops after one frame in single step, when the frame leaves the clip, or with loop on
// once the strip has passed. The undo snapshot is shared by a burst of step commands.
void ClipDocument::StepTemplateFill(int32_t Mode)
{
    ClipEditorState& s = State;
    const auto inClip = [&s](int32_t frame) { return frame >= 1 && frame <= s.FrameCount; };
    if (Mode < 1 || Mode > 4 || !inClip(s.CurrentFrame))
        return;
    StepUndo();
    TemplateSet& t = TemplateState();
    // At phase 0 the lead is 0, so every cell index 1 - i is below 1 and the first frame would be
    // blank. Phase 1 puts cell 1 at position 1.
    if (t.TemplatePhase == 0)
        t.TemplatePhase = 1;
    const int32_t dir = s.ReverseFill ? -1 : 1;
    for (;;) {
        SizeNextPatterns();
        // The check comes after each frame step, so a run without single step ends at the clip's
        // first or last frame, whichever way it goes.
        if (!inClip(s.CurrentFrame))
            break;
        for (int p = FirstEditedPlane(); p <= LastEditedPlane(); ++p) {
            if ((Mode == 3 || Mode == 4) && s.DivisionCount == 1) {
                // Two divisions to close in or spread, even where the
                // division control stops at one (one or two lamps). The
                // rebuild resets the phase, which the run had started.
                s.DivisionCount = 2;
                RebuildDivisions();
                if (t.TemplatePhase == 0)
                    t.TemplatePhase = 1;
                if (Events.DivisionControl)
                    Events.DivisionControl(s.DivisionCount);
            }
            LayTemplate(p, Mode);
        }
        s.CurrentFrame += dir;
        if (s.CopyStep == 0)
            s.CopyStep = 1;
        // With loop on, the run ends once the strip has passed the division.
        const int64_t passed = static_cast<int64_t>(DivisionSize()) + t.ActiveTemplate.CellCount;
        if (s.LoopFill && static_cast<double>(t.TemplatePhase) >= static_cast<double>(passed)) {
            ResetAutoTempCurrently();
            break;
        }
        // A step of 3 moves the strip three cells per frame. A step of -3 adds a third each frame,
        // so the lead gains one cell every third frame. The float sum of three thirds can fall
        // just short of a whole number, which the slack in LayTemplate absorbs.
        const double advance = s.CopyStep > 0 ? s.CopyStep : 1.0 / std::abs(static_cast<double>(s.CopyStep));
        t.TemplatePhase = static_cast<float>(static_cast<double>(t.TemplatePhase) + advance);
        if (s.SingleStep)
            break;
    }
    ShowStepFrame();
}

// Position i of each division gets strip cell lead - i + 1, so the lead cell sits at position 1
// and lower cells lie further in. For example, lead 3 and D = 5 give cells 3, 2, 1, then two
// blanks. In a mirrored division the order is reversed, so cell 3 lands at position 5.
void ClipDocument::LayTemplate(int32_t Plane, int32_t Mode)
{
    ClipEditorState& s = State;
    const TemplateSet& t = TemplateState();
    const DynArray<TemplateCell>& cells = t.ActiveTemplate.Cells;
    const int64_t lastCell = CellsBound(cells);
    const int64_t lead = ClipGrid::Floor(static_cast<double>(t.TemplatePhase) + kPhaseSlack);
    SizeNextPatterns();
    const size_t pi = static_cast<size_t>(Plane);
    for (int32_t d = 1; d <= DivisionsBuilt(); ++d) {
        const int32_t D = std::max(0, s.Divisions(d).Size());
        std::vector<uint8_t>& R = s.NextPatterns(d).Pattern[pi];
        // Slot 0 is unused. Every position the strip does not reach stays 0.
        R.assign(static_cast<size_t>(D) + 1, 0);
        for (int32_t i = 1; i <= D; ++i) {
            const int64_t g = lead - i + 1;
            if (g >= 1 && g <= lastCell && cells.InRange(g))
                R[static_cast<size_t>(i)] = PlaneByte(cells(g), Plane);
        }
        if (LaidMirrored(Mode, d))
            std::reverse(R.begin() + 1, R.end());
    }
    WritePatterns(Plane, s.CurrentFrame,
                  [&](int32_t d) -> const std::vector<uint8_t>& { return s.NextPatterns(d).Pattern[pi]; });
}

void ClipDocument::SetDivisionBar(int32_t value)
{
    ClipEditorState& s = State;
    // The upper limit is held at 1 or more, so the clamp's low end never exceeds its high end even
    // when the rule gives 0 for few lamps.
    s.DivisionCount = std::clamp(value, 1, std::max(1, StepFillRules::DivisionTopLimit(s.LampCount)));
    RebuildDivisions();
}

void ClipDocument::SetCopyStepBar(int32_t value)
{
    State.CopyStep = StepFillRules::CopyStepForBar(value);
}

void ClipDocument::ChooseFadeLevels(const QString& text)
{
    State.FadeLevels = StepFillRules::FadeLevelsFor(text);
}

void ClipDocument::ChooseTemplateFadeIn(int index)
{
    // Any index other than 0 turns fade-in on. The phase reset applies the new starting position
    // at once.
    State.TemplateFadeIn = index != 0;
    ResetAutoTempCurrently();
}

void ClipDocument::AddLoadedTemplate()
{
    const TemplateRecord& loaded = LoadedTemplate();
    TemplateSet& t = TemplateState();
    const int32_t m = CellsBound(loaded.Cells);
    // A template with no name or no cells is ignored, and the list and strip stay as they were.
    if (loaded.Name.isEmpty() || m <= 0)
        return;
    // A list in use with bounds 0..2 gets the new template at slot 3. A list not in use gets it at
    // slot 1 and its bounds become 0..1.
    const int32_t k = t.ListInUse && t.TemplateList.IsDimensioned() ? t.TemplateList.UBound() + 1 : 1;
    t.TemplateList.ReDimPreserve(0, k);
    DynArray<TemplateCell>& cells = t.TemplateList(k).Cells;
    cells.ReDim(0, m);
    for (int32_t i = 1; i <= m; ++i)
        if (loaded.Cells.InRange(i))
            cells(i) = loaded.Cells(i);
    t.TemplateActive = true;
    BuildActiveTemplate();
}

// The repeat count and shrink factor are raised to 1 before use. Templates are taken from the last
// in the list to the first, and the whole run is repeated RepeatCount times. Each template is cut
// into groups of w cells, with a shorter last group, and each group becomes one averaged cell. For
// example, w = 3 and 7 cells give groups 1..3, 4..6 and 7.
void ClipDocument::BuildActiveTemplate()
{
    TemplateSet& t = TemplateState();
    if (t.RepeatCount == 0)
        t.RepeatCount = 1;
    if (t.ShrinkFactor < 1)
        t.ShrinkFactor = 1;
    const int32_t w = t.ShrinkFactor;
    const int32_t last = t.TemplateList.IsDimensioned() ? t.TemplateList.UBound() : 0;
    std::vector<TemplateCell> strip;
    for (int32_t r = 0; r < t.RepeatCount; ++r)
        for (int32_t k = last; k >= 1; --k) {
            const DynArray<TemplateCell>& C = t.TemplateList(k).Cells;
            const int32_t m = CellsBound(C);
            for (int64_t a = 1; a <= m; a += w) {
                const int64_t b = std::min<int64_t>(a + w - 1, m);
                int32_t sum[3] = {0, 0, 0};
                for (int64_t i = a; i <= b; ++i) {
                    const TemplateCell& c = C.InRange(i) ? C(i) : TemplateCell{};
                    sum[0] += c.R;
                    sum[1] += c.G;
                    sum[2] += c.B;
                }
                // b is never below a, so the count is at least 1. A group summing to 10 over 3
                // cells gives 3.33, which rounds to 3.
                const double count = static_cast<double>(b - a + 1);
                TemplateCell mean;
                mean.R = static_cast<uint8_t>(RoundHalfEven(sum[0] / count));
                mean.G = static_cast<uint8_t>(RoundHalfEven(sum[1] / count));
                mean.B = static_cast<uint8_t>(RoundHalfEven(sum[2] / count));
                // Packs the bytes with red lowest, the same layout as ClipGrid::Rgb.
                mean.Color = mean.R + 256 * mean.G + 65536 * mean.B;
                strip.push_back(mean);
            }
        }
    // Cell 1 is the strip's last cell: each frame of a saved block then
    // shows with its lamps in the block's own order.
    const int32_t n = static_cast<int32_t>(strip.size());
    // Slot 0 is unused. With no templates n is 0, leaving an empty strip with CellCount 0.
    t.ActiveTemplate.Cells.ReDim(0, n);
    for (int32_t i = 1; i <= n; ++i)
        t.ActiveTemplate.Cells(i) = strip[static_cast<size_t>(n - i)];
    t.ActiveTemplate.CellCount = n;
    DrawTemplatePic();
}

void ClipDocument::DrawTemplatePic()
{
    TemplateSet& t = TemplateState();
    if (t.RepeatCount == 0)
        t.TemplateActive = false;
    Notify(Events.TemplateStrip);
}
