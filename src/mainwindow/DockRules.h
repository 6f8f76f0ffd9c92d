#pragma once
// The tool dock's rules without a window: its width for the open tab, what
// a click on a tab does to the open tab and to the copy tool, and where the
// tabs, the close button, the frame round the open panel and the panel
// itself stand.
//
// Units: the dock's widths are given in twips (15 to the pixel) and placed
// in pixels; everything inside the dock is in pixels. Open tab (zlType):
// 0 none (dock closed), 1 group tree, 2 copy panel, 3 cut panel.
#include <QLine>
#include <QRect>
#include <array>
#include <cstdint>

class DockRules {
public:
    static constexpr int32_t kClosedTwips = 300;
    static constexpr int32_t kTreeTwips = 2600;
    static constexpr int32_t kPanelTwips = 2000;
    static constexpr int kTabWidth = 17;
    static constexpr int kTabHeight = 70;
    static constexpr int kCloseSide = 16;

    // The dock's width in twips for an open tab (the closed width for 0 and
    // any value that names no tab).
    static int32_t WidthTwips(int32_t zlType);
    // Twips to whole pixels (nearest, halves to even).
    static int WidthPixels(int32_t twips);

    // What a click on tab i does.
    enum class CopyTool { Unchanged, Start, Stop };
    struct TabClick {
        int32_t zlType = 0;  // the tab open afterwards
        CopyTool copyTool = CopyTool::Unchanged;
    };
    // Clicking the open tab closes the dock. The copy panel starts the copy
    // tool (it goes on only when something is selected), the cut panel ends
    // it, the tree leaves it as it is, and closing the dock ends it when it
    // is on.
    static TabClick ClickTab(int32_t open, int32_t i, bool copyToolOn);

    // The dock's content for an inner size W x H.
    struct Layout {
        std::array<QRect, 4> tabs;      // ImgTools(1..3), element 0 unused
        QRect closeButton;              // PicZD
        QRect panel;                    // the open panel (empty when closed)
        std::array<QLine, 6> frame;     // LineCut(0..5); 5 is drawn in the face colour
        std::array<QLine, 4> grip;      // Line3(0..3): white, grey, white, grey
        bool open = false;              // frame, grip and close button shown
    };
    static Layout Arrange(int W, int H, int32_t zlType);
};
