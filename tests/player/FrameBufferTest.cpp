/*
 * Checks how FrameBuffer lays out pixels and how its images, PictureBox and zlGetTimeClass work
 * with it. Each row holds three bytes per pixel (blue, green, red), padded to a multiple of four,
 * and starts zeroed. A refused Create leaves the buffer as it was. Row 1 is the bottom line of the
 * buffer but the top is row 0 in a QImage. PictureBox keeps the last frame shown, plus anything
 * painted over it, in its own image. The timer reads an injected clock.
 */
#include <gtest/gtest.h>

#include "player/FrameBuffer.h"
#include "player/widgets/PictureBox.h"
#include "player/zlGetTimeClass.h"

#include <QPainter>

TEST(FrameBuffer, StrideAndImageSize)
{
    const struct {
        int32_t width, height;
        int32_t stride;
        size_t size;
    } rows[] = {{1, 1, 4, 4}, {4, 2, 12, 24}, {5, 3, 16, 48}, {1920, 1080, 5760, 6220800}, {3, 1, 12, 12}};
    for (const auto& row : rows) {
        FrameBuffer f;
        ASSERT_TRUE(f.Create(row.width, row.height));
        EXPECT_EQ(f.Stride(), row.stride) << row.width;
        EXPECT_EQ(f.SizeImage(), row.size) << row.width;
        EXPECT_EQ(FrameBuffer::StrideFor(row.width), row.stride);
        EXPECT_TRUE(std::all_of(f.Bits(), f.Bits() + f.SizeImage(), [](uint8_t b) { return b == 0; }));
    }
}

TEST(FrameBuffer, RefusesZeroAndAbsurdSizes)
{
    FrameBuffer f;
    ASSERT_TRUE(f.Create(5, 3));
    f.Bits()[7] = 9;
    // Kept so that each refused size can be checked to leave both the contents and the dimensions
    // unchanged.
    const FrameBuffer before = f;
    const struct {
        int32_t width, height;
    } rows[] = {{0, 3},
                {5, 0},
                {-1, 3},
                {5, -3},
                {FrameBuffer::kMaxSide + 1, 1},
                {1, FrameBuffer::kMaxSide + 1},
                {FrameBuffer::kMaxSide, FrameBuffer::kMaxSide},  // beyond the byte limit
                {INT32_MAX, INT32_MAX},
                {INT32_MIN, 1}};
    for (const auto& row : rows) {
        EXPECT_FALSE(f.Create(row.width, row.height)) << row.width << " x " << row.height;
        EXPECT_EQ(f, before);
    }
    // The largest side alone is accepted while the total bytes stay small.
    EXPECT_TRUE(f.Create(FrameBuffer::kMaxSide, 2));
}

TEST(FrameBuffer, ImagesAreTopDownAndTheBufferBottomUp)
{
    FrameBuffer f;
    ASSERT_TRUE(f.Create(3, 2));
    // Row 1 is the bottom line: pixel (1, 1) blue, green, red = 1, 2, 3.
    f.Row(1)[0] = 1;
    f.Row(1)[1] = 2;
    f.Row(1)[2] = 3;
    // Offset 6 is the third pixel's blue byte; row 2 is the top row of a two-row buffer, so it
    // lands at image (2, 0).
    f.Row(2)[6] = 200;  // pixel (3, 2) blue, top right
    const QImage image = f.ToImage();
    ASSERT_EQ(image.size(), QSize(3, 2));
    // The buffer stores blue, green, red, so bytes 1, 2, 3 read back as red 3, green 2, blue 1.
    EXPECT_EQ(image.pixel(0, 1), qRgb(3, 2, 1));
    EXPECT_EQ(image.pixel(2, 0), qRgb(0, 0, 200));
    EXPECT_EQ(image.pixel(0, 0), qRgb(0, 0, 0));

    FrameBuffer back;
    ASSERT_TRUE(back.Create(3, 2));
    ASSERT_TRUE(back.FromImage(image.convertToFormat(QImage::Format_RGB888)));
    EXPECT_EQ(back, f);
    FrameBuffer other;
    ASSERT_TRUE(other.Create(2, 2));
    // A 3 x 2 image does not fit a 2 x 2 buffer, so both copies are refused.
    EXPECT_FALSE(other.FromImage(image));
    EXPECT_FALSE(other.CopyFrom(f));
}

TEST(FrameBuffer, PictureBoxShowsAFrameAndKeepsIt)
{
    PictureBox box;
    box.resize(4, 3);
    box.SetBackColor(QColor(10, 20, 30));
    box.Cls();
    EXPECT_EQ(box.Image().pixel(3, 2), qRgb(10, 20, 30));

    FrameBuffer f;
    ASSERT_TRUE(f.Create(4, 3));
    uint8_t* bottomLeft = f.Row(1);
    bottomLeft[0] = 50;   // blue
    bottomLeft[2] = 250;  // red
    box.show();
    ASSERT_TRUE(box.ShowFrame(f));
    EXPECT_EQ(box.Image().pixel(0, 2), qRgb(250, 0, 50));
    EXPECT_EQ(box.Image().pixel(0, 0), qRgb(0, 0, 0));

    // What the widget paints is its persistent image.
    const QImage shown = box.grab().toImage();
    EXPECT_EQ(shown.pixel(0, 2), qRgb(250, 0, 50));

    // Drawing over the frame (the flow lamps) stays in the image.
    {
        QPainter p(&box.Image());
        p.fillRect(QRect(3, 0, 1, 1), QColor(1, 2, 3));
    }
    box.Refresh();
    EXPECT_EQ(box.grab().toImage().pixel(3, 0), qRgb(1, 2, 3));

    EXPECT_FALSE(box.ShowFrame(FrameBuffer{}));
    EXPECT_EQ(box.Image().pixel(0, 2), qRgb(250, 0, 50));
}

TEST(FrameBuffer, IntervalTimerGrowsAndRestarts)
{
    double now = 1000.25;
    // The lambda captures now by reference, so each change to now moves the clock the timer reads.
    zlGetTimeClass t([&now] { return now; });
    now += 4.5;
    EXPECT_DOUBLE_EQ(t.DelayTime1ms(), 4.5);  // since creation
    t.Reste();
    EXPECT_DOUBLE_EQ(t.DelayTime1ms(), 0.0);
    now += 2.25;
    EXPECT_DOUBLE_EQ(t.DelayTime1ms(), 2.25);
    now += 10.0;
    // 2.25 + 10.0 accumulate because reading the delay does not reset the start time.
    EXPECT_DOUBLE_EQ(t.DelayTime1ms(), 12.25);  // reading does not restart
    t.Reste();
    now += 0.5;
    EXPECT_DOUBLE_EQ(t.DelayTime1ms(), 0.5);
}
