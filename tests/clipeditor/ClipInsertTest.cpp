// Inserting an opened clip in each matching mode. The source's plane 1 holds
// its lamp numbers and plane 2 its frame numbers, so a destination row shows
// which source lamps it read and a destination lamp which source frames.
#include "ClipDocFixture.h"

#include "clipeditor/ClipGrid.h"

namespace {

class ClipInsertTest : public ClipDocTest {
protected:
    // Marks destination cells the insert leaves alone.
    static constexpr int kKept = 7;

    // Planes 0..3 of lamps x frames, 1-based with index 0 unused. Plane 1 and plane 0 hold the
    // lamp, plane 2 the frame, and plane 3 lamp + frame, which wraps past 255 as uint8_t.
    static DynArray<ClipPlane> Source(int32_t lamps, int32_t frames)
    {
        DynArray<ClipPlane> planes;
        planes.ReDim(0, 3);
        for (int p = 0; p <= 3; ++p) {
            planes(p).Levels.ReDim(0, lamps, 0, frames);
            for (int32_t f = 1; f <= frames; ++f)
                for (int32_t l = 1; l <= lamps; ++l)
                    planes(p).Levels(l, f) = static_cast<uint8_t>(p == 2 ? f : p == 3 ? l + f : l);
        }
        return planes;
    }
    // A full-colour clip whose every cell holds kKept.
    void Clip(int lamps, int frames)
    {
        // A fresh project on each call, so cases in one test never share a clip.
        FreshProject();
        ASSERT_TRUE(OpenClip(1, lamps, frames, [](int32_t, int32_t) { return ClipGrid::Rgb(kKept, kKept, kKept); }));
    }
    // Expands (value, count) runs: {{K, 2}, {0, 4}} gives K, K, 0, 0, 0, 0.
    static std::vector<int> Seq(std::initializer_list<std::pair<int, int>> runs)
    {
        std::vector<int> v;
        for (const auto& [value, count] : runs)
            v.insert(v.end(), static_cast<size_t>(count), value);
        return v;
    }
};

TEST_F(ClipInsertTest, EachMatchingModeFitsTheLampsAndFrames)
{
    const int K = kKept;
    struct Case {
        const char* name;
        int32_t Ls, Fs, Ld, Fd, S, mode;
        int32_t frames;              // the clip's frame count afterwards
        int32_t probeFrame;          // plane 1 of this frame...
        std::vector<int> row;        // ...holds these source lamps
        int32_t probeLamp;           // plane 2 of this lamp, frames 1..frames,
        std::vector<int> sourceFrames;  // holds these source frames
    };
    std::vector<int> oneToThirty, oneToTen;
    for (int i = 1; i <= 30; ++i)
        oneToThirty.push_back(i);
    for (int i = 1; i <= 10; ++i)
        oneToTen.push_back(i);
    // Frames 1..100 keep kKept, then source frames 1..30 fill frames 101..130.
    std::vector<int> at101 = std::vector<int>(100, K);
    at101.insert(at101.end(), oneToThirty.begin(), oneToThirty.end());
    // The clip ends at S - 1 plus the frames laid. Modes 0 and 1 scale lamps and frames by one
    // ratio (20 into 10 halves, 5 into 10 doubles 3 frames to 6). Modes 2, 3 and 4 lay lamps one
    // to one at the left, right or centre and keep the source's frame count. Lamps the scaling
    // does not reach keep their old frames and read 0 in the added ones.
    const Case cases[] = {
        {"same lamps, mode 0, S = 1", 10, 30, 10, 200, 1, 0, 30, 30, oneToTen, 4, oneToThirty},
        {"same lamps, mode 1, S = 101", 10, 30, 10, 200, 101, 1, 130, 130, oneToTen, 4, at101},
        {"20 lamps into 10, mode 1", 20, 20, 10, 5, 1, 1, 10, 3, {1, 3, 5, 7, 9, 11, 13, 15, 17, 19}, 1,
         {1, 3, 5, 7, 9, 11, 13, 15, 17, 19}},
        {"20 lamps into 10, mode 0: halves to even", 20, 20, 10, 5, 1, 0, 10, 3, {1, 2, 4, 6, 8, 10, 12, 14, 16, 18},
         1, {1, 3, 5, 7, 9, 11, 13, 15, 17, 19}},
        {"5 lamps into 10, mode 0", 5, 3, 10, 2, 1, 0, 6, 1, {1, 2, 2, 3, 4, 4, 4, 5, K, K}, 1, {1, 2, 2, 3, 3, 0}},
        {"5 lamps into 10, mode 1", 5, 3, 10, 2, 1, 1, 6, 1, {1, 2, 2, 3, 3, 4, 4, 5, K, K}, 9, Seq({{K, 2}, {0, 4}})},
        {"8 into 12, left", 8, 2, 12, 4, 1, 2, 2, 1, {1, 2, 3, 4, 5, 6, 7, 8, K, K, K, K}, 1, {1, 2}},
        {"8 into 12, right", 8, 2, 12, 4, 1, 3, 2, 1, {K, K, K, K, 1, 2, 3, 4, 5, 6, 7, 8}, 1, {K, K}},
        {"8 into 12, centred", 8, 2, 12, 4, 1, 4, 2, 1, {K, K, 1, 2, 3, 4, 5, 6, 7, 8, K, K}, 3, {1, 2}},
        {"12 into 8, right", 12, 2, 8, 4, 1, 3, 2, 1, {5, 6, 7, 8, 9, 10, 11, 12}, 1, {1, 2}},
        {"12 into 8, centred", 12, 2, 8, 4, 1, 4, 2, 1, {3, 4, 5, 6, 7, 8, 9, 10}, 1, {1, 2}},
        {"9 into 12, centred: c = 0, a tie", 9, 1, 12, 4, 1, 4, 1, 1, {K, 1, 2, 3, 4, 5, 6, 7, 8, 9, K, K}, 2, {1}},
        {"40 lamps x 1 frame into 10 lamps: one frame", 40, 1, 10, 50, 1, 1, 1, 1,
         {1, 5, 9, 13, 17, 21, 25, 29, 33, 37}, 1, {1}},
        {"a start below 1 counts as 1", 3, 2, 3, 5, -4, 2, 2, 2, {1, 2, 3}, 1, {1, 2}},
    };
    for (const Case& c : cases) {
        Clip(c.Ld, c.Fd);
        ASSERT_TRUE(doc.InsertClip(Source(c.Ls, c.Fs), c.S, c.mode)) << c.name;
        EXPECT_EQ(doc.State.FrameCount, c.frames) << c.name;
        EXPECT_EQ(FrameBound(1), c.frames) << c.name;
        EXPECT_EQ(Frame(1, c.probeFrame), c.row) << c.name;
        EXPECT_EQ(Lamp(2, c.probeLamp), c.sourceFrames) << c.name;
        // Every accepted insert marks the clip changed.
        EXPECT_TRUE(doc.State.Change) << c.name;
    }
}

TEST_F(ClipInsertTest, ALateStartIsCutAtFrame999AndOneUndoTakesItBack)
{
    Clip(4, 950);
    // A marker in frame 950, inside the span the insert overwrites, so the undo can be seen to
    // restore it.
    Set(1, 2, 950, 99);
    ASSERT_TRUE(doc.InsertClip(Source(4, 200), 900, 2));
    // Starting at 900 leaves frames 900..999, room for 100 of the 200 source frames.
    EXPECT_EQ(doc.State.FrameCount, 999);
    EXPECT_EQ(L(2, 1, 999), 100);  // source frame 100, the rest lost
    EXPECT_EQ(L(2, 1, 899), kKept);
    // One undo restores the frame count, the plane shapes and the overwritten cells together.
    doc.RestoreUndo();
    EXPECT_EQ(doc.State.FrameCount, 950);
    EXPECT_EQ(FrameBound(3), 950);
    EXPECT_EQ(L(1, 2, 950), 99);
    EXPECT_EQ(L(2, 1, 900), kKept);
}

TEST_F(ClipInsertTest, ASourceThatDoesNotFitChangesNothing)
{
    Clip(4, 20);
    // odd gives plane 3 one frame fewer, empty leaves planes 1..3 without lamps, and the third
    // call passes mode 5, outside 0..4.
    DynArray<ClipPlane> odd = Source(4, 10);
    odd(3).Levels.ReDim(0, 4, 0, 9);
    DynArray<ClipPlane> empty = Source(4, 10);
    for (int p = 1; p <= 3; ++p)
        empty(p).Levels.ReDim(0, 0, 0, 10);
    EXPECT_FALSE(doc.InsertClip(odd, 1, 0));
    EXPECT_FALSE(doc.InsertClip(empty, 1, 0));
    EXPECT_FALSE(doc.InsertClip(Source(4, 10), 1, 5));
    EXPECT_EQ(doc.State.FrameCount, 20);
    EXPECT_EQ(Lamp(1, 1), std::vector<int>(20, kKept));
    // A refused insert leaves no undo step and no change flag.
    EXPECT_FALSE(doc.State.UndoAvailable);
    EXPECT_FALSE(doc.State.Change);
}

}  // namespace
