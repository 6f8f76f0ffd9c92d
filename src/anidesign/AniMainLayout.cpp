/*
 * Pure arithmetic on sizes. LayoutWindow stacks the play area, splitter, panel and status bar from
 * the top, LayoutPanel divides the panel below its tool row, and PanelHeightAfterDrag turns a
 * released splitter into the next preferred height. Example: with H 700 and a preferred height of
 * 300, the panel is 300 and the play area 700 - 300 - 23 - 4 = 373. A preferred height of 500 is
 * cut to 466.
 */
#include "anidesign/AniMainLayout.h"

#include <algorithm>

#include "foundation/Numeric.h"

int32_t AniMainLayout::InitialPanelHeight(int screenHeight)
{
    return RoundHalfEven(static_cast<double>(screenHeight) * 2.0 / 7.0);
}

AniMainLayout::WindowPlaces AniMainLayout::LayoutWindow(int W, int H, int PanelHeight)
{
    WindowPlaces p;
    // Integer division rounds down: 700 * 2 / 3 gives 466.
    p.panelHeight = std::min(PanelHeight, H * 2 / 3);
    p.playHeight = H - p.panelHeight - kStatusHeight - kSplitterHeight;
    // The status bar is placed even when neither of the other areas is valid.
    p.status = QRect(0, H - kStatusHeight, W, kStatusHeight);
    p.playValid = p.playHeight >= 0 && W >= 0;
    // The panel lies below the play area, so it is invalid whenever the play area is.
    p.panelValid = p.panelHeight >= 0 && W >= 0 && p.playValid;
    if (p.playValid) {
        p.playArea = QRect(0, 0, W, p.playHeight);
        p.splitter = QRect(0, p.playHeight, W, kSplitterHeight);
    }
    if (p.panelValid)
        p.panel = QRect(0, p.playHeight + kSplitterHeight, W, p.panelHeight);
    return p;
}

AniMainLayout::PanelPlaces AniMainLayout::LayoutPanel(int Wp, int Hp, int HeaderWidth, int vScrollWidth,
                                                      int hScrollHeight)
{
    PanelPlaces p;
    p.tools = QRect(0, 0, std::max(Wp, 0), kToolRowHeight);
    const int listWidth = HeaderWidth + 6;
    const int listHeight = Hp - kToolRowHeight - hScrollHeight;
    // Example: Wp 600, HeaderWidth 134 and a 17-pixel scroll bar give a list 140 wide and a grid
    // 443 wide.
    const int gridWidth = Wp - listWidth - vScrollWidth;
    p.listsValid = listHeight >= 0 && gridWidth >= 0;
    if (!p.listsValid)
        return p;
    p.zuList = QRect(0, kToolRowHeight, listWidth, listHeight);
    p.aniList = QRect(listWidth, kToolRowHeight, gridWidth, listHeight);
    p.vScroll = QRect(Wp - vScrollWidth, kToolRowHeight, vScrollWidth, listHeight);
    p.hScroll = QRect(listWidth, Hp - hScrollHeight, gridWidth, hScrollHeight);
    return p;
}

int32_t AniMainLayout::PanelHeightAfterDrag(int H, int shadowTop)
{
    return H - shadowTop - kStatusHeight;
}

QRect AniMainLayout::ToolPlace(ToolControl c)
{
    static const std::array<QRect, ToolControlCount> places = {
        QRect(0, 2, 167, 22), QRect(178, 4, 268, 20), QRect(461, 3, 69, 20),
        QRect(547, 2, 76, 23), QRect(634, 5, 73, 19),
    };
    // Every place moves 10 pixels left. TbrAni would start at -10, so it is moved to 0 and keeps
    // its width of 167, ending at 166, before SlidAniPlay at 168.
    QRect r = places[static_cast<size_t>(c)].translated(kToolStripLeft, 0);
    if (r.left() < 0)
        r.moveLeft(0);
    return r;
}

int AniMainLayout::ToolRowWidth()
{
    // The result is 634 - 10 + 73 = 697 pixels.
    return ToolPlace(ChkDoubSpeedPlay).left() + ToolPlace(ChkDoubSpeedPlay).width();
}
