// The flow-strip drawing: which lamps are lit in a frame, the box of a lamp,
// and the pixels painted.
#include <gtest/gtest.h>

#include <QImage>
#include <cmath>
#include <vector>

#include "anidesign/FlowLampPainter.h"
#include "anidesign/FlowLampRules.h"
#include "anidesign/FlowModule.h"

namespace {

// Inclusive run counting up or down, so Span(20, 18) is {20, 19, 18}; the reversed cases list
// their lamps in that order.
std::vector<int32_t> Span(int32_t from, int32_t to)
{
    std::vector<int32_t> v;
    if (from <= to)
        for (int32_t i = from; i <= to; ++i)
            v.push_back(i);
    else
        for (int32_t i = from; i >= to; --i)
            v.push_back(i);
    return v;
}

// Concatenates the parts in the order given.
std::vector<int32_t> Join(std::initializer_list<std::vector<int32_t>> parts)
{
    std::vector<int32_t> v;
    for (const auto& p : parts)
        v.insert(v.end(), p.begin(), p.end());
    return v;
}

}  // namespace

// With L = 26, lamps 0..26 exist. In the forward rule, blocks of 3 lit lamps repeat every 9, stay
// for 2 frames, shift by 3 and start over at frame 7. The last three fields each make the rule
// give no lamps when set to 0.
TEST(FlowLampRules, LitLamps)
{
    const FlowLitRule forward{1, 2, 3, 3};
    const FlowLitRule reverse{2, 2, 3, 3};
    struct Case {
        const char* what;
        int32_t L;
        FlowLitRule rule;
        int32_t frame;
        std::vector<int32_t> lit;
    } cases[] = {
        {"frame 1", 26, forward, 1, Join({Span(0, 2), Span(9, 11), Span(18, 20)})},
        {"frame 2", 26, forward, 2, Join({Span(0, 2), Span(9, 11), Span(18, 20)})},
        {"frame 3", 26, forward, 3, Join({Span(3, 5), Span(12, 14), Span(21, 23)})},
        {"frame 4", 26, forward, 4, Join({Span(3, 5), Span(12, 14), Span(21, 23)})},
        {"frame 5", 26, forward, 5, Join({Span(6, 8), Span(15, 17), Span(24, 26)})},
        {"frame 6", 26, forward, 6, Join({Span(6, 8), Span(15, 17), Span(24, 26)})},
        {"frame 7 starts over", 26, forward, 7, Join({Span(0, 2), Span(9, 11), Span(18, 20)})},
        {"a block cut at the end", 19, forward, 1, Join({Span(0, 2), Span(9, 11), Span(18, 19)})},
        {"reversed on 0..20", 20, reverse, 1, Join({Span(20, 18), Span(11, 9), Span(2, 0)})},
        {"reversed, frame 3", 20, reverse, 3, Join({Span(17, 15), Span(8, 6)})},
        {"start beyond the last lamp", 4, forward, 5, {}},
        {"frame 0 at speed 1", 26, {1, 1, 3, 3}, 0, {}},
        {"one lamp", 0, forward, 1, {0}},
        {"speed 0", 26, {1, 0, 3, 3}, 1, {}},
        {"ways 0", 26, {1, 2, 0, 3}, 1, {}},
        {"lamp width 0", 26, {1, 2, 3, 0}, 1, {}},
        {"the last frame there is", 26, forward, INT32_MAX, Join({Span(0, 2), Span(9, 11), Span(18, 20)})},
    };
    // Each case compares the whole ordered list of lit lamps, so a right set in the wrong order
    // fails too.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(FlowLampRules::LitLamps(c.L, c.rule, c.frame), c.lit);
    }
}

TEST(FlowLampRules, SizesAndBoxes)
{
    EXPECT_EQ(FlowLampRules::LampSize(3, 100), (FlowLampSize{3, 2, 1}));
    EXPECT_EQ(FlowLampRules::LampSize(3, 10), (FlowLampSize{0, 1, 1}));
    EXPECT_EQ(FlowLampRules::LampSize(4, 100), (FlowLampSize{4, 2, 2}));
    EXPECT_EQ(FlowLampRules::LampSize(5, 50), (FlowLampSize{2, 1, 1}));  // 2.5 to even
    EXPECT_EQ(FlowLampRules::LampSize(7, 50), (FlowLampSize{4, 2, 2}));  // 3.5 to even

    // Each case rounds the scaled centre minus and plus the size parts, half to even. The
    // resulting box must hold inclusive corners that match QRect's own.
    struct Case {
        float X, Y;
        int32_t diameter, zoom;
        QRect box;  // inclusive corners
    } cases[] = {
        // Diameter 3 at 100 %: (X - 1, Y - 1) to (X + 2, Y + 2), the far edge outside.
        {10.4f, 20.6f, 3, 100, QRect(QPoint(9, 20), QPoint(11, 22))},
        {10.5f, 20.5f, 3, 100, QRect(QPoint(10, 20), QPoint(11, 21))},  // 9.5 -> 10, 12.5 -> 12; 19.5 -> 20, 22.5 -> 22
        // At 10 % the size rounds to 0: (0.1 X - 1, 0.1 Y - 1) to (0.1 X + 1, 0.1 Y + 1).
        {104.0f, 206.0f, 3, 10, QRect(QPoint(9, 20), QPoint(10, 21))},
        {25.0f, 35.0f, 3, 10, QRect(QPoint(2, 2), QPoint(3, 3))},  // 1.5 -> 2, 3.5 -> 4; 2.5 -> 2, 4.5 -> 4
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.X << "," << c.Y << " zoom " << c.zoom);
        EXPECT_EQ(FlowLampRules::LampBox(c.X, c.Y, c.zoom / 100.0, FlowLampRules::LampSize(c.diameter, c.zoom)),
                  c.box);
    }
    // A point no picture holds gives no box.
    EXPECT_TRUE(FlowLampRules::LampBox(3e9f, 0.0f, 1.0, {3, 2, 1}).isEmpty());
    EXPECT_TRUE(FlowLampRules::LampBox(std::nanf(""), 0.0f, 1.0, {3, 2, 1}).isEmpty());
}

// The painted pixels of one lamp: a round dot in the lamp's colour (red in
// the low byte) inside its box, nothing on the box's right and bottom edge.
TEST(FlowLampPainter, PaintsRoundDotsInTheBox)
{
    QImage image(12, 12, QImage::Format_RGB32);
    image.fill(Qt::black);
    FlowLampPainter painter;
    painter.Begin(image, 0x0000FF);
    painter.Lamp(QRect(QPoint(1, 1), QPoint(5, 5)));       // 5 x 5
    painter.Lamp(QRect(QPoint(10, 10), QPoint(14, 14)));   // clipped at the picture's corner
    painter.End();
    // '#' marks the exact lamp red and '.' black; any other colour, such as a blended edge, shows
    // as '?' and fails the row.
    const char* expected[] = {
        "............",
        "..###.......",
        ".#####......",
        ".#####......",
        ".#####......",
        "..###.......",
        "............",
        "............",
        "............",
        "............",
        "...........#",
        "..........##",
    };
    for (int y = 0; y < 12; ++y) {
        std::string row;
        for (int x = 0; x < 12; ++x) {
            const QRgb v = image.pixel(x, y);
            row += v == qRgb(0, 0, 0) ? '.' : v == qRgb(255, 0, 0) ? '#' : '?';
        }
        EXPECT_EQ(row, expected[y]) << "row " << y;
    }
}

TEST(FlowDrawing, PreviewFrameLightsTheBlocksOfTheFrame)
{
    // One path with points at x = 2, 6, 10 and 14 on row 2, split into 2 ways of one lamp each.
    FlowRecord rec;
    rec.FlowType = 1;
    rec.Speed = 1;
    rec.Ways = 2;
    rec.LampWidth = 1;
    rec.Diameter = 1;
    rec.Color = 0x00FF00;
    rec.Paths.ReDim(0, 1);
    rec.Paths(1).Points.ReDim(0, 3);
    for (int i = 0; i <= 3; ++i)
        rec.Paths(1).Points(i) = {2.0f + 4 * i, 2.0f};
    // Renders one preview frame at the given zoom and returns the columns lit on the points' row.
    auto litColumns = [&rec](int32_t frame, int32_t zoom) {
        QImage image(20, 6, QImage::Format_RGB32);
        image.fill(Qt::black);
        DrawFlowPreviewFrame(image, rec, frame, zoom);
        std::vector<int> xs;
        for (int x = 0; x < 20; ++x)
            if (image.pixel(x, 2) != qRgb(0, 0, 0))
                xs.push_back(x);
        return xs;
    };
    // Diameter 1: boxes (X - 1, Y - 1) to (X + 1, Y + 1), two pixels wide.
    EXPECT_EQ(litColumns(1, 100), (std::vector<int>{1, 2, 9, 10}));
    EXPECT_EQ(litColumns(2, 100), (std::vector<int>{5, 6, 13, 14}));
    // Damaged rules draw nothing.
    rec.Speed = 0;
    EXPECT_TRUE(litColumns(1, 100).empty());
}
