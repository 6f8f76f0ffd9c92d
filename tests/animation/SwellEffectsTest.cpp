// Swell, shrink and breathe: totals, the middle lamps of the sections, the
// bands and their clipping at the group's ends.
#include "AniGenFixture.h"

#include <random>

#include "SectionRules.h"

namespace {

using Frames = std::vector<std::string>;
using section_rules::FrameRows;

// Swell puts the section count in LoopCount, the repetitions in LoopWidth and the start frame in
// LoopStart.
AniEditPara Swell(int32_t type, int32_t sections, int32_t times, int32_t start, int32_t grType = 0,
                  int32_t grLevels = 0)
{
    AniEditPara p;
    p.AniType = type;
    p.LoopCount = sections;
    p.LoopWidth = times;
    p.LoopStart = start;
    p.GradientType = grType;
    p.GradientLevels = grLevels;
    return p;
}

using section_rules::kAll;
using section_rules::kNone;
// Ten lamps in two sections have their middle lamps at 3 and 8.
const std::string kMiddles = "..#....#..";
// Band 1 lights the middle lamp and one lamp on each side.
const std::string kBand1 = ".###..###.";

} // namespace

// L = 10 in two sections: the middle lamps 3 and 8, h = 3.
TEST_F(AniGenTest, SwellShrinkBreatheWorkedExample)
{
    // With start 3 the first lit frame is frame 3. Breathe runs the swell and then the shrink,
    // which gives 13 frames instead of 8.
    struct Case {
        int32_t type;
        int32_t total;
        Frames frames;
    } cases[] = {
        {13, 8, {kNone, kNone, kMiddles, kBand1, kAll, kAll, kNone, kNone}},
        {14, 8, {kNone, kNone, kAll, kAll, kBand1, kMiddles, kNone, kNone}},
        {15, 13, {kNone, kNone, kMiddles, kBand1, kAll, kAll, kAll, kAll, kBand1, kMiddles, kNone, kNone, kNone}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.type);
        OpenEditor(0, 10);
        Block(0) = Swell(k.type, 2, 1, 3);
        AniTypes().GenerateAll();
        EXPECT_EQ(Block(0).ParaZhen, k.total);
        // FrameRows gives one string per frame with one character per lamp, as the expected values
        // are laid out.
        EXPECT_EQ(FrameRows(0), k.frames);
        EXPECT_TRUE(EdgesDark(0));
    }
}

TEST_F(AniGenTest, SwellEdgeCases)
{
    struct Case {
        const char* name;
        int32_t lamps;
        AniEditPara block;
        int32_t total;
        // Every frame after these must be dark, which the loop below checks.
        Frames first;  // the first frames of the plane
    } cases[] = {
        {"no repetitions", 10, Swell(14, 2, 0, 4), 4, {kNone, kNone, kNone, kNone}},
        {"swell from frame 0 loses its first step", 10, Swell(13, 2, 2, 0), 10,
         {kBand1, kAll, kAll, kNone, kMiddles, kBand1, kAll, kAll, kNone, kNone}},
        {"breathe from frame 0", 10, Swell(15, 2, 1, 0), 10, {kBand1, kAll, kAll, kAll, kAll, kBand1, kMiddles, kNone}},
        // S = round(2.5) = 2 but h = round(round(2.501) / 2 + 0.001) = 2.
        {"section length halves to even", 10, Swell(13, 4, 1, 1), 5, {"#.#.#.#...", "########..", "#########."}},
        {"two middle lamps per section", 12, Swell(13, 3, 1, 1), 5, {".##..##..##.", std::string(12, '#'), std::string(12, '#'), std::string(12, '.')}},
        {"a middle lamp past the end counts as lamp L", 6, Swell(13, 4, 1, 1), 4, {"#.#.##", "######", "......"}},
        // g = 1, G = 8: P = 3 + 2 + 16; the swell reaches h + 1, the shrink
        // still starts from h.
        {"swell with a gradient", 10, Swell(13, 2, 1, 1, 1, 8), 22,
         {kMiddles, kBand1, kAll, kAll, kAll, kNone}},
        {"shrink with a gradient", 10, Swell(14, 2, 1, 1, 1, 8), 22, {kAll, kAll, kBand1, kMiddles, kNone}},
        // E = round(1 x 3 / 2) = 2: P = 7 per phase.
        {"breathe with half the gradient", 10, Swell(15, 2, 1, 1, 2, 3), 15,
         {kMiddles, kBand1, kAll, kAll, kAll, kAll, kAll, kAll, kBand1, kMiddles, kNone}},
        // Two middle lamps shrink from K - 3: only band 0 is left.
        {"breathe with two middle lamps", 12, Swell(15, 3, 1, 1), 9,
         {".##..##..##.", std::string(12, '#'), std::string(12, '#'), std::string(12, '#'), ".##..##..##.",
          std::string(12, '.')}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        OpenEditor(0, k.lamps);
        Block(0) = k.block;
        AniTypes().GenerateAll();
        EXPECT_EQ(Block(0).ParaZhen, k.total);
        const Frames frames = FrameRows(0);
        ASSERT_GE(frames.size(), k.first.size());
        EXPECT_EQ(Frames(frames.begin(), frames.begin() + static_cast<ptrdiff_t>(k.first.size())), k.first);
        // Frames past the listed ones must hold no lit lamp.
        for (size_t f = k.first.size(); f < frames.size(); ++f)
            EXPECT_EQ(frames[f].find('#'), std::string::npos) << "frame " << f + 1;
    }
}

// The generators against the definition written out lamp by lamp, over
// small random blocks.
TEST_F(AniGenTest, SwellFamilyMatchesTheLampByLampRule)
{
    // A fixed seed keeps the 3000 trials the same on every run.
    std::mt19937 rng(31);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    for (int trial = 0; trial < 3000; ++trial) {
        const int32_t type = pick(13, 15);
        const int32_t lamps = pick(0, 25);
        // Up to 30 sections against up to 25 lamps, so sections can be shorter than one lamp.
        AniEditPara b = Swell(type, pick(1, 30), pick(0, 3), pick(0, 4), pick(0, 3), pick(0, 5));
        OpenEditor(0, lamps);
        Block(0) = b;
        // The expected plane comes from the section rules before generation, so it cannot depend
        // on the generator's state.
        const section_rules::Plane expected = section_rules::Swell(type, b, lamps);
        ScriptedPromptsGuard prompts;
        AniTypes().GenerateAll();
        ASSERT_TRUE(prompts->calls.empty());
        ASSERT_EQ(Block(0).ParaZhen, expected.frames) << trial;
        // The whole plane is compared, dark edges included, and the block's values are printed on
        // failure.
        ASSERT_TRUE(expected == ClipPlanes()(0).Levels)
            << "trial " << trial << " type " << type << " L " << lamps << " N " << b.LoopCount << " W "
            << b.LoopWidth << " s " << b.LoopStart << " g " << b.GradientType << " G " << b.GradientLevels;
    }
}
