// Push, retreat, push-pull and step: totals, the bars of each phase, the
// frame on which the pull begins, and the indices outside 1..L that each
// type skips or takes as the end lamp.
#include "AniGenFixture.h"

#include <random>

#include "SectionRules.h"

namespace {

using Frames = std::vector<std::string>;
using section_rules::FrameRows;

AniEditPara Push(int32_t type, int32_t sections, int32_t times, int32_t start, int32_t grType = 0,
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

} // namespace

// L = 10 in two sections of 5: q = 5.
TEST_F(AniGenTest, PushFamilyWorkedExample)
{
    const Frames forward{"#....#....", "##...##...", "###..###..", "####.####.", kAll};
    const Frames reverse{"....#....#", "...##...##", "..###..###", ".####.####", kAll};
    auto frames = [](std::initializer_list<Frames> parts) {
        Frames all;
        for (const Frames& p : parts)
            all.insert(all.end(), p.begin(), p.end());
        return all;
    };
    auto back = [](const Frames& f) { return Frames(f.rbegin(), f.rend()); };
    auto shorter = [](Frames f) {
        f.pop_back();
        return f;
    };
    struct Case {
        int32_t type;
        int32_t total;
        Frames frames;
    } cases[] = {
        {16, 9, frames({{kNone, kNone}, forward, {kNone, kNone}})},
        {17, 9, frames({{kNone, kNone}, reverse, {kNone, kNone}})},
        // Lengths 6 down to 2; 6 spills into the next section and is cut at
        // lamp 10.
        {18, 9, frames({{kNone, kNone, kAll}, shorter(back(forward)), {kNone, kNone}})},
        {19, 9, frames({{kNone, kNone, kAll}, shorter(back(reverse)), {kNone, kNone}})},
        // The forward pull begins on the push phase's dark last frame (8);
        // the reverse pull leaves it dark.
        {20, 15, frames({{kNone, kNone}, forward, back(forward), {kNone, kNone, kNone}})},
        {21, 15, frames({{kNone, kNone}, reverse, {kNone}, back(reverse), {kNone, kNone}})},
        // The bar grows from one end and leaves at the other.
        {22, 13, frames({{kNone, kNone}, forward, back(reverse), {kNone}})},
        {23, 13, frames({{kNone, kNone}, reverse, back(forward), {kNone}})},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.type);
        OpenEditor(0, 10);
        Block(0) = Push(k.type, 2, 1, 3);
        AniTypes().GenerateAll();
        EXPECT_EQ(Block(0).ParaZhen, k.total);
        EXPECT_EQ(FrameRows(0), k.frames);
        EXPECT_TRUE(EdgesDark(0));
    }
}

// The first and last lit frames of a period where bars leave 1..L.
TEST_F(AniGenTest, PushFamilySkipsOrClampsIndicesOutsideTheGroup)
{
    struct Case {
        const char* name;
        int32_t type, lamps;
        AniEditPara block;
        int32_t total;
        int32_t frame;
        std::string lamps_lit;
    } cases[] = {
        // L = 6, N = 4: S = 2, so section 4 lies after lamp 6.
        {"push forward takes lamp 7 as 6", 16, 6, Push(16, 4, 1, 1), 4, 1, "#.#.##"},
        {"push forward, last step", 16, 6, Push(16, 4, 1, 1), 4, 2, "######"},
        {"push-pull forward skips lamp 7", 20, 6, Push(20, 4, 1, 1), 7, 1, "#.#.#."},
        {"push-pull forward pull, last step", 20, 6, Push(20, 4, 1, 1), 7, 4, "#.#.#."},
        {"step reverse's forward bar takes lamp 7 as 6", 23, 6, Push(23, 4, 1, 1), 5, 4, "#.#.##"},
        {"step forward's reverse bar skips nothing", 22, 6, Push(22, 4, 1, 1), 5, 4, ".#.#.#"},
        // L = 7, N = 2: S = 4, so section 2 reaches lamp 8.
        {"push reverse skips lamp 8", 17, 7, Push(17, 2, 1, 1), 6, 1, "...#..."},
        {"retreat reverse takes lamp 8 as 7", 19, 7, Push(19, 2, 1, 1), 6, 4, "..##..#"},
        {"push-pull reverse takes lamp 8 as 7", 21, 7, Push(21, 2, 1, 1), 11, 1, "...#..#"},
        {"push-pull reverse pull, last step", 21, 7, Push(21, 2, 1, 1), 11, 9, "...#..#"},
        {"step forward's reverse bar takes lamp 8 as 7", 22, 7, Push(22, 2, 1, 1), 9, 8, "...#..#"},
        // L = 2, N = 5: S = 0 and q = 0, a gradient gives one step: the
        // reverse bar's index 0 is skipped or taken as lamp 1.
        {"push reverse skips index 0", 17, 2, Push(17, 5, 1, 1, 1, 1), 4, 1, ".."},
        {"retreat reverse takes index 0 as 1", 19, 2, Push(19, 5, 1, 1, 1, 1), 4, 1, "#."},
        {"push-pull reverse takes index 0 as 1", 21, 2, Push(21, 5, 1, 1, 1, 1), 5, 1, "#."},
        // L = 10, N = 4: q = 3 but S = 2, bars spill into the next section.
        {"push forward spills", 16, 10, Push(16, 4, 1, 1), 5, 3, "#########."},
        {"retreat forward's first step", 18, 10, Push(18, 4, 1, 1), 5, 1, kAll},
        {"retreat reverse's first step", 19, 10, Push(19, 4, 1, 1), 5, 1, "########.."},
        {"retreat reverse's last step", 19, 10, Push(19, 4, 1, 1), 5, 3, "########.."},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        OpenEditor(0, k.lamps);
        Block(0) = k.block;
        AniTypes().GenerateAll();
        EXPECT_EQ(Block(0).ParaZhen, k.total);
        ASSERT_LE(k.frame, static_cast<int32_t>(FrameRows(0).size()));
        EXPECT_EQ(FrameRows(0)[static_cast<size_t>(k.frame) - 1], k.lamps_lit);
    }
}

TEST_F(AniGenTest, PushFamilyPeriods)
{
    struct Case {
        const char* name;
        AniEditPara block;
        int32_t total;
        Frames first;
    } cases[] = {
        {"no repetitions", Push(21, 2, 0, 4), 4, {kNone, kNone, kNone, kNone}},
        {"push from frame 0 loses its first step", Push(16, 2, 2, 0), 12,
         {"##...##...", "###..###..", "####.####.", kAll, kNone, "#....#...."}},
        // The pull still begins on the push phase's last frame.
        {"push-pull forward from frame 0", Push(20, 2, 1, 0), 12,
         {"##...##...", "###..###..", "####.####.", kAll, kAll, "####.####."}},
        // g = 1, G = 8: P = q + 1 + 16 with all q + 1 steps drawn.
        {"push with a gradient", Push(16, 2, 1, 0, 1, 8), 22,
         {"##...##...", "###..###..", "####.####.", kAll, kAll, kNone}},
        {"retreat with a gradient", Push(18, 2, 1, 0, 1, 8), 22,
         {kAll, "####.####.", "###..###..", "##...##...", "#....#....", kNone}},
        // P = q + 1 + 8 per phase.
        {"push-pull with a gradient", Push(21, 2, 1, 0, 1, 8), 28, {}},
        // P = q + 4: the bar grows to q + 4 and spills.
        {"step with a gradient", Push(22, 2, 1, 0, 1, 8), 18,
         {"##...##...", "###..###..", "####.####.", kAll, kAll, kAll, kAll, kAll, kAll, ".####.####"}},
        // E = round(1 x 2 / 4) = 0 (half to even): P = q.
        {"step with a gradient of half a frame", Push(23, 2, 1, 0, 2, 2), 10, {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        OpenEditor(0, 10);
        Block(0) = k.block;
        AniTypes().GenerateAll();
        EXPECT_EQ(Block(0).ParaZhen, k.total);
        const Frames frames = FrameRows(0);
        ASSERT_GE(frames.size(), k.first.size());
        EXPECT_EQ(Frames(frames.begin(), frames.begin() + static_cast<ptrdiff_t>(k.first.size())), k.first);
    }
}

// A section or band count of 0 divides by zero before ParaZhen is written;
// a negative loop start puts a step on a negative frame after the plane was
// made. Either shows the warning once and the generator's later channels
// are not made.
TEST_F(AniGenTest, SectionEffectsBadDataShowTheWarningOnce)
{
    for (int32_t type = 13; type <= 23; ++type) {
        for (const bool zeroSections : {true, false}) {
            SCOPED_TRACE(testing::Message() << "type " << type << (zeroSections ? " N = 0" : " s < 0"));
            OpenEditor(1, 10);
            for (int c = 1; c <= 3; ++c) {
                ClipPlanes()(c).Levels.ReDim(0, 10, 0, 2);
                ClipPlanes()(c).Levels(3, 2) = 255;
            }
            Block(1) = zeroSections ? Push(type, 0, 1, 0) : Push(type, 2, 2, -3);
            Block(2) = Push(type, 2, 1, 0);
            Block(1).ParaZhen = Block(2).ParaZhen = -1;
            Block(3) = {.AniType = 3, .OnPeriod = 2};
            ScriptedPromptsGuard prompts;
            AniTypes().GenerateAll();
            ASSERT_EQ(prompts->calls.size(), 1u);
            EXPECT_EQ(prompts->calls[0].text, QStringLiteral("请检查输入的数据是否有误"));
            EXPECT_EQ(prompts->calls[0].icon, Prompts::Icon::Warning);
            EXPECT_EQ(Block(2).ParaZhen, -1);
            EXPECT_EQ(ClipPlanes()(2).Levels(3, 2), 255);
            if (zeroSections) {
                EXPECT_EQ(Block(1).ParaZhen, -1);
                EXPECT_EQ(ClipPlanes()(1).Levels.UBound(2), 2);
                EXPECT_EQ(ClipPlanes()(1).Levels(3, 2), 255);
            } else {
                EXPECT_GT(Block(1).ParaZhen, 0);
            }
        }
    }
}

TEST_F(AniGenTest, PushFamilyMatchesTheLampByLampRule)
{
    std::mt19937 rng(47);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    for (int trial = 0; trial < 4000; ++trial) {
        const int32_t type = pick(16, 23);
        const int32_t lamps = pick(0, 25);
        AniEditPara b = Push(type, pick(1, 30), pick(0, 3), pick(0, 4), pick(0, 3), pick(0, 5));
        OpenEditor(0, lamps);
        Block(0) = b;
        const section_rules::Plane expected = section_rules::Push(type, b, lamps);
        ScriptedPromptsGuard prompts;
        AniTypes().GenerateAll();
        ASSERT_TRUE(prompts->calls.empty());
        ASSERT_EQ(Block(0).ParaZhen, expected.frames) << trial;
        ASSERT_TRUE(expected == ClipPlanes()(0).Levels)
            << "trial " << trial << " type " << type << " L " << lamps << " N " << b.LoopCount << " W "
            << b.LoopWidth << " s " << b.LoopStart << " g " << b.GradientType << " G " << b.GradientLevels;
    }
}
