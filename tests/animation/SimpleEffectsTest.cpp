// The generation frame with the effects none, always dark, always on, flash
// and custom: totals, lit cells, the channel range and the fixed order.
#include "AniGenFixture.h"

namespace {

// row is the pattern every lamp should show, one character per frame from frame 1.
struct SimpleCase {
    const char* name;
    int32_t type, loopStart, loopWidth, onPeriod, offPeriod;
    int32_t total;
    const char* row;  // every lamp
};

AniEditPara MakeBlock(const SimpleCase& k)
{
    AniEditPara p;
    p.AniType = k.type;
    p.LoopStart = k.loopStart;
    p.LoopWidth = k.loopWidth;
    p.OnPeriod = k.onPeriod;
    p.OffPeriod = k.offPeriod;
    return p;
}

// Flash totals are LoopStart + LoopWidth x (OnPeriod + OffPeriod): 1 + 2 x (2 + 3) = 11, with
// frame 1 dark, then two lit and three dark, twice. Always dark and always on last OffPeriod and
// OnPeriod frames, and none makes no frames.
const SimpleCase kSimpleCases[] = {
    {"none", 1, 3, 3, 5, 5, 0, ""},
    {"always dark", 2, 3, 3, 5, 4, 4, "...."},
    {"always on", 3, 3, 3, 5, 4, 5, "#####"},
    {"flash", 4, 1, 2, 2, 3, 11, ".##...##..."},
    {"flash without dark frames", 4, 2, 3, 2, 0, 8, "..######"},
    {"flash without flashes", 4, 4, 0, 2, 3, 4, "...."},
    {"flash without lit frames", 4, 1, 2, 0, 2, 5, "....."},
};

} // namespace

TEST_F(AniGenTest, SimpleEffectsInASingleColourGroup)
{
    for (const SimpleCase& k : kSimpleCases) {
        SCOPED_TRACE(k.name);
        OpenEditor(0, 5);
        Block(0) = MakeBlock(k);
        AniTypes().GenerateAll();
        EXPECT_EQ(Block(0).ParaZhen, k.total);
        // The whole clip takes the block's total, and the plane spans lamps 0..5 by frames 0..T.
        EXPECT_EQ(ClipFrameCount(), k.total);
        ASSERT_EQ(ClipPlanes()(0).Levels.UBound(1), 5);
        ASSERT_EQ(ClipPlanes()(0).Levels.UBound(2), k.total);
        EXPECT_EQ(Rows(0), std::vector<std::string>(5, k.row));
        EXPECT_TRUE(EdgesDark(0));
    }
}

TEST_F(AniGenTest, SimpleEffectsInAFullColourGroupUseBlocksOneToThree)
{
    for (const SimpleCase& k : kSimpleCases) {
        SCOPED_TRACE(k.name);
        OpenEditor(1, 4);
        for (int c = 1; c <= 3; ++c)
            Block(c) = MakeBlock(k);
        Block(0).AniType = 3;  // never generated in a full-colour group
        Block(0).OnPeriod = 9;
        AniTypes().GenerateAll();
        // Block 0 keeps ParaZhen 0 although its type and period would give 9 frames.
        EXPECT_EQ(Block(0).ParaZhen, 0);
        for (int c = 1; c <= 3; ++c) {
            EXPECT_EQ(Block(c).ParaZhen, k.total);
            EXPECT_EQ(Rows(c), std::vector<std::string>(4, k.row));
            EXPECT_TRUE(EdgesDark(c));
        }
        // Plane 0 is only brought to the common length.
        EXPECT_EQ(Rows(0), std::vector<std::string>(4, std::string(k.total, '.')));
    }
}

TEST_F(AniGenTest, EachChannelIsMadeByTheGeneratorOfItsOwnBlock)
{
    OpenEditor(1, 3);
    // Always on for 2 frames, always dark for 3, and a flash with start 0 and two flashes of one
    // lit and one dark frame: 0 + 2 x 2 = 4.
    Block(1) = {.AniType = 3, .OnPeriod = 2};
    Block(2) = {.AniType = 2, .OffPeriod = 3};
    Block(3) = {.AniType = 4, .LoopStart = 0, .LoopWidth = 2, .OnPeriod = 1, .OffPeriod = 1};
    AniTypes().GenerateAll();
    EXPECT_EQ(Block(1).ParaZhen, 2);
    EXPECT_EQ(Block(2).ParaZhen, 3);
    EXPECT_EQ(Block(3).ParaZhen, 4);
    // The equaliser gives every plane the longest length.
    EXPECT_EQ(ClipFrameCount(), 4);
    // Plane 1 keeps its two lit frames and gains two dark ones.
    EXPECT_EQ(Rows(1), std::vector<std::string>(3, "##.."));
    EXPECT_EQ(Rows(2), std::vector<std::string>(3, "...."));
    EXPECT_EQ(Rows(3), std::vector<std::string>(3, "#.#."));
}

TEST_F(AniGenTest, ChannelRangeFollowsTheCurrentGroupsType)
{
    struct Case {
        int32_t zu, zuType;
        bool rgb;
    } cases[] = {
        {kZu, 0, false}, {kZu, 1, true}, {kZu, 2, true}, {kZu, 3, false}, {kZu, 8, false},
        {kZu, 9, false}, {0, 1, false},  {121, 1, false}, {-3, 1, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "group " << k.zu << " type " << k.zuType);
        // Only the group chosen by CurrentZu decides. Types 1 and 2 give channels 1..3 and other
        // types give channel 0. With the current group moved to 0, 121 or -3, the full-colour type
        // set on kZu no longer applies.
        MainData().Groups(kZu).ZuType = k.zuType;
        CurrentZu() = k.zu;
        zlAniTypeClass& types = AniTypes();
        EXPECT_EQ(types.GetZuTypeIsRGB(), k.rgb);
        types.GetCl_Cu();
        EXPECT_EQ(types.Channels().First, k.rgb ? 1 : 0);
        EXPECT_EQ(types.Channels().Last, k.rgb ? 3 : 0);
    }
}

TEST_F(AniGenTest, WithoutLampsOnlyFrameIndicesExist)
{
    // With no lamps the plane has only lamp index 0, yet the always-on block still counts its 4
    // frames.
    OpenEditor(0, 0);
    Block(0) = {.AniType = 3, .OnPeriod = 4};
    AniTypes().GenerateAll();
    EXPECT_EQ(Block(0).ParaZhen, 4);
    EXPECT_EQ(ClipPlanes()(0).Levels.UBound(1), 0);
    EXPECT_TRUE(EdgesDark(0));
}

TEST_F(AniGenTest, CustomChannelsReloadTheBlocksOncePerChannelBeforeTheLaterGenerators)
{
    OpenEditor(1, 4);
    // Two custom channels should trigger exactly two reloads. Block 3 starts as type 1 so the hook
    // can swap it for a flow before the flow generator runs.
    Block(1).AniType = 99;
    Block(2).AniType = 99;
    Block(3).AniType = 1;
    ClipPlanes()(1).Levels.ReDim(0, 4, 0, 2);
    ClipPlanes()(1).Levels(2, 1) = 77;  // a painted plane stays as it is
    int reloads = 0;
    AniLoadEditParaFromMainDataHook.Set([&] {
        ++reloads;
        // The segment's blocks: 1 and 2 custom, 3 a forward flow.
        EditParaTable()[3] = {.AniType = 5, .LoopStart = 0, .LoopWidth = 1, .LoopCount = 1, .LoopSpacing = 0};
    });
    AniTypes().GenerateAll();
    EXPECT_EQ(reloads, 2);
    EXPECT_EQ(ClipPlanes()(1).Levels(2, 1), 77);
    // A custom channel writes no total.
    EXPECT_EQ(Block(1).ParaZhen, 0);
    // Type 1 ran before the reload (plane 3 had type 1 then); the flow ran
    // after it on the reloaded block: T = 1 + 4.
    EXPECT_EQ(Block(3).ParaZhen, 5);
    EXPECT_EQ(Rows(3), (std::vector<std::string>{".#...", "..#..", "...#.", "....#"}));
}

// Bad parameters: the generator shows the data warning once and returns, the
// stored segment and the other channels stay as they were.
TEST_F(AniGenTest, BadParametersShowTheWarningOnceAndChangeNothingStored)
{
    // paraZhenAfter records the total some generators write before giving up: always dark writes
    // its -4 period, and a flow writes start + w + L (or L halved), so -20 + 2 + round(2.5) = -16
    // and 2000000 + 2 + 250 = 2000252. The overflow cases exceed 32 bits: 70000 x 40000 and 65536
    // x 65536.
    struct Case {
        const char* name;
        AniEditPara block;
        int32_t lamps;
        int32_t paraZhenAfter;  // -1: unchanged
    } cases[] = {
        {"always on, negative period", {.AniType = 3, .OnPeriod = -1}, 5, -1},
        {"always dark, negative period", {.AniType = 2, .OffPeriod = -4}, 5, -4},
        {"flash, negative dark period", {.AniType = 4, .LoopWidth = 2, .OnPeriod = 3, .OffPeriod = -1}, 5, -1},
        {"flash, negative loop start", {.AniType = 4, .LoopStart = -1, .LoopWidth = 1, .OnPeriod = 3}, 5, -1},
        {"flash, total overflows", {.AniType = 4, .LoopWidth = 70000, .OnPeriod = 40000}, 5, -1},
        {"flow, product overflows", {.AniType = 5, .LoopWidth = 65536, .LoopCount = 65536}, 5, -1},
        {"flow, sum overflows", {.AniType = 6, .LoopStart = 2147483647, .LoopWidth = 1, .LoopCount = 1}, 5, -1},
        {"flow, negative total", {.AniType = 7, .LoopStart = -20, .LoopWidth = 2, .LoopCount = 1}, 5, -16},
        {"flow, huge plane", {.AniType = 8, .LoopStart = 2000000, .LoopWidth = 2, .LoopCount = 1}, 500, 2000252},
        {"negative lamp count", {.AniType = 3, .OnPeriod = 3}, -2, -1},
        {"zero-width flow is fine", {.AniType = 5, .LoopWidth = 0, .LoopCount = 3, .LoopSpacing = 2}, 5, 11},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // OpenEditor gets at least 0 lamps; the raw count, -2 in one case, is written into
        // ClipLampCount afterwards.
        OpenEditor(0, std::max(0, k.lamps));
        ClipLampCount() = k.lamps;
        // The segment and a 2 x 3 plane with one lit cell are given recognisable values, so any
        // write to them shows in the comparisons below.
        Segment().Name = "kept";
        Segment().ZhenCount = 9;
        Segment().Para[0] = {.AniType = 3, .OnPeriod = 9};
        const AniRecord before = Segment();
        ClipPlanes()(0).Levels.ReDim(0, 2, 0, 3);
        ClipPlanes()(0).Levels(1, 1) = 255;
        const DynArray<uint8_t> planeBefore = ClipPlanes()(0).Levels;
        Block(0) = k.block;
        Block(0).ParaZhen = -1;
        ScriptedPromptsGuard prompts;
        AniTypes().GenerateAll();
        EXPECT_TRUE(Segment() == before);
        EXPECT_EQ(Block(0).ParaZhen, k.paraZhenAfter);
        // Only the zero-width flow is valid: 0 + 3 x (0 + 2) + 5 = 11. It shows no prompt and
        // rebuilds the plane as 5 lamps of 11 dark frames.
        if (k.paraZhenAfter == 11) {
            EXPECT_TRUE(prompts->calls.empty());
            EXPECT_EQ(Rows(0), std::vector<std::string>(5, std::string(11, '.')));
            continue;
        }
        ASSERT_EQ(prompts->calls.size(), 1u);
        EXPECT_EQ(prompts->calls[0].text, QStringLiteral("请检查输入的数据是否有误"));
        EXPECT_EQ(prompts->calls[0].title, QStringLiteral("LumiquadCAD 2004"));
        EXPECT_EQ(prompts->calls[0].icon, Prompts::Icon::Warning);
        EXPECT_EQ(prompts->calls[0].buttons, Prompts::Ok);
        EXPECT_TRUE(ClipPlanes()(0).Levels == planeBefore);
    }
}

TEST_F(AniGenTest, AFailingChannelStopsItsGeneratorButNotTheNextOne)
{
    OpenEditor(1, 4);
    // Start -50 gives the flow total -50 + 1 + 4 = -45, written before the warning.
    const AniEditPara bad{.AniType = 5, .LoopStart = -50, .LoopWidth = 1, .LoopCount = 1};
    Block(1) = bad;
    Block(2) = bad;  // not reached: the flow generator returned at channel 1
    // A type 6 flow belongs to another generator, so it still runs: 0 + 1 + 4 = 5.
    Block(3) = {.AniType = 6, .LoopWidth = 1, .LoopCount = 1};
    Block(2).ParaZhen = 123;
    ScriptedPromptsGuard prompts;
    AniTypes().GenerateAll();
    EXPECT_EQ(prompts->Messages().size(), 1);
    EXPECT_EQ(Block(1).ParaZhen, -45);
    EXPECT_EQ(Block(2).ParaZhen, 123);
    EXPECT_EQ(Block(3).ParaZhen, 5);
}

TEST_F(AniGenTest, AChannelWithoutAPlaneIsBadData)
{
    OpenEditor(0, 4);
    MainData().Groups(kZu).ZuType = 1;  // became full colour; the editor holds plane 0 only
    Block(1) = {.AniType = 3, .OnPeriod = 2};
    ScriptedPromptsGuard prompts;
    AniTypes().GenerateAll();
    EXPECT_EQ(prompts->Messages().size(), 1);
    // No plane is added for channel 1, so the plane array still ends at 0.
    EXPECT_EQ(ClipPlanes().UBound(), 0);
}
