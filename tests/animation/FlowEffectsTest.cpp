// The flow effects and the band rule they share with the stacking effects.
#include "AniGenFixture.h"

#include <random>

#include "animation/AniBandRule.h"

namespace {

// Sets only the loop and gradient fields; the gradient defaults to type 0, which adds no frames
// whatever the levels.
AniEditPara Flow(int32_t type, int32_t w, int32_t s, int32_t n, int32_t start, int32_t grType = 0,
                 int32_t grLevels = 0)
{
    AniEditPara p;
    p.AniType = type;
    p.LoopWidth = w;
    p.LoopSpacing = s;
    p.LoopCount = n;
    p.LoopStart = start;
    p.GradientType = grType;
    p.GradientLevels = grLevels;
    return p;
}

using Rows5 = std::vector<std::string>;

} // namespace

// Totals follow LoopStart + LoopCount x (LoopWidth + LoopSpacing) + L for types 5 and 6, with L
// halved and rounded half to even for types 7 and 8: for L = 5 that gives 0 + 2 x 3 + 5 = 11 and
// round(6 + 2.5) = 8.
TEST_F(AniGenTest, FlowsWorkedExample)
{
    struct Case {
        int32_t type;
        int32_t total;
        Rows5 rows;
    } cases[] = {
        {5, 11, {".##.##.....", "..##.##....", "...##.##...", "....##.##..", ".....##.##."}},
        {6, 11, {".....##.##.", "....##.##..", "...##.##...", "..##.##....", ".##.##....."}},
        {7, 8, {".##.##..", "..##.##.", "...##.##", "..##.##.", ".##.##.."}},
        {8, 8, {"...##.##", "..##.##.", ".##.##..", "..##.##.", "...##.##"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.type);
        OpenEditor(0, 5);
        // Each row is one lamp, one character per frame from 1: in type 5, lamp 1 is lit on frames
        // 2-3 and 5-6, and each next lamp one frame later.
        Block(0) = Flow(k.type, 2, 1, 2, 0);
        AniTypes().GenerateAll();
        EXPECT_EQ(Block(0).ParaZhen, k.total);
        EXPECT_EQ(Rows(0), k.rows);
        EXPECT_TRUE(EdgesDark(0));
    }
}

// Totals use the worked example's formula: moving backwards gives 2 + 2 x (1 - 3) + 6 = 4,
// overlapping gives 3 x (3 - 2) + 3 = 6, and a nonzero gradient type adds twice GradientLevels, 3
// + 16 = 19.
TEST_F(AniGenTest, FlowEdgeCases)
{
    struct Case {
        const char* name;
        int32_t lamps;
        AniEditPara block;
        int32_t total;
        Rows5 rows;
    } cases[] = {
        {"gradient reserves twice its levels", 2, Flow(5, 1, 0, 1, 0, 1, 8), 19,
         {".#" + std::string(17, '.'), "..#" + std::string(16, '.')}},
        {"no gradient reserves nothing", 2, Flow(5, 1, 0, 1, 0, 0, 8), 3, {".#.", "..#"}},
        {"no blocks", 3, Flow(6, 2, 1, 0, 4), 7, {".......", ".......", "......."}},
        {"no width", 2, Flow(5, 0, 3, 2, 0), 8, {"........", "........"}},
        {"loop start delays", 2, Flow(5, 1, 0, 1, 2), 5, {"...#.", "....#"}},
        {"contracting middle lamp cut at the end", 5, Flow(7, 2, 0, 2, 0), 6,
         {".####.", "..####", "...###", "..####", ".####."}},
        {"expanding with an even count", 6, Flow(8, 1, 0, 1, 0), 4,
         {"...#", "..#.", ".#..", ".#..", "..#.", "...#"}},
        {"overlapping blocks", 3, Flow(5, 3, -2, 3, 0), 6, {".#####", "..####", "...###"}},
        {"blocks moving backwards", 6, Flow(5, 1, -3, 2, 2), 4, {".#.#", "..#.", "...#", "....", "....", "...."}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        OpenEditor(0, k.lamps);
        Block(0) = k.block;
        AniTypes().GenerateAll();
        EXPECT_EQ(Block(0).ParaZhen, k.total);
        EXPECT_EQ(Rows(0), k.rows);
    }
}

TEST_F(AniGenTest, OneLampFlowsTheSameWayInEveryDirection)
{
    for (int32_t type = 5; type <= 8; ++type) {
        SCOPED_TRACE(type);
        OpenEditor(0, 1);
        Block(0) = Flow(type, 2, 1, 2, 0);
        AniTypes().GenerateAll();
        // Types 7 and 8 count half a lamp: round(6 + 0.5) = 6.
        EXPECT_EQ(Rows(0), Rows5{type <= 6 ? ".##.##." : ".##.##"});
    }
}

// Blocks 1 and 3 total 1 + 4 = 5 and 1 + 2 + 4 = 7, and plane 2, which no generator makes, is
// still padded with dark frames to 7.
TEST_F(AniGenTest, FullColourFlowsEachWithTheirOwnParameters)
{
    OpenEditor(1, 4);
    Block(1) = Flow(5, 1, 0, 1, 0);
    Block(2) = Flow(0, 1, 0, 1, 0);  // a type no generator makes: left alone
    Block(3) = Flow(6, 2, 0, 1, 1);
    AniTypes().GenerateAll();
    EXPECT_EQ(Block(1).ParaZhen, 5);
    EXPECT_EQ(Block(3).ParaZhen, 7);
    EXPECT_EQ(Rows(1), (Rows5{".#.....", "..#....", "...#...", "....#.."}));
    EXPECT_EQ(Rows(3), (Rows5{".....##", "....##.", "...##..", "..##..."}));
    EXPECT_EQ(Rows(2), Rows5(4, "......."));
}

// The band rule against its definition, one block at a time.
TEST(AniBandRule, MatchesTheBlockDefinition)
{
    // A fixed seed repeats the same parameter sets on each run. The range includes negative
    // starts, widths and spacings, and n can be 0 or below, where nothing is lit.
    std::mt19937 rng(11);
    std::uniform_int_distribution<int> small(-6, 9);
    for (int trial = 0; trial < 3000; ++trial) {
        const int s = small(rng), w = small(rng), sp = small(rng), n = small(rng) + 2;
        const AniBandRule band(s, w, sp, n);
        const int len = 12;
        for (int f = -3; f <= 40; ++f) {
            std::string expected(len + 1, '.'), runs(len + 1, '.');
            for (int p = 1; p <= len; ++p) {
                bool lit = false;
                for (int v = 1; v <= n; ++v) {
                    // Block v of lamp p starts on frame p + s + (v - 1)(w + sp) + 1 and lasts w
                    // frames, so w <= 0 lights nothing.
                    const int first = p + s + (v - 1) * (w + sp) + 1;
                    lit = lit || (f >= first && f <= first + w - 1);
                }
                expected[p] = lit ? '#' : '.';
                ASSERT_EQ(band.IsLit(p, f), lit) << s << ' ' << w << ' ' << sp << ' ' << n << ' ' << p << ' ' << f;
            }
            // Starting from 0 makes the first run begin on lamp 1 or later, and each later run
            // begin after the previous one ended.
            int64_t last = 0;
            band.ForEachLitRun(f, len, [&](int64_t from, int64_t to) {
                ASSERT_GT(from, last);  // ascending, not overlapping
                ASSERT_LE(from, to);
                for (int64_t p = from; p <= to; ++p)
                    runs[p] = '#';
                last = to;
            });
            ASSERT_EQ(runs, expected) << s << ' ' << w << ' ' << sp << ' ' << n << ' ' << f;
        }
    }
}

TEST(AniBandRule, ManyBlocksAndFarFramesNeedNoLoopOverBlocks)
{
    // Period 5 with two billion blocks puts lamp 1's last block on frames up to 5 x 1999999999 +
    // 4, beyond the 32-bit range; one period after that block's start, nothing is lit.
    const AniBandRule band(0, 3, 2, 2000000000);
    EXPECT_TRUE(band.IsLit(1, 2));
    EXPECT_TRUE(band.IsLit(1, 5 * 1999999999LL + 4));
    EXPECT_FALSE(band.IsLit(1, 5 * 2000000000LL + 2));
    int runs = 0;
    // At frame 5 x 10^9, lamp p is lit when (-p - 1) mod 5 is 0, 1 or 2, which gives lamps 2-4 and
    // 7-9: two runs.
    band.ForEachLitRun(5LL * 1000000000, 10, [&](int64_t, int64_t) { ++runs; });
    EXPECT_EQ(runs, 2);
}
