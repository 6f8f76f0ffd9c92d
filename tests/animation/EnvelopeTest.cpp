// The gradient envelope: the rise and fall of each gradient type, alone and
// on a generated segment.
#include "AniGenFixture.h"

#include "animation/AniGradientEnvelope.h"

namespace {

// One lamp (lamp 1 of a 1-lamp plane) with the given cells in frames 1..n,
// shaped over all its frames.
std::vector<int> Shape(const std::vector<int>& cells, int32_t grType, int32_t grLevels)
{
    // Shape builds a plane of lamps 0..1 and frames 0..n, so lamp 0 and frame 0 are edge cells
    // that start at 0 and are checked again after Apply.
    DynArray<uint8_t> levels;
    levels.ReDim(0, 1, 0, static_cast<int32_t>(cells.size()));
    for (size_t f = 0; f < cells.size(); ++f)
        levels(1, static_cast<int64_t>(f) + 1) = static_cast<uint8_t>(cells[f]);
    // Apply takes the plane, gradient type, step count, frame count and lamp count; here the frame
    // count is the number of cells and only lamp 1 is shaped.
    AniGradientEnvelope::Apply(levels, grType, grLevels, static_cast<int32_t>(cells.size()), 1);
    std::vector<int> out;
    for (size_t f = 0; f < cells.size(); ++f)
        out.push_back(levels(1, static_cast<int64_t>(f) + 1));
    // The cells are unsigned bytes, so a zero sum means each of the three edge cells is still 0.
    EXPECT_EQ(levels(0, 0) + levels(1, 0) + levels(0, 1), 0);
    return out;
}

constexpr int X = 255;

} // namespace

TEST(AniGradientEnvelope, WorkedExampleWithFourSteps)
{
    // byType is indexed by gradient type, 0 through 3, each the expected output for the same input
    // cells.
    struct Case {
        std::vector<int> cells;
        std::vector<int> byType[4];
    } cases[] = {
        {{X, X, X, 0, 0, 0, 0, 0, 0, 0},
         {{X, X, X, 0, 0, 0, 0, 0, 0, 0},
          {64, 128, 191, 255, 255, 255, 191, 128, 64, 0},
          {255, 255, 255, 191, 128, 64, 0, 0, 0, 0},
          {64, 128, 191, 255, 255, 255, 0, 0, 0, 0}}},
        {{0, X, 0, 0, 0, 0, 0, 0, 0, 0},
         {{0, X, 0, 0, 0, 0, 0, 0, 0, 0},
          {0, 64, 128, 191, 255, 191, 128, 64, 0, 0},
          {0, 255, 191, 128, 64, 0, 0, 0, 0, 0},
          {0, 64, 128, 191, 255, 0, 0, 0, 0, 0}}},
        {{X, 0, X, 0, 0, 0, 0, 0, 0, 0},
         {{X, 0, X, 0, 0, 0, 0, 0, 0, 0},
          {64, 128, 191, 255, 255, 255, 191, 128, 64, 0},
          {255, 191, 255, 191, 128, 64, 0, 0, 0, 0},
          {64, 128, 191, 255, 255, 255, 0, 0, 0, 0}}},
    };
    for (const Case& k : cases)
        for (int type = 0; type <= 3; ++type) {
            SCOPED_TRACE(type);
            // With 4 steps, a rise reads 64, 128, 191 before the full 255. Type 1 puts the rise
            // before the lit run and the fall after it, which moves the run three frames later.
            // Type 2 only falls and type 3 only rises, cutting to 0 after the run. In the third
            // case the gap between lit cells is bridged; under type 2 the fall from frame 1 is
            // overwritten when frame 3 is lit again, giving 255, 191, 255.
            EXPECT_EQ(Shape(k.cells, type, 4), k.byType[type]);
        }
}

TEST(AniGradientEnvelope, StepCountsAndTypesOutsideTheirRange)
{
    const std::vector<int> one{X, 0, 0, 0, 0, 0, 0};
    // Two steps give one half level each side: 128, then 255, then 128.
    EXPECT_EQ(Shape({X, 0, 0, 0}, 1, 2), (std::vector<int>{128, 255, 128, 0}));
    // Six falling steps give 255*5/6 = 212.5, which shows as 212, and 255*3/6 = 127.5, which shows
    // as 128.
    EXPECT_EQ(Shape(one, 2, 6), (std::vector<int>{255, 212, 170, 128, 85, 42, 0}));
    // Eight steps give 255*5/8 = 159.375, which shows as 159.
    EXPECT_EQ(Shape({0, X, 0, 0, 0, 0, 0, 0, 0, 0}, 1, 8),
              (std::vector<int>{0, 32, 64, 96, 128, 159, 191, 223, 255, 223}));
    // Levels of 0 or less count as one step: cells stay 0 and 255. A type the
    // editor does not offer counts as none; other levels than 255 count dark.
    const std::vector<int> mixed{X, 0, 7, X, X, 200, 0};
    const std::vector<int> plain{X, 0, 0, X, X, 0, 0};
    for (int type = 0; type <= 3; ++type) {
        EXPECT_EQ(Shape(mixed, type, 0), plain);
        EXPECT_EQ(Shape(mixed, type, -5), plain);
    }
    EXPECT_EQ(Shape(mixed, 4, 8), plain);
    // Step counts beyond any table, up to the largest.
    EXPECT_EQ(Shape({X, 0, 0}, 2, 2147483647), (std::vector<int>{X, X, X}));
    EXPECT_EQ(Shape({X, 0, X, X}, 3, 2147483647), (std::vector<int>{0, 0, 0, 0}));
    EXPECT_EQ(Shape({X, 0, 0, 0}, 1, 100000), (std::vector<int>{0, 0, 0, 0}));
    EXPECT_EQ(Shape({X, 0, 0}, 2, 100000), (std::vector<int>{X, X, X}));
    // A negative type is handled like type 4 and leaves only the 255 cells lit.
    EXPECT_EQ(Shape(mixed, -1, 8), plain);
}

TEST(AniGradientEnvelope, CellsBeyondThePlaneAreNotTouched)
{
    DynArray<uint8_t> levels;
    levels.ReDim(0, 2, 0, 3);
    for (int l = 1; l <= 2; ++l)
        for (int f = 1; f <= 3; ++f)
            levels(l, f) = X;
    // More frames and lamps asked for than the plane holds; lamp 2 excluded.
    AniGradientEnvelope::Apply(levels, 1, 4, 100, 1);
    EXPECT_EQ(levels(1, 3), 191);
    EXPECT_EQ(levels(2, 3), X);
}

TEST_F(AniGenTest, EnvelopeOfAFlashWithEachGradientType)
{
    const std::vector<int> expected[4] = {
        {0, X, X, 0, 0, 0, X, X, 0, 0, 0},
        {0, 128, X, X, 128, 0, 128, X, X, 128, 0},
        {0, X, X, 128, 0, 0, X, X, 128, 0, 0},
        {0, 128, X, X, 0, 0, 128, X, X, 0, 0},
    };
    for (int type = 0; type <= 3; ++type) {
        SCOPED_TRACE(type);
        OpenEditor(0, 2);
        // A flash with 2 on frames and 3 off frames. Its 2-step envelope widens each lit pair into
        // 128, 255, 255, 128.
        Block(0) = {.AniType = 4, .GradientType = type, .GradientLevels = 2, .LoopStart = 1,
                    .LoopWidth = 2, .OnPeriod = 2, .OffPeriod = 3};
        AniTypes().GenerateAll();
        // The envelope reads the segment's own block and its ZhenCount, so both are copied from
        // the editor before converting.
        Segment().Para[0] = Block(0);
        Segment().ZhenCount = ClipFrameCount();
        AniTypes().AniConverTempToTureColor();
        EXPECT_EQ(Levels(0, 1), expected[type]);
        EXPECT_EQ(Levels(0, 2), expected[type]);
    }
}

TEST_F(AniGenTest, FlowFallEndsWithinItsReservedFrames)
{
    OpenEditor(0, 3);
    Block(0) = {.AniType = 5, .GradientType = 1, .GradientLevels = 8, .LoopStart = 0, .LoopWidth = 2,
                .LoopCount = 1, .LoopSpacing = 1};
    AniTypes().GenerateAll();
    ASSERT_EQ(ClipFrameCount(), 22);
    Segment().Para[0] = Block(0);
    Segment().ZhenCount = 22;
    AniTypes().AniConverTempToTureColor();
    // Eight rising steps start at frame 4, and the fall reaches 0 by frame 20, before the 22
    // generated frames end.
    EXPECT_EQ(Levels(0, 3), (std::vector<int>{0, 0, 0, 32, 64, 96, 128, 159, 191, 223, X, X, 223, 191, 159, 128,
                                              96, 64, 32, 0, 0, 0}));
}

TEST_F(AniGenTest, EnvelopeShapesEachChannelByTheSegmentsOwnBlock)
{
    OpenEditor(1, 2);
    for (int c = 1; c <= 3; ++c) {
        Block(c) = {.AniType = 3, .OnPeriod = 2};
        Segment().Para[c] = {.AniType = 3, .GradientType = 0, .GradientLevels = 4, .OnPeriod = 2};
    }
    Block(2).OnPeriod = 5;
    Segment().Para[1].GradientType = 1;
    Block(3).GradientType = 1;  // the editor's blocks are not read
    Block(3).GradientLevels = 4;
    AniTypes().GenerateAll();
    Segment().ZhenCount = 4;  // frame 5 is left as generated
    AniTypes().AniConverTempToTureColor();
    // Only channel 1's segment block has type 1, so its 2 lit frames become a 4-step rise over
    // frames 1..4.
    EXPECT_EQ(Levels(1, 1), (std::vector<int>{64, 128, 191, X, 0}));
    EXPECT_EQ(Levels(2, 2), (std::vector<int>{X, X, X, X, X}));
    EXPECT_EQ(Levels(3, 2), (std::vector<int>{X, X, 0, 0, 0}));
}

TEST_F(AniGenTest, EnvelopeWithoutFramesOrSegmentChangesNoCell)
{
    // Two runs: with ZhenCount 0, and with CurrentAniId 4, which names no record because the group
    // holds only records 0..1.
    for (bool segmentExists : {true, false}) {
        OpenEditor(0, 2);
        Block(0) = {.AniType = 3, .OnPeriod = 3};
        AniTypes().GenerateAll();
        Segment().Para[0].GradientType = 1;
        Segment().Para[0].GradientLevels = 4;
        Segment().ZhenCount = 0;
        if (!segmentExists) {
            Segment().ZhenCount = 3;
            CurrentAniId() = 4;
        }
        AniTypes().AniConverTempToTureColor();
        EXPECT_EQ(Rows(0), std::vector<std::string>(2, "###"));
        // The frame count that was generated is also left as it was.
        EXPECT_EQ(ClipFrameCount(), 3);
    }
}
