// The stacking effects: totals with their alternative, the piles, the key
// channel, the mask that carries over between channels and the plane cut of
// full-colour groups.
#include "AniGenFixture.h"

#include <map>
#include <random>

#include "animation/AniBandRule.h"
#include "animation/AniStackEffects.h"
#include "foundation/Numeric.h"

namespace {

using Lamps = std::vector<std::string>;

// Stack fills only the band fields and the key. With w = 2, s = 1, n = 3 and start = 0, three
// blocks of two lamps each lead one frame apart. StackCount takes key, and LiteralStack reads it
// as the key channel only in full-colour groups.
AniEditPara Stack(int32_t type, int32_t w, int32_t s, int32_t n, int32_t start, int32_t key = 0)
{
    AniEditPara p;
    p.AniType = type;
    p.LoopWidth = w;
    p.LoopSpacing = s;
    p.LoopCount = n;
    p.LoopStart = start;
    p.StackCount = key;
    return p;
}

// The stacking rule position by position, as the generator is described:
// planes[c] is (lamp 0..L) x (frame 0..T) of 0/255.
using Plane = std::vector<std::vector<int>>;

// Cut resizes every lamp's frame row to frames + 1 entries. Frames past the new end are dropped
// and new frames are dark, so a row of 12 entries cut to 9 keeps indices 0..9.
Plane Cut(const Plane& p, int32_t frames)
{
    Plane out = p;
    for (auto& lamp : out)
        lamp.resize(static_cast<size_t>(frames) + 1, 0);
    return out;
}

// LiteralStack lays each path out as a list of lamps and lights them with the band rule. On the
// key channel it lowers each path's top by LoopWidth whenever a lit cell lands on it. From the
// first landing on, it marks every position above the current top in the mask. At the end,
// full-colour planes are cut to the mask's length, and the mask is written lit into the key
// channel and dark into the other channels of the same type.
void LiteralStack(int32_t type, int32_t lamps, bool rgb, std::map<int, AniEditPara>& blocks, std::map<int, Plane>& planes)
{
    // The added 0.1 makes odd lamp counts round up, where half-even alone would round 2.5 down.
    // Five lamps give 2.6, so half = 3, and six lamps give 3.1, so half = 3.
    const int32_t half = RoundHalfEven(lamps / 2.0 + 0.1);
    std::vector<std::vector<int32_t>> paths;
    // path appends one path in which position p (counted from 1) maps to lamp lampOf(p).
    auto path = [&](int32_t len, auto lampOf) {
        std::vector<int32_t> v;
        for (int32_t p = 1; p <= len; ++p)
            v.push_back(lampOf(p));
        paths.push_back(v);
    };
    // Forward runs lamp 1 to L on a single path.
    if (type == 9)
        path(lamps, [](int32_t p) { return p; });
    // Reverse runs lamp L down to 1.
    if (type == 10)
        path(lamps, [&](int32_t p) { return lamps + 1 - p; });
    // Contracting uses two paths from both ends inwards. With five lamps these are 1,2,3 and
    // 5,4,3, so the middle lamp lies on both.
    if (type == 11) {
        path(half, [](int32_t p) { return p; });
        path(half, [&](int32_t p) { return lamps + 1 - p; });
    }
    // Expanding uses two paths from the middle outwards. Six lamps give 4,5,6 and 3,2,1. Five
    // lamps give 3,4,5 and 3,2,1.
    if (type == 12) {
        path(half, [&](int32_t p) { return lamps / 2 + p; });
        path(half, [&](int32_t p) { return half + 1 - p; });
    }
    // Each path's top starts at its last position, the path length. The tops are shared by all
    // channels of the group.
    std::vector<int64_t> tops;
    for (const auto& p : paths)
        tops.push_back(static_cast<int64_t>(p.size()));
    // started never resets, so once the key channel has piled once, masking continues on every
    // later frame.
    bool started = false;
    Plane mask;
    int32_t key = 0;
    // A single-colour group uses channel 0 alone, and a full-colour group uses channels 1 to 3.
    const int first = rgb ? 1 : 0, last = rgb ? 3 : 0;
    for (int c = first; c <= last; ++c) {
        AniEditPara& b = blocks[c];
        // Channels of another type write no total, draw nothing and leave the mask alone.
        if (b.AniType != type)
            continue;
        // Each matching channel overwrites key, so the value left after the loop is the last
        // matching channel's StackCount. A channel moves tops only when its own StackCount names
        // itself.
        key = c == 0 ? 0 : b.StackCount;
        // The total is stored in ParaZhen because the generator is checked to leave the same value
        // there.
        const int32_t t = AniStackEffects::Total(type, b, lamps);
        b.ParaZhen = t;
        Plane& plane = planes[c];
        // The plane is rebuilt at (lamps + 1) x (t + 1), all dark, so lamp 0 and frame 0 stay
        // dark.
        plane = Plane(static_cast<size_t>(lamps) + 1, std::vector<int>(static_cast<size_t>(t) + 1, 0));
        // The first matching channel gives the mask its size. Each later one cuts it to its own
        // total, so the mask ends at the last matching channel's length.
        mask = mask.empty() ? plane : Cut(mask, t);
        const AniBandRule band(b.LoopStart, b.LoopWidth, b.LoopSpacing, b.LoopCount);
        // Positions run in rising order inside each frame. A top that drops at position p
        // therefore masks the rest of that path in the same frame.
        for (int32_t f = 1; f <= t; ++f)
            for (size_t i = 0; i < paths.size(); ++i)
                for (int32_t p = 1; p <= static_cast<int32_t>(paths[i].size()); ++p) {
                    const int32_t lamp = paths[i][static_cast<size_t>(p) - 1];
                    if (band.IsLit(p, f))
                        plane[lamp][f] = 255;
                    // A lit key cell at the path's top means a block has arrived, and the next
                    // block piles LoopWidth lower. Six lamps with W = 2 move the top from 6 to 4
                    // to 2.
                    if (c == key && plane[lamp][f] == 255 && p == tops[i]) {
                        tops[i] -= b.LoopWidth;
                        started = true;
                    }
                    // The mask is set per frame. Because tops only fall, every later frame marks
                    // at least the positions an earlier frame marked.
                    if (c == key && started && p > tops[i])
                        mask[lamp][f] = 1;
                }
    }
    // Without any matching channel there is nothing to cut or overlay.
    if (mask.empty())
        return;
    // tm is the last frame of the mask, which is the total of the last matching channel.
    const int32_t tm = static_cast<int32_t>(mask[0].size()) - 1;
    // In full colour, all three planes are cut to tm, including planes of other types such as an
    // always-on block. Longer planes lose frames and shorter ones are padded dark.
    if (rgb)
        for (int c = 1; c <= 3; ++c)
            planes[c] = Cut(planes[c], tm);
    // Pile cells become 255 in the key channel and 0 in the other matching channels. A key of 0 in
    // a full-colour group matches no channel and clears nothing, which leaves a plain flow.
    for (int c = first; c <= last; ++c) {
        if (blocks[c].AniType != type)
            continue;
        for (int32_t l = 1; l <= lamps; ++l)
            for (int32_t f = 1; f <= tm; ++f)
                if (mask[l][f] != 0) {
                    if (c == key)
                        planes[c][l][f] = 255;
                    else if (key != 0)
                        planes[c][l][f] = 0;
                }
    }
}

} // namespace

TEST_F(AniGenTest, StackingWorkedExample)
{
    // Six lamps with W = 2, s = 1 and n = 3. Each expected row has exactly total characters.
    struct Case {
        int32_t type;
        int32_t total;
        Lamps rows;
    } cases[] = {
        {9, 9, {".##.##.##", "..##.##.#", "...##.###", "....##.##", ".....####", "......###"}},
        {10, 9, {"......###", ".....####", "....##.##", "...##.###", "..##.##.#", ".##.##.##"}},
        {11, 4, {".##.", "..##", "...#", "...#", "..##", ".##."}},
        {12, 6, {"...###", "..####", ".##.##", ".##.##", "..####", "...###"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.type);
        OpenEditor(0, 6);
        // In a single-colour group the key is channel 0 whatever StackCount says.
        Block(0) = Stack(k.type, 2, 1, 3, 0, 2);
        // GenerateAll is expected to write the total into ParaZhen and draw plane 0.
        AniTypes().GenerateAll();
        EXPECT_EQ(Block(0).ParaZhen, k.total);
        EXPECT_EQ(Rows(0), k.rows);
        EXPECT_TRUE(EdgesDark(0));
    }
}

TEST_F(AniGenTest, StackingTotalsTakeTheAlternativeOnlyBetweenBlocksAndTotal)
{
    // Each name reads n x W < A < T. The total is A only when A lies strictly between the two, and
    // T otherwise.
    struct Case {
        const char* name;
        int32_t type, lamps, w, s, n, start, grType, grLevels;
        int32_t total;
    } cases[] = {
        {"forward: 4 < 22 < 30", 9, 20, 2, 1, 2, 0, 0, 0, 22},
        {"contracting: 4 < 12 < 15", 11, 20, 2, 1, 2, 0, 0, 0, 12},
        {"expanding: 4 < 12 < 16", 12, 20, 2, 1, 2, 0, 0, 0, 12},
        {"reverse adds the levels once to A only", 10, 20, 2, 1, 2, 0, 1, 8, 30},
        {"reverse without a gradient", 10, 20, 2, 1, 2, 0, 0, 8, 22},
        {"forward 11.5 to the even 12", 9, 7, 2, 1, 9, 0, 0, 0, 12},
        {"reverse 10.5 to the even 10", 10, 7, 2, 1, 9, 0, 0, 0, 10},
        {"A not above n x W", 9, 5, 2, 0, 5, 0, 0, 0, 6},
        {"loop start counted in both", 9, 20, 2, 1, 2, 3, 0, 0, 25},
        {"forward ignores the gradient", 9, 20, 2, 1, 2, 0, 1, 8, 22},
        {"A just below T", 9, 20, 2, 1, 9, 0, 0, 0, 29},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Stack leaves the key at 0, and Total is called directly without the editor's planes.
        AniEditPara b = Stack(k.type, k.w, k.s, k.n, k.start);
        b.GradientType = k.grType;
        b.GradientLevels = k.grLevels;
        EXPECT_EQ(AniStackEffects::Total(k.type, b, k.lamps), k.total);
    }
}

TEST_F(AniGenTest, StackingPileReachedOnTheLastFrame)
{
    // Five lamps, W = 2, no spacing, five blocks.
    OpenEditor(0, 5);
    Block(0) = Stack(9, 2, 0, 5, 0);
    AniTypes().GenerateAll();
    EXPECT_EQ(Block(0).ParaZhen, 6);
    // The pile reaches the far lamp only on frame 6, the last one, and the total still includes
    // that frame.
    EXPECT_EQ(LampRow(0, 5), ".....#");
}

// The same blocks in the three channels, the pile in green: the pile cells
// are lit in plane 2 and cleared from planes 1 and 3, also under moving
// blocks.
TEST_F(AniGenTest, StackingPileShowsInTheKeysColour)
{
    OpenEditor(1, 6);
    for (int c = 1; c <= 3; ++c)
        Block(c) = Stack(9, 2, 1, 3, 0, 2);
    AniTypes().GenerateAll();
    const Lamps others{".##.##.##", "..##.##..", "...##.##.", "....##...", ".....##..", "........."};
    EXPECT_EQ(Rows(2), (Lamps{".##.##.##", "..##.##.#", "...##.###", "....##.##", ".....####", "......###"}));
    EXPECT_EQ(Rows(1), others);
    EXPECT_EQ(Rows(3), others);
}

// Block 1 names channel 3 as the key, so its own generation moves no top;
// channel 3 piles, the always-on plane 2 and the longer plane 1 are cut to
// channel 3's total, and the pile is cleared from plane 1.
TEST_F(AniGenTest, StackingKeyOnAnotherChannelCutsEveryPlaneToTheLastTotal)
{
    OpenEditor(1, 5);
    Block(1) = Stack(9, 1, 2, 3, 0, 3);  // T = 15, A = 11 -> 11
    // The always-on block is 12 frames long, longer than channel 3's total, so the cut shortens it
    // to 10.
    Block(2) = {.AniType = 3, .OnPeriod = 12};
    Block(3) = Stack(9, 1, 1, 5, 0, 3);  // T = 10
    AniTypes().GenerateAll();
    EXPECT_EQ(Block(1).ParaZhen, 11);
    EXPECT_EQ(Block(3).ParaZhen, 10);
    // The clip's frame count follows the cut rather than the longest plane.
    EXPECT_EQ(ClipFrameCount(), 10);
    EXPECT_EQ(Rows(3), (Lamps{".#.#.#.#.#", "..#.#.#.##", "...#.#.###", "....#.####", ".....#####"}));
    // Alone, plane 1 would be ".#..#..#...", "..#..#..#..", "...#..#..#.",
    // "....#..#..#", ".....#..#..".
    EXPECT_EQ(Rows(1), (Lamps{".#..#..#..", "..#..#....", "...#..#...", "....#.....", ".........."}));
    EXPECT_EQ(Rows(2), Lamps(5, "##########"));
    EXPECT_TRUE(EdgesDark(1) && EdgesDark(2) && EdgesDark(3));
}

TEST_F(AniGenTest, StackingWithoutAKeyOfItsOwnChannelIsAFlowWithStackingTotals)
{
    OpenEditor(1, 6);
    // Channels 1 and 3 name channel 5, which does not exist, and channel 2 names 0. No channel
    // names itself, so no top moves and no pile appears.
    for (int c = 1; c <= 3; ++c)
        Block(c) = Stack(9, 2, 1, 3, 0, c == 2 ? 0 : 5);
    AniTypes().GenerateAll();
    for (int c = 1; c <= 3; ++c) {
        EXPECT_EQ(Block(c).ParaZhen, 9);
        // All three channels give the same flow, with no pile columns, at the stacking total of 9.
        EXPECT_EQ(Rows(c), (Lamps{".##.##.##", "..##.##.#", "...##.##.", "....##.##", ".....##.#", "......##."}));
    }
}

TEST_F(AniGenTest, StackingBadDataShowsTheWarningOnceAndSkipsTheRest)
{
    struct Case {
        const char* name;
        AniEditPara bad;
        int32_t paraZhen;  // of block 1 after the call
    } cases[] = {
        {"zero width", Stack(9, 0, 1, 3, 0, 1), -1},
        {"zero width, contracting", Stack(11, 0, 0, 0, 0, 1), -1},
        {"negative total", Stack(12, 1, 0, 1, -20, 1), -16},
        {"spacing product overflows", Stack(10, 1, 65536, 65536, 0, 1), -1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        OpenEditor(1, 5);
        for (int c = 1; c <= 3; ++c) {
            // Each plane starts with one lit cell, so any write by a generator would show up in
            // the comparison with before.
            ClipPlanes()(c).Levels.ReDim(0, 5, 0, 2);
            ClipPlanes()(c).Levels(1, 1) = 255;
        }
        const DynArray<ClipPlane> before = ClipPlanes();
        Block(1) = k.bad;
        Block(1).ParaZhen = -1;
        // Block 2 has the same bad type with valid sizes. Its ParaZhen must stay -1, which shows
        // that the remaining work is skipped after the warning.
        Block(2) = Stack(k.bad.AniType, 1, 0, 1, 0, 2);  // never reached
        Block(2).ParaZhen = -1;
        ScriptedPromptsGuard prompts;
        // Each of the four stacking generators runs in turn, yet only one prompt is expected in
        // total.
        AniTypes().GetCl_Cu();
        AniTypes().AniEditTypeZxDuiJi();
        AniTypes().AniEditTypeFxDuiJi();
        AniTypes().AniEditTypeSxDuiJi();
        AniTypes().AniEditTypeKzDuiJi();
        ASSERT_EQ(prompts->calls.size(), 1u);
        EXPECT_EQ(prompts->calls[0].text, QStringLiteral("请检查输入的数据是否有误"));
        // Block 1 keeps -1 in most cases, but the negative-total case does write its total of -16.
        EXPECT_EQ(Block(1).ParaZhen, k.paraZhen);
        EXPECT_EQ(Block(2).ParaZhen, -1);
        EXPECT_TRUE(ClipPlanes() == before);
    }
}

// The generator against the rule applied position by position, over small
// random blocks in single- and full-colour groups.
TEST_F(AniGenTest, StackingMatchesThePositionByPositionRule)
{
    // A fixed seed keeps the 600 trials the same on every run.
    std::mt19937 rng(23);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    for (int trial = 0; trial < 600; ++trial) {
        const bool rgb = trial % 2 == 1;
        const int32_t type = pick(9, 12);
        // A group of 0 lamps is included, which gives empty paths.
        const int32_t lamps = pick(0, 11);
        OpenEditor(rgb ? 1 : 0, lamps);
        std::map<int, AniEditPara> blocks;
        std::map<int, Plane> planes;
        for (int c = 0; c <= 3; ++c) {
            AniEditPara b;
            // About one channel in five becomes an always-on block with a random length, so the
            // plane cut is tested on planes of another type.
            if (pick(0, 4) == 0) {
                b = {.AniType = 3, .OnPeriod = pick(0, 30)};
            } else {
                // Width starts at 1, and spacing may be -1 while count may be 0. These inputs must
                // not warn, as the assertion on the prompts shows.
                b = Stack(type, pick(1, 4), pick(-1, 3), pick(0, 6), pick(0, 3), pick(0, 3));
                b.GradientType = pick(0, 1);
                b.GradientLevels = pick(0, 3);
            }
            Block(c) = b;
            blocks[c] = b;
            // An always-on plane is lit for OnPeriod frames. A stacking plane starts as a single
            // dark frame until LiteralStack rebuilds it.
            if (b.AniType == 3)
                planes[c] = Plane(static_cast<size_t>(lamps) + 1, std::vector<int>(static_cast<size_t>(b.OnPeriod) + 1, 255));
            else
                planes[c] = Plane(static_cast<size_t>(lamps) + 1, std::vector<int>(1, 0));
            // Frame 0 of every lamp and the whole of lamp 0 are darkened to match the generator's
            // dark edges.
            for (auto& lamp : planes[c])
                lamp[0] = 0;
            std::fill(planes[c][0].begin(), planes[c][0].end(), 0);
        }
        if (!rgb)
            planes.erase(1), planes.erase(2), planes.erase(3);
        // The generator starts from these planes, because planes of other types are cut rather
        // than rebuilt.
        ClipPlanes().ReDim(0, rgb ? 3 : 0);
        for (const auto& [c, p] : planes) {
            DynArray<uint8_t>& l = ClipPlanes()(c).Levels;
            l.ReDim(0, lamps, 0, static_cast<int32_t>(p[0].size()) - 1);
            for (int32_t lamp = 0; lamp <= lamps; ++lamp)
                for (size_t f = 0; f < p[0].size(); ++f)
                    l(lamp, static_cast<int32_t>(f)) = static_cast<uint8_t>(p[static_cast<size_t>(lamp)][f]);
        }
        // LiteralStack turns blocks and planes into the expected result, writing the totals and
        // cutting the planes.
        LiteralStack(type, lamps, rgb, blocks, planes);
        ScriptedPromptsGuard prompts;
        AniTypes().GetCl_Cu();
        // Only the generator for the chosen type runs, as it would for that effect alone.
        switch (type) {
        case 9: AniTypes().AniEditTypeZxDuiJi(); break;
        case 10: AniTypes().AniEditTypeFxDuiJi(); break;
        case 11: AniTypes().AniEditTypeSxDuiJi(); break;
        default: AniTypes().AniEditTypeKzDuiJi(); break;
        }
        ASSERT_TRUE(prompts->calls.empty());
        for (const auto& [c, p] : planes) {
            const DynArray<uint8_t>& l = ClipPlanes()(c).Levels;
            // The frame count is compared first, so the cell loop never reads past a shorter
            // plane.
            ASSERT_EQ(l.UBound(2) + 1, static_cast<int32_t>(p[0].size())) << trial << " plane " << c;
            for (int32_t lamp = 0; lamp <= lamps; ++lamp)
                for (size_t f = 0; f < p[0].size(); ++f)
                    ASSERT_EQ(l(lamp, static_cast<int32_t>(f)), p[static_cast<size_t>(lamp)][f])
                        << "trial " << trial << " type " << type << " plane " << c << " lamp " << lamp << " frame " << f;
            ASSERT_EQ(Block(c).ParaZhen, blocks[c].ParaZhen) << trial;
        }
    }
}
