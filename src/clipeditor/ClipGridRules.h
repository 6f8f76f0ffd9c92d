#pragma once
// What the clip editor's grid view computes without drawing: the zoom list
// and its cell widths, the ruler numbering, the scroll ranges, the frame a
// frame-ruler release chooses, the keep-in-view rule of the arrow keys and
// the edge scrolling while a block is carried. The window only calls these;
// the tests call them without a display.
#include <QString>
#include <QStringList>
#include <cstdint>

class ClipGridRules {
public:
    // Frames are always this many pixels high.
    static constexpr int32_t kCellHeight = 16;
    // The frame ruler's marker column lies left of this x.
    static constexpr int32_t kMarkerColumn = 20;
    // The zoom list's entry at open.
    static QString DefaultZoom() { return QStringLiteral("100% 缩放"); }
    // "50% 缩放" .. "5000% 缩放".
    static QStringList ZoomList();
    // The pixels of one lamp column for a zoom text: its leading number x 6
    // / 100, rounded; at least 1.
    static int32_t CellWidthForZoom(const QString& text);
    // Every how many lamps the lamp ruler prints a number: 10 below 5 pixels
    // a column, 5 up to 10, 2 up to 20, 1 above.
    static int32_t LampNumberStep(int32_t cellWidth);
    // How far left of a lamp column's centre its number starts (the number
    // is printed with a leading blank).
    static int32_t LampNumberShift(int32_t n);
    // How far left of the frame ruler's right edge a frame number starts.
    static int32_t FrameNumberShift(int32_t n);
    // A scroll bar's maximum: the count less the whole cells that fit the
    // extent, plus 1; never below 0.
    static int32_t ScrollMaximum(int32_t count, int32_t extent, int32_t cell);
    // The frame a release on the frame ruler at grid y makes current: the
    // row under it, held to 1..frameCount.
    static int32_t RulerReleaseFrame(double y, int32_t frameCount);
    // Rows Page Up and Page Down move: the visible rows less 2.
    static int32_t PageRows(int32_t gridHeight);

    // The vertical bar after the current frame moved with Left or Right:
    // the frame stays in view with two rows below it. originY and height
    // are the view in grid pixels; value, min and max the bar's.
    static int32_t KeepFrameInView(int32_t frame, int32_t originY, int32_t height, int32_t value, int32_t min,
                                   int32_t max);

    // A bar moved by step while a block is carried near the window's edge:
    // cut at the bar's limits, and straight to a limit from within 3 of it.
    static int32_t EdgeScroll(int32_t value, int32_t step, int32_t min, int32_t max);
    // How a carry's pointer (in the window's pixels) scrolls: within 40 of
    // the bottom or top edge, 5 rows; within 40 of the right edge or 100 of
    // the left edge, 5 columns.
    struct CarryScroll {
        int32_t Columns = 0;
        int32_t Rows = 0;
        bool operator==(const CarryScroll&) const = default;
    };
    static CarryScroll CarryEdge(int32_t x, int32_t y, int32_t windowWidth, int32_t windowHeight);
};
