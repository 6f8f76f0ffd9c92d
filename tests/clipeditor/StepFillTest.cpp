// The step fill: divisions, the six step commands in a table of small clips
// shown as rows of levels, the compression of a division, and the mended
// counting of a negative copy step.
#include "ClipDocFixture.h"

#include <map>
#include <tuple>

#include "clipeditor/ClipGrid.h"
#include "clipeditor/StepFillRules.h"
#include "clipeditor/TemplateSet.h"

namespace {

using Rows = std::vector<std::vector<int>>;

// Each case opens its own clip through Clip, so no state carries over between the cases of one
// test. Divide, Spans, Frames, Row and Packed turn divisions and plane-1 frames into plain vectors
// that can be compared with EXPECT_EQ.
class StepFillTest : public ClipDocTest {
protected:
    // A single-colour clip of `lamps` x `frames`, plane 1 holding the levels
    // given as {lamp, frame, level}, the rest dark.
    void Clip(int lamps, int frames, const std::vector<std::tuple<int, int, int>>& lit)
    {
        // A new project is needed before each clip because several tests call Clip once per loop
        // case on the same fixture.
        FreshProject();
        // The levels are keyed by (lamp, frame), so a pair listed twice keeps the level given
        // last.
        std::map<std::pair<int, int>, int> levels;
        for (const auto& [l, f, v] : lit)
            levels[{l, f}] = v;
        // The generator is asked for every cell, and cells not in `lit` are dark. ASSERT_TRUE
        // inside this void helper returns only from the helper, so a failed open still lets the
        // calling test go on.
        ASSERT_TRUE(OpenClip(0, lamps, frames, [&](int32_t l, int32_t f) {
            const auto it = levels.find({l, f});
            return it == levels.end() ? 0 : it->second;
        }));
    }
    void Divide(int32_t count)
    {
        // The count goes straight into State and RebuildDivisions works from it. Unlike
        // SetDivisionBar, nothing here holds the count to DivisionTopLimit.
        doc.State.DivisionCount = count;
        doc.RebuildDivisions();
    }
    std::vector<std::pair<int32_t, int32_t>> Spans() const
    {
        std::vector<std::pair<int32_t, int32_t>> v;
        // Divisions is read from index 1 up to UBound, and index 0 is skipped.
        for (int32_t d = 1; d <= doc.State.Divisions.UBound(); ++d)
            v.emplace_back(doc.State.Divisions(d).FirstLamp, doc.State.Divisions(d).LastLamp);
        return v;
    }
    // Frames 1..n of plane 1.
    static Rows Frames(int n)
    {
        Rows rows;
        for (int f = 1; f <= n; ++f)
            rows.push_back(Frame(1, f));
        return rows;
    }
    static std::vector<int> Row(int lamps, const std::map<int, int>& lit)
    {
        std::vector<int> row(static_cast<size_t>(lamps), 0);
        // Lamps are numbered from 1, so lamp l goes to index l - 1. A lamp outside 1..lamps would
        // index out of range.
        for (const auto& [l, v] : lit)
            row[static_cast<size_t>(l - 1)] = v;
        return row;
    }
    // A row whose first `count` lamps hold `level`.
    static std::vector<int> Packed(int lamps, int count, int level)
    {
        std::vector<int> row(static_cast<size_t>(lamps), 0);
        // `count` must not exceed `lamps`, or the fill runs past the row.
        std::fill(row.begin(), row.begin() + count, level);
        return row;
    }
};

// The run length is lamps / divisions rounded to the nearest whole number: 10/3 gives 3, 9/4 gives
// 2, 11/4 and 13/5 give 3. The last run is cut at the lamp count, and lamps past the last run
// belong to no division.
TEST_F(StepFillTest, DivisionsCutTheLampsIntoEqualRuns)
{
    struct Case {
        int lamps, divisions;
        std::vector<std::pair<int32_t, int32_t>> spans;
    };
    const Case cases[] = {
        {10, 3, {{1, 3}, {4, 6}, {7, 9}}},  // lamp 10 in none
        {9, 4, {{1, 2}, {3, 4}, {5, 6}, {7, 8}}},
        {11, 4, {{1, 3}, {4, 6}, {7, 9}, {10, 11}}},
        {13, 5, {{1, 3}, {4, 6}, {7, 9}, {10, 12}, {13, 13}}},
    };
    for (const Case& c : cases) {
        Clip(c.lamps, 2, {});
        Divide(c.divisions);
        EXPECT_EQ(Spans(), c.spans) << c.lamps << " lamps in " << c.divisions;
    }
    // These come from the last case, 13 lamps in 5 divisions: the last lamp of every division
    // except the final one, which ends at the clip edge.
    EXPECT_EQ(doc.DivisionLineLamps(), (std::vector<int32_t>{3, 6, 9, 12}));
    // Half of 7 is 3.5, and the limit is 4.
    EXPECT_EQ(StepFillRules::DivisionTopLimit(7), 4);
    EXPECT_EQ(StepFillRules::DivisionTopLimit(40), 20);
    EXPECT_EQ(StepFillRules::DivisionTopLimit(100), 50);
    // The control holds its value to the limit.
    Clip(7, 2, {});
    // With 7 lamps the limit is DivisionTopLimit(7) = 4, so a bar value of 9 is stored as 4.
    doc.SetDivisionBar(9);
    EXPECT_EQ(doc.State.DivisionCount, 4);
}

// Each case opens a clip, divides it, applies its options over the defaults, runs the key
// `commands` times, and then checks the frames from frame 1, the current frame and the Change
// flag.
TEST_F(StepFillTest, StepCommandsWriteTheFramesTheyShould)
{
    struct Case {
        const char* name;
        int lamps, frames, divisions;
        std::vector<std::tuple<int, int, int>> lit;
        // The options run after Divide, so they override whatever opening the clip set.
        std::function<void(ClipEditorState&)> options;
        const char* key;
        int commands;
        Rows rows;  // plane 1 from frame 1
        int32_t currentAfter;
    };
    const auto loopOff = [](ClipEditorState& s) { s.LoopFill = false; };
    const auto run = [](ClipEditorState& s) { s.SingleStep = false; };
    const auto none = [](ClipEditorState&) {};
    // In single-step mode each command writes the frame after the current one and moves the
    // current frame to it. In a run, the command fills frames until the clip ends. Worked example:
    // 12 lamps in 3 divisions gives runs of 4, so in the first case lamp 1 steps through lamps 2,
    // 3 and 4 and wraps back to 1 on the fourth step. Fx with 6 lamps in 2 divisions (4..6) moves
    // lamp 4 back to 6 and lamp 5 back to 4. Lamp 10 lies outside every division, so each frame
    // keeps its own 77. Ss moves division 1 forward and division 2 back, and Kz does the opposite.
    // Blend: frame 2's own {0,250,50,0} against the moved {0,100,100,0} gives the maxima
    // {0,250,100,0}. Mask: 51 * 100 / 255 = 20, and any zero on either side gives zero. Step -3:
    // frame 1 + k keeps 6 - k/3 lamps. Fade: the frame k steps on is scaled by (4 - k)/4, so 200
    // becomes 150, 100 and 50, and lamp 2's own 40 in frame 3 becomes 20.
    const Case cases[] = {
        {"Zx with loop: lamp 1 wraps within its division after four steps", 12, 5, 3, {{1, 1, 255}}, none, "Zx", 4,
         {Row(12, {{1, 255}}), Row(12, {{2, 255}}), Row(12, {{3, 255}}), Row(12, {{4, 255}}), Row(12, {{1, 255}})},
         5},
        {"Zx without loop: the division is dark after four steps", 12, 5, 3, {{1, 1, 255}}, loopOff, "Zx", 4,
         {Row(12, {{1, 255}}), Row(12, {{2, 255}}), Row(12, {{3, 255}}), Row(12, {{4, 255}}), Row(12, {})}, 5},
        {"Fx moves back and wraps", 6, 3, 2, {{4, 1, 9}, {5, 1, 8}}, none, "Fx", 1,
         {Row(6, {{4, 9}, {5, 8}}), Row(6, {{6, 9}, {4, 8}}), Row(6, {})}, 2},
        {"a run leaves lamp 10 of 10 and stops one past the clip", 10, 4, 3,
         {{1, 1, 100}, {10, 1, 200}, {10, 2, 77}, {10, 3, 77}, {10, 4, 77}}, run, "Zx", 1,
         {Row(10, {{1, 100}, {10, 200}}), Row(10, {{2, 100}, {10, 77}}), Row(10, {{3, 100}, {10, 77}}),
          Row(10, {{1, 100}, {10, 77}})},
         5},
        {"Ss: the pair closes in", 8, 2, 2, {{1, 1, 255}, {8, 1, 255}}, none, "Ss", 1,
         {Row(8, {{1, 255}, {8, 255}}), Row(8, {{2, 255}, {7, 255}})}, 2},
        {"Kz: the pair spreads and wraps", 8, 2, 2, {{1, 1, 255}, {8, 1, 255}}, none, "Kz", 1,
         {Row(8, {{1, 255}, {8, 255}}), Row(8, {{4, 255}, {5, 255}})}, 2},
        {"blend keeps the brighter levels", 4, 2, 1, {{1, 1, 100}, {2, 1, 100}, {2, 2, 250}, {3, 2, 50}},
         [](ClipEditorState& s) { s.CopyMode = 1; }, "Zx", 1,
         {Row(4, {{1, 100}, {2, 100}}), Row(4, {{2, 250}, {3, 100}})}, 2},
        {"mask: zeros stay zeros, levels scale", 4, 2, 1, {{1, 1, 51}, {2, 1, 200}, {2, 2, 100}, {4, 2, 90}},
         [](ClipEditorState& s) { s.CopyMode = 3; }, "Zx", 1,
         {Row(4, {{1, 51}, {2, 200}}), Row(4, {{2, 20}})}, 2},
        {"left compression of 8 lamps at 200, then the whole again", 8, 10, 1,
         {{1, 1, 200}, {2, 1, 200}, {3, 1, 200}, {4, 1, 200}, {5, 1, 200}, {6, 1, 200}, {7, 1, 200}, {8, 1, 200}},
         [](ClipEditorState& s) {
             s.SingleStep = false;
             s.CompressMode = 1;
         },
         "Bc", 1,
         {Packed(8, 8, 200), Packed(8, 7, 200), Packed(8, 6, 200), Packed(8, 5, 200), Packed(8, 4, 200),
          Packed(8, 3, 200), Packed(8, 2, 200), Packed(8, 1, 200), Packed(8, 8, 200), Packed(8, 7, 200)},
         11},
        {"a step of -3 shrinks by one every third frame", 6, 8, 1,
         {{1, 1, 90}, {2, 1, 90}, {3, 1, 90}, {4, 1, 90}, {5, 1, 90}, {6, 1, 90}},
         [](ClipEditorState& s) {
             s.SingleStep = false;
             s.CompressMode = 1;
             s.CopyStep = -3;
         },
         "Bc", 1,
         {Packed(6, 6, 90), Packed(6, 6, 90), Packed(6, 6, 90), Packed(6, 5, 90), Packed(6, 5, 90),
          Packed(6, 5, 90), Packed(6, 4, 90), Packed(6, 4, 90)},
         9},
        {"4级淡出 darkens the next four frames and stops", 2, 7, 1,
         {{1, 1, 200}, {1, 2, 200}, {1, 3, 200}, {1, 4, 200}, {1, 5, 200}, {1, 6, 200}, {2, 3, 40}},
         [](ClipEditorState& s) {
             s.SingleStep = false;
             s.FadeLevels = StepFillRules::FadeLevelsFor("4级淡出");
         },
         "CrKh", 1,
         {Row(2, {{1, 200}}), Row(2, {{1, 150}}), Row(2, {{1, 100}, {2, 20}}), Row(2, {{1, 50}}), Row(2, {}),
          Row(2, {{1, 200}}), Row(2, {})},
         5},
        {"淡出(无) clears the next frame only", 2, 3, 1, {{1, 1, 200}, {1, 2, 200}, {1, 3, 200}},
         [](ClipEditorState& s) {
             s.SingleStep = false;
             s.FadeLevels = StepFillRules::FadeLevelsFor("淡出(无)");
         },
         "CrKh", 1, {Row(2, {{1, 200}}), Row(2, {}), Row(2, {{1, 200}})}, 2},
    };
    for (const Case& c : cases) {
        Clip(c.lamps, c.frames, c.lit);
        Divide(c.divisions);
        c.options(doc.State);
        for (int i = 0; i < c.commands; ++i)
            doc.RunStepCommand(c.key);
        // Only as many frames as the case lists are compared.
        EXPECT_EQ(Frames(static_cast<int>(c.rows.size())), c.rows) << c.name;
        EXPECT_EQ(doc.State.CurrentFrame, c.currentAfter) << c.name;
        EXPECT_TRUE(doc.State.Change) << c.name;
    }
}

TEST_F(StepFillTest, TheThreePlanesMoveTogether)
{
    // This clip is opened with 1 rather than 0, and it has three planes. Rgb(1, 2, 3) puts 1, 2
    // and 3 into planes 1, 2 and 3 of lamp 1 in frame 1.
    ASSERT_TRUE(OpenClip(1, 4, 2, [](int32_t l, int32_t f) { return l == 1 && f == 1 ? ClipGrid::Rgb(1, 2, 3) : 0; }));
    doc.RunStepCommand("Zx");
    EXPECT_EQ(Frame(1, 2), (std::vector<int>{0, 1, 0, 0}));
    EXPECT_EQ(Frame(2, 2), (std::vector<int>{0, 2, 0, 0}));
    EXPECT_EQ(Frame(3, 2), (std::vector<int>{0, 3, 0, 0}));
}

// Each of the three commands has no frame to write. Zx starts from the last frame. Bc runs in
// reverse from frame 1. Fx starts one frame past the 3-frame clip. The frames, the current frame,
// Change and undo all stay as they were.
TEST_F(StepFillTest, AStepWithNoTargetFrameDoesNothing)
{
    Clip(3, 3, {{1, 3, 255}, {1, 1, 7}});
    int lines = 0;
    // This counts the DivisionLines events, which still fire once for each of the three commands.
    doc.Events.DivisionLines = [&] { ++lines; };
    doc.State.CurrentFrame = 3;
    doc.RunStepCommand("Zx");
    doc.State.CurrentFrame = 1;
    doc.State.ReverseFill = true;
    doc.RunStepCommand("Bc");
    // A run that ended one past the clip waits for another current frame.
    doc.State.CurrentFrame = 4;
    doc.RunStepCommand("Fx");
    EXPECT_EQ(Frames(3), (Rows{{7, 0, 0}, {0, 0, 0}, {255, 0, 0}}));
    EXPECT_EQ(doc.State.CurrentFrame, 4);
    EXPECT_FALSE(doc.State.Change);
    EXPECT_FALSE(doc.State.UndoAvailable);
    EXPECT_EQ(lines, 3);  // the division lines are shown all the same
}

// The run goes backward from frame 4 in one 3-lamp division. Frame 3 gets lamp 2, frame 2 gets
// lamp 3, and frame 1 gets lamp 1 again after the wrap. It ends with the current frame at 0 and
// one scroll to 0.
TEST_F(StepFillTest, AReverseRunStopsBeforeFrameOne)
{
    std::vector<int32_t> scrolled;
    doc.Events.ScrollToFrame = [&](int32_t f) { scrolled.push_back(f); };
    Clip(3, 4, {{1, 4, 255}});
    doc.State.CurrentFrame = 4;
    doc.State.ReverseFill = true;
    doc.State.SingleStep = false;
    doc.RunStepCommand("Zx");
    EXPECT_EQ(Frames(4), (Rows{{255, 0, 0}, {0, 0, 255}, {0, 255, 0}, {255, 0, 0}}));
    EXPECT_EQ(doc.State.CurrentFrame, 0);
    EXPECT_EQ(scrolled, (std::vector<int32_t>{0}));
}

// Element 0 of each source stays dark, and the division is elements 1 onward. The result vector is
// reused across cases and each expected result has its source's length, so CompressPattern sizes
// the vector itself. Placement 1 packs to the left and 2 to the right. Placement 3 starts after c
// lamps: amount 6 gives c = 3, and amount 5 gives c = 3 as well. Amount 5 keeps every second lamp
// of the ramp: 2, 4, 6, 8, 10.
TEST_F(StepFillTest, CompressPatternShrinksAndPlacesTheRuns)
{
    const std::vector<uint8_t> ramp = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    struct Case {
        const char* name;
        std::vector<uint8_t> source;
        int32_t amount, placement;
        std::vector<uint8_t> result;
    };
    const Case cases[] = {
        {"left, both ties to even", ramp, 6, 1, {0, 2, 4, 7, 10, 0, 0, 0, 0, 0, 0}},
        {"right", ramp, 6, 2, {0, 0, 0, 0, 0, 0, 0, 2, 4, 7, 10}},
        {"centred: c = 3", ramp, 6, 3, {0, 0, 0, 0, 2, 4, 7, 10, 0, 0, 0}},
        {"centred, odd amount rounds c up", ramp, 5, 3, {0, 0, 0, 0, 2, 4, 6, 8, 10, 0, 0}},
        {"dark lamps are not counted; a near-full lamp saturates", {0, 0, 80, 246, 10}, 2, 1, {0, 80, 255, 0, 0}},
        {"no shrink: 246..254 become full", {0, 250, 100, 245}, 0, 1, {0, 255, 100, 245}},
        {"a division no larger than the amount is dark", {0, 9, 9}, 2, 1, {0, 0, 0}},
    };
    std::vector<uint8_t> result;
    for (const Case& c : cases) {
        ClipDocument::CompressPattern(result, c.source, c.amount, c.placement);
        EXPECT_EQ(result, c.result) << c.name;
    }
}

TEST_F(StepFillTest, ANegativeStepAdvancesExactlyEveryNFrames)
{
    for (const int n : {6, 7, 10}) {
        std::vector<std::tuple<int, int, int>> lit;
        for (int l = 1; l <= 30; ++l)
            lit.emplace_back(l, 1, 60);
        // 3n + 1 frames leave room for three shrinks of one lamp each after frame 1.
        Clip(30, 3 * n + 1, lit);
        doc.State.SingleStep = false;
        doc.State.CompressMode = 1;
        // CopyStepForBar maps a bar value b of 0 or less to b - 2, so the bar value 2 - n gives a
        // step of -n. For n = 7, bar -5 gives -7.
        doc.SetCopyStepBar(2 - n);
        ASSERT_EQ(doc.State.CopyStep, -n);
        doc.RunStepCommand("Bc");
        // Frame 1 + k holds 30 - (k \ n) lamps.
        for (int k = 1; k <= 3 * n; ++k)
            EXPECT_EQ(Frame(1, 1 + k), Packed(30, 30 - k / n, 60)) << "step -" << n << ", frame " << 1 + k;
    }
}

TEST_F(StepFillTest, FadeAndCompressionShareTheStepCounter)
{
    // Every lamp of all six frames starts at 200, so the fade and the compression can be read
    // straight off the levels.
    std::vector<std::tuple<int, int, int>> lit;
    for (int f = 1; f <= 6; ++f)
        for (int l = 1; l <= 4; ++l)
            lit.emplace_back(l, f, 200);
    Clip(4, 6, lit);
    doc.State.FadeLevels = 4;
    doc.RunStepCommand("CrKh");  // frame 2 at 3/4, counter 1
    // 200 * 3/4 = 150.
    EXPECT_EQ(Frame(1, 2), (std::vector<int>{150, 150, 150, 150}));
    // Vertical fill with the count carried: no capture, the counter goes on to 2.
    doc.State.CompressMode = 1;
    doc.RunStepCommand("Bc");
    EXPECT_EQ(doc.State.StepCounter, 2);
    // Counter 2 removes two of the 4 lamps, leaving 2 lamps packed at the left.
    EXPECT_EQ(Frame(1, 3), (std::vector<int>{200, 200, 0, 0}));
    // Undo sets the counter back.
    doc.RestoreUndo();
    EXPECT_EQ(doc.State.StepCounter, 0);
}

}  // namespace
