/*
 * Pure layout and click rules for the tool dock. WidthTwips maps the open tab to a width that
 * WidthPixels turns into pixels, and ClickTab decides the next open tab and the copy tool's
 * change. Arrange places the tabs, the close button, the grip and a frame with a gap beside the
 * open tab. None of these functions keeps state.
 */
#include "mainwindow/DockRules.h"

#include "foundation/Numeric.h"

namespace {

constexpr int kTabGap = 2;
constexpr int kFirstTabTop = 50;
constexpr int kFrameTop = 23;

} // namespace

int32_t DockRules::WidthTwips(int32_t zlType)
{
    switch (zlType) {
    case 1:
        return kTreeTwips;
    case 2:
    case 3:
        return kPanelTwips;
    default:
        return kClosedTwips;
    }
}

int DockRules::WidthPixels(int32_t twips)
{
    // Examples: 2600 twips give 173.33, so 173 pixels; 2000 give 133; 300 give exactly 20.
    return RoundHalfEven(twips / 15.0);
}

DockRules::TabClick DockRules::ClickTab(int32_t open, int32_t i, bool copyToolOn)
{
    TabClick r;
    // Example: with tab 2 open and tab 2 clicked, zlType becomes 0, and if the copy tool is on, it
    // is stopped.
    r.zlType = i == open ? 0 : i;
    if (r.zlType == 2)
        r.copyTool = CopyTool::Start;
    else if (r.zlType == 3 || (r.zlType == 0 && copyToolOn))
        r.copyTool = CopyTool::Stop;
    return r;
}

DockRules::Layout DockRules::Arrange(int W, int H, int32_t zlType)
{
    Layout l;
    const int R = W - 19;
    const int B = H - 4;
    for (int i = 1; i <= 3; ++i)
        l.tabs[static_cast<size_t>(i)] = QRect(R, (kTabHeight + kTabGap) * (i - 1) + kFirstTabTop, kTabWidth, kTabHeight);
    l.open = zlType >= 1 && zlType <= 3;
    l.closeButton = QRect(R, 3, kCloseSide, kCloseSide);
    // The grip: two embossed lines from x 30 to W - 20.
    const int gripRight = W - 20;
    l.grip = {QLine(30, 8, gripRight, 8), QLine(30, 9, gripRight, 9), QLine(30, 12, gripRight, 12),
              QLine(30, 13, gripRight, 13)};
    // The frame, open on the right beside the open tab.
    l.frame[0] = QLine(4, kFrameTop, R, kFrameTop);
    l.frame[1] = QLine(4, kFrameTop, 4, B);
    l.frame[2] = QLine(4, B, R + 1, B);
    l.frame[3] = QLine(R, kFrameTop, R, B);
    // When closed, segments 4 and 5 are single points at (R, 23), and segment 3 runs the full
    // right edge.
    l.frame[4] = QLine(R, kFrameTop, R, kFrameTop);
    l.frame[5] = QLine(R, kFrameTop, R, kFrameTop);
    if (l.open) {
        const QRect& tab = l.tabs[static_cast<size_t>(zlType)];
        const int t = tab.top();
        const int h = tab.height();
        // Example for tab 2: segment 4 runs y 23..122, segment 5 covers the tab's span 122..192,
        // and segment 3 continues from 192 down to B.
        l.frame[4] = QLine(R, kFrameTop, R, t);
        l.frame[5] = QLine(R, t, R, t + h);
        l.frame[3] = QLine(R, t + h, R, B);
        l.panel = QRect(5, 24, R - 6, B - 27);
    }
    return l;
}
