#include <gtest/gtest.h>

#include "output/OutputSizing.h"

namespace {

struct SetupCase {
    const char* name;
    QSize screen;
    double pageW, pageH;
    int32_t outZoom;  // remembered zoom before the opening
    int32_t fit;      // top of the zoom bar
    int32_t scroll;   // the bar's position after set-up
    QSize output;     // after the opening applies the bar's zoom
    int32_t outZoomAfter;
};

TEST(OutputSizing, OpeningTable)
{
    const SetupCase cases[] = {
        // Narrow screen, box 640 x 309: limited by the width.
        {"narrow, wide page", {640, 480}, 1000, 300, 0, 64, 64, {640, 192}, 64},
        // Limited by the height: 309 / 600 x 100 = 51.5 goes to 52.
        {"narrow, tall page", {640, 480}, 1000, 600, 0, 64, 52, {520, 312}, 52},
        // 800 pixels wide takes the 800 x 429 box, 799 the 640 x 309 one.
        {"800 wide", {800, 600}, 800, 200, 0, 100, 100, {800, 200}, 100},
        {"799 wide", {799, 600}, 800, 200, 0, 100, 80, {640, 160}, 80},
        // The zoom remembered in the project, not the box's.
        {"remembered", {1920, 1080}, 1000, 500, 150, 192, 150, {1500, 750}, 150},
        // Remembered above the fit zoom (the page grew): clamped to the top.
        {"remembered above fit", {1920, 1080}, 1000, 500, 400, 192, 192, {1920, 960}, 192},
        // A tiny page: every zoom ends at 1000.
        {"tiny page", {1920, 1080}, 10, 10, 0, 1000, 1000, {100, 100}, 1000},
        // A page too large even at 10 %: the box's size stays, the zoom 10.
        {"huge page", {1920, 1080}, 40000, 20000, 0, 10, 10, {800, 2000}, 0},
    };
    for (const SetupCase& c : cases) {
        SCOPED_TRACE(c.name);
        OutputSizing s;
        int32_t outZoom = c.outZoom;
        s.Setup(c.screen, c.pageW, c.pageH, outZoom);
        EXPECT_EQ(s.FitZoomValue(), c.fit);
        EXPECT_EQ(s.ScrollValue(), c.scroll);
        int32_t z = s.ScrollValue();
        s.SetOutputZoom(z, outZoom);
        EXPECT_EQ(QSize(s.OutputWidth(), s.OutputHeight()), c.output);
        EXPECT_EQ(outZoom, c.outZoomAfter);
    }
}

TEST(OutputSizing, RoundingAndClamps)
{
    EXPECT_EQ(OutputSizing::RoundZoom(42.5), 42);
    EXPECT_EQ(OutputSizing::RoundZoom(43.5), 44);
    EXPECT_EQ(OutputSizing::RoundZoom(9.5), 10);
    EXPECT_EQ(OutputSizing::RoundZoom(1e12), 1000);
    EXPECT_EQ(OutputSizing::RoundZoom(-5), 10);
    EXPECT_EQ(OutputSizing::DefaultBox(800), QSize(800, 429));
    EXPECT_EQ(OutputSizing::DefaultBox(799), QSize(640, 309));
    int32_t z = 5;
    OutputSizing::ClampZoom(z);
    EXPECT_EQ(z, 10);
    z = 1001;
    OutputSizing::ClampZoom(z);
    EXPECT_EQ(z, 1000);
}

TEST(OutputSizing, RefusedZoomsChangeNothing)
{
    OutputSizing s;
    int32_t outZoom = 0;
    s.Setup({1000, 800}, 500, 400, outZoom);  // fit 200
    int32_t z = 100;
    ASSERT_EQ(s.SetOutputZoom(z, outZoom), 100);
    ASSERT_EQ(s.SizeText(), QStringLiteral("500x400"));

    struct Refusal {
        int32_t zoom;
        int32_t clampedTo;
    };
    // 201 % is 1005 pixels wide on a 1000-pixel screen; 2000 % clamps to 1000.
    for (const Refusal r : {Refusal{201, 201}, Refusal{2000, 1000}}) {
        z = r.zoom;
        EXPECT_EQ(s.SetOutputZoom(z, outZoom), 100);
        EXPECT_EQ(z, r.clampedTo);  // the caller's value is clamped
        EXPECT_EQ(s.SizeText(), QStringLiteral("500x400"));
        EXPECT_EQ(outZoom, 100);
    }
    // Below a pixel: a page 5 pixels high at 10 % is half a pixel, rounds to 0.
    OutputSizing thin;
    int32_t o2 = 0;
    thin.Setup({1000, 800}, 500, 5, o2);
    z = 10;
    const int32_t before = thin.Zoom();
    EXPECT_EQ(thin.SetOutputZoom(z, o2), before);
}

TEST(OutputSizing, Texts)
{
    EXPECT_EQ(OutputText::FrameLabel(12, 300), QStringLiteral("12/300帧"));
    EXPECT_EQ(OutputText::ExportProgress(12, 300), QStringLiteral("正在输出...(12帧/300)"));
    EXPECT_EQ(OutputText::SpeedLabel(25), QStringLiteral("实测帧速:25帧/秒"));
    EXPECT_EQ(OutputText::SpeedList().size(), 8);
    EXPECT_EQ(OutputText::SpeedList().at(5), QStringLiteral("8 帧/秒"));
}

}  // namespace
