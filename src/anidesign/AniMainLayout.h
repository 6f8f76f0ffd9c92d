#pragma once
// Where the animation workspace puts its areas, in pixels, worked out
// without a window. From top to bottom: the play area, the 4-pixel splitter,
// the lower panel (tool row, group rows, segment grid, scroll bars) and the
// 23-pixel status bar. The lower panel keeps its preferred height
// (PanelHeight) unless that would take more than two thirds of the window;
// dragging the splitter sets the preferred height.
//
// A place whose width or height would come out negative (a tiny window, a
// splitter dragged past an edge) is not applied: `valid` says which are.
#include <QRect>
#include <array>
#include <cstdint>

class AniMainLayout {
public:
    static constexpr int kStatusHeight = 23;    // PicBottom
    static constexpr int kSplitterHeight = 4;   // PicAdjust
    static constexpr int kToolRowHeight = 29;   // PicTools
    static constexpr int kToolStripLeft = -10;  // the tool row's strip starts 10 pixels left of the row

    struct WindowPlaces {
        int panelHeight = 0;   // the lower panel's height now
        int playHeight = 0;    // the play area's height
        QRect playArea;        // PicPlayMain
        QRect splitter;        // PicAdjust (and its drag shadow)
        QRect panel;           // PicAniMain
        QRect status;          // PicBottom
        bool playValid = false;
        bool panelValid = false;
    };
    struct PanelPlaces {
        QRect tools;    // PicTools
        QRect zuList;   // PicZuList
        QRect aniList;  // PicAniList
        QRect vScroll;  // VScroll
        QRect hScroll;  // HScroll
        bool listsValid = false;
    };
    // The controls of the tool row, in this order.
    enum ToolControl { TbrAni, SlidAniPlay, CmbZenSpeed, ChkPlayBlue, ChkDoubSpeedPlay, ToolControlCount };

    // Two sevenths of the screen height, half to even.
    static int32_t InitialPanelHeight(int screenHeight);
    // The window of client size W x H with the preferred panel height: the
    // panel at most H x 2 / 3 (whole pixels), the play area what remains
    // above the splitter.
    static WindowPlaces LayoutWindow(int W, int H, int PanelHeight);
    // The lower panel's inside, Wp x Hp, with the row list HeaderWidth + 6
    // wide and the scroll bars of the given thickness.
    static PanelPlaces LayoutPanel(int Wp, int Hp, int HeaderWidth, int vScrollWidth, int hScrollHeight);
    // The preferred panel height after the splitter's shadow was released at
    // shadowTop in a client H high: H - shadowTop - the status bar.
    static int32_t PanelHeightAfterDrag(int H, int shadowTop);
    // The place of a tool-row control inside the row: its place in the
    // strip, moved by the strip's offset; a place that would then start left
    // of the row starts at its left edge (the toolbar: its first button
    // whole), which still ends before the next control.
    static QRect ToolPlace(ToolControl c);
    // The narrowest window that shows the whole tool row: the right edge of
    // its last control.
    static int ToolRowWidth();
};
