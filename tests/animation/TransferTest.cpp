// Transfer between the working planes and a segment's stored colours, the
// equaliser and the custom test.
#include "AniGenFixture.h"

namespace {

// Stores colours for lamps 1..lamps, frames 1..frames: colour(l, f).
template <class Color>
void StoreColors(AniRecord& a, int32_t lamps, int32_t frames, Color color)
{
    // Frames and Colors start at index 0, which is left unset, so lamps and frames are counted
    // from 1.
    a.ZhenCount = frames;
    a.Frames.ReDim(0, lamps);
    for (int32_t l = 1; l <= lamps; ++l) {
        a.Frames(l).Colors.ReDim(0, frames);
        for (int32_t f = 1; f <= frames; ++f)
            a.Frames(l).Colors(f) = color(l, f);
    }
}

// Red takes the low byte, then green, then blue. Rgb(10, 20, 30) = 10 + 5120 + 1966080 = 1971210.
int32_t Rgb(int r, int g, int b) { return r + 256 * g + 65536 * b; }

} // namespace

TEST_F(AniGenTest, ColoursLoadIntoTheirPlanesAndWriteBack)
{
    struct Case {
        int32_t zuType;
        int32_t color;
        int p0, p1, p2, p3;
    } cases[] = {
        {1, Rgb(10, 20, 30), 10, 10, 20, 30},
        {0, 200, 200, 200, 0, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.zuType);
        OpenEditor(k.zuType, 2);
        StoreColors(Segment(), 2, 3, [&](int, int) { return k.color; });
        // This copy is what the write-back must rebuild exactly.
        const DynArray<LampFrames> stored = Segment().Frames;
        ASSERT_TRUE(AniTypes().AniMaindataWriteToTempdata());
        ASSERT_EQ(ClipPlanes().UBound(), 3);
        for (int l = 1; l <= 2; ++l)
            for (int f = 1; f <= 3; ++f) {
                EXPECT_EQ(ClipPlanes()(0).Levels(l, f), k.p0);
                EXPECT_EQ(ClipPlanes()(1).Levels(l, f), k.p1);
                EXPECT_EQ(ClipPlanes()(2).Levels(l, f), k.p2);
                EXPECT_EQ(ClipPlanes()(3).Levels(l, f), k.p3);
            }
        EXPECT_TRUE(EdgesDark(0) && EdgesDark(3));
        // The frames are erased so that the write-back has to rebuild them from the planes alone.
        Segment().Frames.Erase();
        AniTypes().GetCl_Cu();
        AniTypes().AniTempWriteToMainData(true);
        EXPECT_TRUE(Segment().Frames == stored);
        // Lamp 0 receives no colours.
        EXPECT_FALSE(Segment().Frames(0).Colors.IsDimensioned());
    }
}

TEST_F(AniGenTest, GeneratedSegmentRoundTripsThroughStoredFrames)
{
    OpenEditor(1, 6);
    Block(1) = {.AniType = 5, .GradientType = 1, .GradientLevels = 3, .LoopStart = 1, .LoopWidth = 2,
                .LoopCount = 3, .LoopSpacing = 3};
    Block(2) = {.AniType = 8, .GradientType = 2, .GradientLevels = 4, .LoopStart = 0, .LoopWidth = 1,
                .LoopCount = 2, .LoopSpacing = 2};
    Block(3) = {.AniType = 4, .GradientType = 3, .GradientLevels = 2, .LoopStart = 2, .LoopWidth = 3,
                .OnPeriod = 2, .OffPeriod = 2};
    // The effect editor's apply: blocks and frame count into the segment,
    // envelope, planes into the stored frames.
    AniTypes().GenerateAll();
    // The blocks and the clip's frame count are copied into the segment by hand, followed by the
    // conversion and the write-back.
    for (int c = 0; c < 4; ++c)
        Segment().Para[c] = Block(c);
    Segment().ZhenCount = ClipFrameCount();
    AniTypes().AniConverTempToTureColor();
    AniTypes().AniTempWriteToMainData(true);
    // The planes after the conversion are what reloading must reproduce.
    const DynArray<ClipPlane> shaped = ClipPlanes();
    ASSERT_EQ(Segment().Frames.UBound(), 6);
    ASSERT_EQ(Segment().Frames(3).Colors.UBound(), ClipFrameCount());

    ASSERT_TRUE(AniTypes().AniMaindataWriteToTempdata());
    for (int c = 1; c <= 3; ++c)
        EXPECT_TRUE(ClipPlanes()(c).Levels == shaped(c).Levels) << c;
    // On reload, plane 0 equals plane 1, because both take the low byte of the stored colour.
    EXPECT_TRUE(ClipPlanes()(0).Levels == shaped(1).Levels);
    // The blocks are of ordinary types, not all 99, so the segment is not custom.
    EXPECT_FALSE(AniTypes().TypeIsCustom());
}

TEST_F(AniGenTest, FrameAndLampCountsDifferingFromThePlanes)
{
    // Planes of 2 lamps x 3 frames, all 9.
    auto planesOf = [](int lamps, int frames) {
        // Every plane in the array gets lamps x frames cells of 9.
        for (ClipPlane& p : ClipPlanes().Storage()) {
            p.Levels.ReDim(0, lamps, 0, frames);
            for (int l = 1; l <= lamps; ++l)
                for (int f = 1; f <= frames; ++f)
                    p.Levels(l, f) = 9;
        }
    };
    struct Case {
        const char* name;
        int32_t groupLamps, zhenCount;
        std::vector<std::vector<int32_t>> colors;  // per lamp 1.., frames 1..
    } cases[] = {
        {"planes shorter", 2, 5, {{9, 9, 9, 0, 0}, {9, 9, 9, 0, 0}}},
        {"planes longer", 2, 2, {{9, 9}, {9, 9}}},
        {"group gained a lamp", 3, 3, {{9, 9, 9}, {9, 9, 9}, {0, 0, 0}}},
        {"group lost a lamp", 1, 3, {{9, 9, 9}}},
        {"no frames", 2, 0, {{}, {}}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        OpenEditor(0, 2);
        // Four lamps x seven frames of colour 1, so any stored value leaking through the write
        // would show up as 1.
        StoreColors(Segment(), 4, 7, [](int, int) { return 1; });
        planesOf(2, 3);
        // The group's lamp count changes after the planes are built, so planes and group disagree.
        lamps_ = k.groupLamps;
        Segment().ZhenCount = k.zhenCount;
        AniTypes().GetCl_Cu();
        AniTypes().AniTempWriteToMainData(true);
        ASSERT_EQ(Segment().Frames.UBound(), k.groupLamps);
        for (int l = 1; l <= k.groupLamps; ++l) {
            const DynArray<int32_t>& c = Segment().Frames(l).Colors;
            ASSERT_EQ(c.LBound(), 0);
            // Colors always spans 0..ZhenCount. Frames beyond the planes are 0, and with no frames
            // only index 0 is left.
            ASSERT_EQ(c.UBound(), k.zhenCount);
            for (int f = 1; f <= k.zhenCount; ++f)
                EXPECT_EQ(c(f), k.colors[l - 1][f - 1]) << l << ' ' << f;
        }
    }
}

TEST_F(AniGenTest, CustomWriteTakesPlanesOneToThreeWhateverTheGroup)
{
    OpenEditor(0, 1);
    ClipPlanes().ReDim(0, 3);
    for (int c = 0; c <= 3; ++c) {
        ClipPlanes()(c).Levels.ReDim(0, 1, 0, 1);
        // Plane c holds c x 10 + 1, so planes 1 to 3 give 11, 21 and 31.
        ClipPlanes()(c).Levels(1, 1) = static_cast<uint8_t>(c * 10 + 1);
    }
    Segment().ZhenCount = 1;
    AniTypes().GetCl_Cu();
    AniTypes().AniCustomTempWriteToMainData();
    // The custom write packs planes 1 to 3 as red, green and blue even in a single-colour group.
    EXPECT_EQ(Segment().Frames(1).Colors(1), Rgb(11, 21, 31));
    AniTypes().AniTempWriteToMainData(true);
    // The ordinary write in a single-colour group stores plane 0's value of 1 alone.
    EXPECT_EQ(Segment().Frames(1).Colors(1), 1);
}

TEST_F(AniGenTest, LoadingASegmentWithoutFramesGivesFiveHundredDarkFrames)
{
    OpenEditor(0, 3);
    Segment().ZhenCount = 0;
    ASSERT_TRUE(AniTypes().AniMaindataWriteToTempdata());
    ASSERT_EQ(ClipPlanes().UBound(), 3);
    for (int c = 0; c <= 3; ++c) {
        // Four planes of lamps 0..3 over frames 0..500 give 4 x 501 cells, all dark.
        EXPECT_EQ(ClipPlanes()(c).Levels.UBound(1), 3);
        EXPECT_EQ(ClipPlanes()(c).Levels.UBound(2), 500);
        EXPECT_EQ(std::count(ClipPlanes()(c).Levels.Storage().begin(), ClipPlanes()(c).Levels.Storage().end(), 0),
                  4 * 501);
    }
}

// Missing colours load dark into four whole planes; the result tells.
TEST_F(AniGenTest, MissingColoursLoadDarkIntoFourWholePlanes)
{
    struct Case {
        const char* name;
        void (*damage)(AniRecord&);
        bool lampTwoDark;
    } cases[] = {
        {"lamp without colours", [](AniRecord& a) { a.Frames(2).Colors.Erase(); }, true},
        {"colours shorter than the segment", [](AniRecord& a) { a.Frames(2).Colors.ReDimPreserve(0, 2); }, true},
        {"no frames at all", [](AniRecord& a) { a.Frames.Erase(); }, true},
        {"negative frame count", [](AniRecord& a) { a.ZhenCount = -1; }, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        OpenEditor(1, 3);
        // Rgb(l, f, 50) puts the lamp number in plane 1, the frame number in plane 2 and 50 in
        // plane 3.
        StoreColors(Segment(), 3, 4, [](int l, int f) { return Rgb(l, f, 50); });
        k.damage(Segment());
        // Each damage makes the load report false, while the planes are still sized.
        EXPECT_FALSE(AniTypes().AniMaindataWriteToTempdata());
        ASSERT_EQ(ClipPlanes().UBound(), 3);
        // A frame count below 1 loads 500 frames, as an empty segment does.
        const int32_t frames = Segment().ZhenCount < 1 ? 500 : Segment().ZhenCount;
        for (int c = 0; c <= 3; ++c) {
            ASSERT_EQ(ClipPlanes()(c).Levels.UBound(1), 3);
            ASSERT_EQ(ClipPlanes()(c).Levels.UBound(2), frames);
        }
        const bool hasFrames = Segment().Frames.IsDimensioned();
        // Lamps 1 and 3 load (their stored frames 1..4); lamp 2 keeps what it has.
        EXPECT_EQ(ClipPlanes()(2).Levels(3, 4), hasFrames ? 4 : 0);
        EXPECT_EQ(ClipPlanes()(3).Levels(1, 1), hasFrames ? 50 : 0);
        EXPECT_EQ(ClipPlanes()(0).Levels(1, 1), hasFrames ? 1 : 0);
        // Lamp 2 is dark when its colours are missing or short. With a negative count it still
        // loads, and only the frame count changes.
        EXPECT_EQ(ClipPlanes()(1).Levels(2, 3), k.lampTwoDark ? 0 : 2);
        EXPECT_EQ(ClipPlanes()(3).Levels(2, 4), k.lampTwoDark ? 0 : 50);
        // Only the 500-frame cases reach frame 5, which no stored colour covers.
        if (frames > 4) {  // beyond the stored colours
            EXPECT_EQ(ClipPlanes()(1).Levels(1, 5), 0);
        }
    }
}

TEST_F(AniGenTest, WithoutTheCursorsSegmentNothingChanges)
{
    struct Case {
        int32_t zu, id;
    } cases[] = {{0, 1}, {kZu, 0}, {kZu, 2}, {121, 1}, {kZu, -1}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.zu << '/' << k.id);
        OpenEditor(1, 2);
        StoreColors(Segment(), 2, 2, [](int, int) { return 5; });
        // With all four blocks of type 99, TypeIsCustom would be true if the cursor reached the
        // segment.
        for (AniEditPara& p : Segment().Para)
            p.AniType = 99;
        const AniRecord before = Segment();
        ClipPlanes()(1).Levels.ReDim(0, 2, 0, 2);
        const DynArray<ClipPlane> planes = ClipPlanes();
        CurrentZu() = k.zu;
        CurrentAniId() = k.id;
        AniTypes().AniTempWriteToMainData(true);
        AniTypes().AniCustomTempWriteToMainData();
        EXPECT_FALSE(AniTypes().AniMaindataWriteToTempdata());
        EXPECT_FALSE(AniTypes().TypeIsCustom());
        EXPECT_TRUE(Segment() == before);
        EXPECT_TRUE(ClipPlanes() == planes);
    }
}

TEST_F(AniGenTest, TypeIsCustomNeedsAllFourBlocks)
{
    OpenEditor(1, 1);
    for (AniEditPara& p : Segment().Para)
        p.AniType = 99;
    // All four blocks are 99, so the segment counts as custom.
    EXPECT_TRUE(AniTypes().TypeIsCustom());
    // A single block of another type is enough to make it not custom.
    Segment().Para[0].AniType = 5;
    EXPECT_FALSE(AniTypes().TypeIsCustom());
}

TEST_F(AniGenTest, EqualiserGivesEveryPlaneTheLongestLengthOfTheRange)
{
    OpenEditor(1, 2);
    // The planes are 0, 40, 55 and 30 frames long, and every one is stretched to 55.
    const int lengths[4] = {0, 40, 55, 30};
    for (int c = 0; c <= 3; ++c) {
        ClipPlanes()(c).Levels.ReDim(0, 2, 0, lengths[c]);
        for (int f = 1; f <= lengths[c]; ++f)
            ClipPlanes()(c).Levels(1, f) = 255;
    }
    AniTypes().AniEditReDimPreTempUbound();
    EXPECT_EQ(ClipFrameCount(), 55);
    for (int c = 0; c <= 3; ++c) {
        SCOPED_TRACE(c);
        ASSERT_EQ(ClipPlanes()(c).Levels.UBound(2), 55);
        ASSERT_EQ(ClipPlanes()(c).Levels.UBound(1), 2);
        // Lit frames are kept and the padding is dark, so a row reads 40 lit characters followed
        // by 15 dark ones.
        EXPECT_EQ(LampRow(c, 1), std::string(lengths[c], '#') + std::string(55 - lengths[c], '.'));
    }

    // A single-colour group's range is plane 0 alone; a missing plane is
    // skipped, even in the range.
    OpenEditor(0, 2);
    ClipPlanes().ReDim(0, 2);
    ClipPlanes()(0).Levels.ReDim(0, 2, 0, 6);
    // Plane 2 is 9 frames long but outside a single-colour group's range. It is cut to plane 0's 6
    // frames and keeps its 3 lamps.
    ClipPlanes()(2).Levels.ReDim(0, 3, 0, 9);
    AniTypes().AniEditReDimPreTempUbound();
    EXPECT_EQ(ClipFrameCount(), 6);
    EXPECT_FALSE(ClipPlanes()(1).Levels.IsDimensioned());
    EXPECT_EQ(ClipPlanes()(2).Levels.UBound(2), 6);
    EXPECT_EQ(ClipPlanes()(2).Levels.UBound(1), 3);
    // With plane 0 erased, the range holds no frames, so the count is 0 and plane 2 is cut to
    // frame 0.
    ClipPlanes()(0).Levels.Erase();
    AniTypes().AniEditReDimPreTempUbound();
    EXPECT_EQ(ClipFrameCount(), 0);
    EXPECT_EQ(ClipPlanes()(2).Levels.UBound(2), 0);
}
