// The template fill: the active strip laid into the divisions frame by
// frame, where a run stops, the strip built from the fill templates, the
// step-fill controls and the template state at each opening.
#include "ClipDocFixture.h"

#include "clipeditor/StepFillRules.h"
#include "clipeditor/TemplateSet.h"

namespace {

using Rows = std::vector<std::vector<int>>;

// Clip fills every cell with a nonzero level (9 by default), so cells the fill leaves alone can be
// told apart from cells it writes dark. It also switches template fill on. Strip, Cell, Cells and
// SetCells build and read template cell arrays, which are used from index 1.
class TemplateFillTest : public ClipDocTest {
protected:
    // A single-colour clip whose every cell holds `level`, template fill on.
    void Clip(int lamps, int frames, int level = 9)
    {
        FreshProject();
        ASSERT_TRUE(OpenClip(0, lamps, frames, [level](int32_t, int32_t) { return level; }));
        TemplateState().TemplateFill = true;
    }
    // The active strip: cell i + 1 gets red reds[i].
    static void Strip(const std::vector<int>& reds)
    {
        TemplateRecord& a = TemplateState().ActiveTemplate;
        // ReDim(0, n) gives indices 0..n, and only 1..n are filled. Only R is set, and the plane-1
        // rows below show those reds.
        a.Cells.ReDim(0, static_cast<int32_t>(reds.size()));
        for (size_t i = 0; i < reds.size(); ++i)
            a.Cells(static_cast<int64_t>(i) + 1).R = static_cast<uint8_t>(reds[i]);
        a.CellCount = static_cast<int32_t>(reds.size());
    }
    // The fourth field packs the colour as r + 256*g + 65536*b.
    static TemplateCell Cell(int r, int g, int b) { return {uint8_t(r), uint8_t(g), uint8_t(b), r + 256 * g + 65536 * b}; }
    static std::vector<TemplateCell> Cells(const DynArray<TemplateCell>& a)
    {
        std::vector<TemplateCell> v;
        for (int32_t i = 1; i <= a.UBound(); ++i)
            v.push_back(a(i));
        return v;
    }
    static void SetCells(DynArray<TemplateCell>& a, const std::vector<TemplateCell>& cells)
    {
        a.ReDim(0, static_cast<int32_t>(cells.size()));
        for (size_t i = 0; i < cells.size(); ++i)
            a(static_cast<int64_t>(i) + 1) = cells[i];
    }
};

// One division of 10 lamps. The strip enters at lamp 1 with cell 1 leading and moves forward one
// lamp per frame. It takes 10 + 3 = 13 frames to pass the division, so frames 1..13 are written,
// frame 14 keeps its 9s, and the current frame stops at 14.
TEST_F(TemplateFillTest, AFadingInStripPassesTheDivisionAndTheRunStops)
{
    Clip(10, 20);
    Strip({10, 20, 30});
    doc.State.SingleStep = false;
    doc.RunStepCommand("Zx");
    EXPECT_EQ(Frame(1, 1), (std::vector<int>{10, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Frame(1, 2), (std::vector<int>{20, 10, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Frame(1, 4), (std::vector<int>{0, 30, 20, 10, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Frame(1, 12), (std::vector<int>{0, 0, 0, 0, 0, 0, 0, 0, 0, 30}));
    EXPECT_EQ(Frame(1, 13), std::vector<int>(10, 0));  // the 13th frame, dark
    EXPECT_EQ(Frame(1, 14), std::vector<int>(10, 9));
    EXPECT_EQ(doc.State.CurrentFrame, 14);
    EXPECT_EQ(TemplateState().TemplatePhase, 0.0f);
}

// Each case sets the division bar, the strip and the options, resets the template state, and then
// runs the key. `shown` records DivisionControl events, and the only event expected is a 2 when
// the run changed the division count.
TEST_F(TemplateFillTest, TemplateRunsLayTheStripAsTheirModeSays)
{
    struct Case {
        const char* name;
        int lamps, frames, divisions;
        std::vector<int> strip;
        std::function<void(ClipEditorState&)> options;
        const char* key;
        Rows rows;
        int32_t currentAfter;
        int32_t divisionsAfter;
    };
    const auto run = [](ClipEditorState& s) { s.SingleStep = false; };
    const Case cases[] = {
        // Two divisions even where the division control stops at one, and
        // the run's first frame lit although the rebuild reset the phase.
        {"Ss on two lamps", 2, 3, 1, {200}, run, "Ss", {{200, 200}, {0, 0}, {9, 9}}, 3, 2},
        {"Kz on one lamp", 1, 3, 1, {200}, run, "Kz", {{200}, {0}, {9}}, 3, 2},
        // With loop on the strip has passed a 4-lamp division after 4 + 3 frames.
        {"three divisions stop at the division size", 12, 9, 3, {10, 20, 30}, run, "Zx",
         {{10, 0, 0, 0, 10, 0, 0, 0, 10, 0, 0, 0},
          {20, 10, 0, 0, 20, 10, 0, 0, 20, 10, 0, 0},
          {30, 20, 10, 0, 30, 20, 10, 0, 30, 20, 10, 0},
          {0, 30, 20, 10, 0, 30, 20, 10, 0, 30, 20, 10},
          {0, 0, 30, 20, 0, 0, 30, 20, 0, 0, 30, 20},
          {0, 0, 0, 30, 0, 0, 0, 30, 0, 0, 0, 30},
          std::vector<int>(12, 0),
          std::vector<int>(12, 9),
          std::vector<int>(12, 9)},
         8, 3},
        {"direct entry fills the division; Kz mirrors odd divisions", 8, 2, 2, {10, 20},
         [](ClipEditorState& s) {
             s.TemplateFadeIn = false;
             s.CopyMode = 1;
         },
         "Kz", {{10, 20, 9, 9, 9, 9, 20, 10}, {9, 9, 9, 9, 9, 9, 9, 9}}, 2, 2},
        {"a step of -2 moves one lamp every second frame", 4, 6, 1, {10},
         [](ClipEditorState& s) {
             s.SingleStep = false;
             s.LoopFill = false;
             s.CopyStep = -2;
         },
         "Fx",
         {{0, 0, 0, 10}, {0, 0, 0, 10}, {0, 0, 10, 0}, {0, 0, 10, 0}, {0, 10, 0, 0}, {0, 10, 0, 0}}, 7, 1},
    };
    for (const Case& c : cases) {
        Clip(c.lamps, c.frames);
        std::vector<int32_t> shown;
        doc.Events.DivisionControl = [&](int32_t n) { shown.push_back(n); };
        doc.SetDivisionBar(c.divisions);
        Strip(c.strip);
        c.options(doc.State);
        doc.ResetAutoTempCurrently();
        doc.RunStepCommand(c.key);
        Rows rows;
        for (int f = 1; f <= c.frames; ++f)
            rows.push_back(Frame(1, f));
        EXPECT_EQ(rows, c.rows) << c.name;
        EXPECT_EQ(doc.State.CurrentFrame, c.currentAfter) << c.name;
        EXPECT_EQ(doc.State.DivisionCount, c.divisionsAfter) << c.name;
        EXPECT_EQ(shown, c.divisionsAfter != c.divisions ? std::vector<int32_t>{2} : std::vector<int32_t>{}) << c.name;
    }
}

// The second template's pair averages to (2, 3, 4.5) and then (2, 3, 4). The first template's 10
// and 20 give 15, and 31 stands alone. RepeatCount 2 writes the reversed strip twice, six cells in
// all, and the strip is drawn once.
TEST_F(TemplateFillTest, TheStripAveragesShrinkGroupsRepeatsAndReverses)
{
    Clip(4, 2);
    TemplateSet& t = TemplateState();
    t.TemplateList.ReDim(0, 2);
    SetCells(t.TemplateList(1).Cells, {Cell(10, 0, 0), Cell(20, 0, 0), Cell(31, 0, 0)});
    SetCells(t.TemplateList(2).Cells, {Cell(1, 2, 3), Cell(3, 4, 6)});
    t.ShrinkFactor = 2;
    t.RepeatCount = 2;
    int drawn = 0;
    doc.Events.TemplateStrip = [&] { ++drawn; };
    doc.BuildActiveTemplate();
    // The last entry first, groups of two averaged halves to even (4.5 -> 4,
    // 15 exact), then the whole reversed.
    const TemplateCell a = Cell(2, 3, 4), b = Cell(15, 0, 0), c = Cell(31, 0, 0);
    EXPECT_EQ(Cells(t.ActiveTemplate.Cells), (std::vector<TemplateCell>{c, b, a, c, b, a}));
    EXPECT_EQ(t.ActiveTemplate.CellCount, 6);
    EXPECT_EQ(drawn, 1);
}

TEST_F(TemplateFillTest, ALoadedTemplateReplacesOrJoinsTheList)
{
    Clip(4, 2);
    TemplateSet& t = TemplateState();
    t.TemplateList.ReDim(0, 3);
    for (int k = 1; k <= 3; ++k)
        SetCells(t.TemplateList(k).Cells, {Cell(k, k, k)});
    TemplateRecord& loaded = LoadedTemplate();
    loaded.Name = "ab";
    SetCells(loaded.Cells, {Cell(1, 0, 0), Cell(2, 0, 0)});
    t.ListInUse = false;
    // With ListInUse off, the loaded template replaces the list, becomes active, and its two cells
    // appear reversed in the strip.
    doc.AddLoadedTemplate();
    EXPECT_EQ(t.TemplateList.UBound(), 1);
    EXPECT_TRUE(t.TemplateActive);
    EXPECT_EQ(Cells(t.ActiveTemplate.Cells), (std::vector<TemplateCell>{Cell(2, 0, 0), Cell(1, 0, 0)}));

    t.ListInUse = true;
    // With ListInUse on, the template is appended. The strip is then built from both two-cell
    // entries, four cells in all.
    doc.AddLoadedTemplate();
    EXPECT_EQ(t.TemplateList.UBound(), 2);
    EXPECT_EQ(t.ActiveTemplate.CellCount, 4);

    // A template without a name or cells is not taken.
    loaded.Name.clear();
    doc.AddLoadedTemplate();
    EXPECT_EQ(t.TemplateList.UBound(), 2);
}

TEST_F(TemplateFillTest, TheControlsSetTheEngine)
{
    // Bar 1 is step 1, and bar values of 0 or less subtract 2, so no bar value gives a step of 0
    // or -1.
    EXPECT_EQ(StepFillRules::CopyStepForBar(1), 1);
    EXPECT_EQ(StepFillRules::CopyStepForBar(0), -2);
    EXPECT_EQ(StepFillRules::CopyStepForBar(-10), -12);
    EXPECT_EQ(StepFillRules::CopyStepText(-2), QStringLiteral("-2 倍步进"));
    EXPECT_EQ(StepFillRules::DivisionText(3), QStringLiteral("3 分割"));
    EXPECT_EQ(StepFillRules::FadeLevelsFor(QStringLiteral("32极淡出")), 32);
    EXPECT_EQ(StepFillRules::FadeLevelsFor(StepFillRules::FadeStartText()), 32);
    EXPECT_EQ(StepFillRules::FadeLevelsFor(StepFillRules::FadeItems().first()), 0);
    // Each step key has its own mode from 1 to 6, and a key not in the list gives 0.
    for (const auto& [key, mode] : std::vector<std::pair<QString, int>>{
             {"Zx", 1}, {"Fx", 2}, {"Ss", 3}, {"Kz", 4}, {"Bc", 5}, {"CrKh", 6}, {"NxZx", 0}})
        EXPECT_EQ(StepFillRules::StepMode(key), mode) << key.toStdString();

    // "直入渐出" starts a run with the strip filling its division.
    Clip(10, 3);
    // Choice 0 sets the phase to 5, the lamp count of each of the two 5-lamp divisions, so the
    // strip starts out filling its division. Choice 1 sets it back to 0.
    doc.SetDivisionBar(2);
    doc.ChooseTemplateFadeIn(0);
    EXPECT_EQ(TemplateState().TemplatePhase, 5.0f);
    doc.ChooseTemplateFadeIn(1);
    EXPECT_EQ(TemplateState().TemplatePhase, 0.0f);

    // "Zx" moves the frame's pattern unless template fill is on.
    Strip({50});
    // One cell of frame 1 is made dark, so the plain move can be seen as the dark lamp shifting
    // from 6 to 7 in frame 2.
    Set(1, 6, 1, 0);
    TemplateState().TemplateFill = false;
    doc.RunStepCommand("Zx");
    EXPECT_EQ(Frame(1, 2), (std::vector<int>{9, 9, 9, 9, 9, 9, 0, 9, 9, 9}));
    TemplateState().TemplateFill = true;
    doc.RunStepCommand("Zx");
    // With template fill on, frame 2 instead takes the strip's 50 at the first lamp of each
    // division and is dark elsewhere.
    EXPECT_EQ(Frame(1, 2), (std::vector<int>{50, 0, 0, 0, 0, 50, 0, 0, 0, 0}));
}

TEST_F(TemplateFillTest, UndoResetsTheStepCounterAndThePhase)
{
    Clip(10, 4);
    doc.SetDivisionBar(2);
    Strip({50});
    doc.ChooseTemplateFadeIn(0);
    doc.RunStepCommand("Zx");
    // The counter is set by hand to check that undo clears it. The phase has moved from 5 to 6
    // after one step.
    doc.State.StepCounter = 3;
    EXPECT_EQ(TemplateState().TemplatePhase, 6.0f);
    doc.RestoreUndo();
    EXPECT_EQ(doc.State.StepCounter, 0);
    EXPECT_EQ(TemplateState().TemplatePhase, 5.0f);
    EXPECT_EQ(Frame(1, 1), std::vector<int>(10, 9));
    // stepResets is kept by the fixture, and it counts one reset from the single undo.
    EXPECT_EQ(stepResets, 1);
}

TEST_F(TemplateFillTest, EachOpeningResetsTheListButKeepsTheStrip)
{
    Clip(6, 3);
    Strip({7, 8});
    TemplateSet& t = TemplateState();
    t.TemplateList.ReDim(0, 2);
    t.RepeatCount = 3;
    t.TemplateActive = true;
    ClipEditorState& s = doc.State;
    s.CopyStep = 4;
    s.LoopFill = s.SingleStep = s.TemplateFadeIn = false;
    s.ReverseFill = true;
    s.CopyMode = 3;
    s.FadeLevels = 8;
    s.StepCounter = 2;
    s.DivisionCount = 3;
    // Open resets the template list, repeat count, active flag, template fill and every step
    // control to its default. The defaults are a single division over all 6 lamps, but the active
    // strip keeps its two cells.
    ASSERT_TRUE(doc.Open());
    EXPECT_EQ(t.TemplateList.UBound(), 0);
    EXPECT_EQ(t.RepeatCount, 1);
    EXPECT_FALSE(t.TemplateActive);
    EXPECT_FALSE(t.TemplateFill);
    EXPECT_EQ(t.ActiveTemplate.CellCount, 2);
    EXPECT_EQ(std::make_tuple(s.CopyStep, s.LoopFill, s.SingleStep, s.TemplateFadeIn, s.ReverseFill, s.CopyMode,
                              s.FadeLevels, s.StepCounter, s.DivisionCount),
              std::make_tuple(1, true, true, true, false, 2, 32, 0, 1));
    EXPECT_EQ(s.Divisions.UBound(), 1);
    EXPECT_EQ(s.Divisions(1).LastLamp, 6);
}

}  // namespace
