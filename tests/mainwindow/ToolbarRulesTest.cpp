// The zoom list, the zoom steps, the spinner's line width and the arrow
// keys' moves, without a window.
#include <gtest/gtest.h>

#include "mainwindow/ToolbarRules.h"

TEST(ToolbarRules, ZoomListEntries)
{
    // The 66 entries fall in runs. 1000 falls to 500 by 50 (indices 0–10), 290 falls to 200 by 10
    // (18–27), and 195 falls to 15 by 5 (28–64), with 10 last. The checked indices are where the
    // runs meet.
    const std::vector<int32_t>& z = ToolbarRules::ZoomEntries();
    ASSERT_EQ(z.size(), 66u);
    // The joins between the runs and both ends.
    const std::vector<std::pair<size_t, int32_t>> at = {
        {0, 1000}, {1, 950}, {10, 500}, {11, 450}, {12, 420}, {16, 330},
        {17, 300}, {18, 290}, {27, 200}, {28, 195}, {64, 15}, {65, 10},
    };
    for (const auto& [i, v] : at)
        EXPECT_EQ(z[i], v) << "entry " << i;
    // Strictly falling values also rule out duplicates.
    for (size_t i = 1; i < z.size(); ++i)
        EXPECT_LT(z[i], z[i - 1]);
}

TEST(ToolbarRules, NearestZoomEntry)
{
    // On a tie the earlier, larger entry wins: 315 is 15 from both 330 and 300 and gives 330, and
    // 197.5 gives 200. Zooms beyond either end go to that end.
    const struct {
        double zoom;
        int32_t entry;
    } cases[] = {
        {333, 330},   {12, 10},    {315, 330},   // equal distance: the earlier entry
        {197.5, 200}, {425, 420},  {1000, 1000}, {1200, 1000},
        {7.5, 10},    {0, 10},     {5000, 1000}, // every entry 1100 or farther: the first
        {87.4, 85},   {102.6, 105},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ToolbarRules::ZoomEntries()[static_cast<size_t>(ToolbarRules::NearestZoomEntry(c.zoom))],
                  c.entry)
            << "zoom " << c.zoom;
}

TEST(ToolbarRules, ZoomStepsTenPointsUpTo1000ThenTenPercentUpTo10000)
{
    // Below 1000 a step moves by its value in points. From 1000 up it is a percentage, capped at
    // 10000. So 1000 goes up 10 % to 1100 but down 10 points to 990, and 995 + 10 passes 1000. A
    // step is refused at the top or when it would fall under 10 (15 − 10).
    const struct {
        double zoom;
        int step;
        std::optional<double> after;
    } cases[] = {
        {37.5, 10, 47.5},     {990, 10, 1000.0},   {995, 10, 1005.0},  // below the top: +10
        {1000, 10, 1100.0},   {2000, 10, 2200.0},  {9500, 10, 10000.0}, // 10 %, at most 10000
        {10000, 10, std::nullopt}, {20000, 10, std::nullopt},
        {20, -10, 10.0},      {15, -10, std::nullopt}, {1000, -10, 990.0},
        {1200, -10, 1080.0},  {10000, -10, 9000.0}, {20000, -10, 18000.0},
    };
    for (const auto& c : cases) {
        const std::optional<double> z = ToolbarRules::SteppedZoom(c.zoom, c.step);
        ASSERT_EQ(z.has_value(), c.after.has_value()) << c.zoom << " " << c.step;
        if (z) {
            EXPECT_DOUBLE_EQ(*z, *c.after) << c.zoom << " " << c.step;
        }
    }
}

TEST(ToolbarRules, ZoomListShowsEntriesOrTheZoomItself)
{
    // Only an exact entry has an index, so 329.5 gives −1. ZoomText rounds half to even.
    EXPECT_EQ(ToolbarRules::ZoomListIndex(1000), 0);
    EXPECT_EQ(ToolbarRules::ZoomListIndex(330), 16);
    EXPECT_EQ(ToolbarRules::ZoomListIndex(10), 65);
    EXPECT_EQ(ToolbarRules::ZoomListIndex(1115.4), -1);
    EXPECT_EQ(ToolbarRules::ZoomListIndex(329.5), -1);
    EXPECT_EQ(ToolbarRules::ZoomText(1115.4), QStringLiteral("1115"));
    EXPECT_EQ(ToolbarRules::ZoomText(2.5), QStringLiteral("2"));  // half to even
    // Alt zoom: the nearest entry up to the list's top; above it the zoom stays.
    EXPECT_EQ(ToolbarRules::AltZoomEntry(333), 16);
    EXPECT_EQ(ToolbarRules::AltZoomEntry(1000), 0);
    EXPECT_FALSE(ToolbarRules::AltZoomEntry(1000.5));
}

TEST(ToolbarRules, SpinnerLineWidthAndArrowMoves)
{
    // The expected values take the number in the first five characters, keep its low eight bits
    // and multiply by ten. 256 gives 0, and 123456 reads 12345, giving 57 × 10 = 570.
    EXPECT_EQ(ToolbarRules::SpinnerLineWidth(QStringLiteral("3")), 30);
    EXPECT_EQ(ToolbarRules::SpinnerLineWidth(QStringLiteral("255")), 2550);
    EXPECT_EQ(ToolbarRules::SpinnerLineWidth(QStringLiteral("256")), 0);
    EXPECT_EQ(ToolbarRules::SpinnerLineWidth(QStringLiteral("123456")), (12345 & 255) * 10);

    // Keys 37 to 40 are the Windows codes for Left, Up, Right and Down. A mask of exactly 2 gives
    // the 10-unit step, while 0, 1 and 3 give 100.
    const struct {
        int key, shift;
        double dx, dy;
    } moves[] = {
        {37, 0, -100, 0}, {38, 0, 0, -100}, {39, 0, 100, 0}, {40, 0, 0, 100},
        {37, 2, -10, 0},  {40, 2, 0, 10},   {39, 1, 100, 0}, {38, 3, 0, -100},
    };
    for (const auto& m : moves) {
        const std::optional<QPointF> d = ToolbarRules::ArrowMove(m.key, m.shift);
        ASSERT_TRUE(d) << m.key;
        EXPECT_EQ(d->x(), m.dx) << m.key << "/" << m.shift;
        EXPECT_EQ(d->y(), m.dy) << m.key << "/" << m.shift;
    }
    // Other keys give nothing, with or without the mask.
    EXPECT_FALSE(ToolbarRules::ArrowMove(13, 0));
    EXPECT_FALSE(ToolbarRules::ArrowMove(65, 2));
}
