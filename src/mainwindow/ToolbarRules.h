#pragma once
// What the main window's top bar and keys compute, without a window: the
// entries of the zoom list, the entry nearest a zoom, the steps of the zoom
// buttons, the line width the spinner gives and the offset of an arrow key.
#include <QPointF>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

class ToolbarRules {
public:
    // The main canvas's zoom controls reach from 10 % to 10,000 %: at
    // zoom 100 % (a scale of 1:100) a 3 m page fits today's wide views only
    // beyond 1,000 %, the top of the list.
    static constexpr int32_t kMinZoom = 10;
    static constexpr int32_t kMaxZoom = 10000;
    static constexpr int32_t kListTopZoom = 1000;
    // The zoom list, percent, in its order: 1000 down to 500 by 50; 450,
    // 420, 400, 380, 350, 330; 300 down to 200 by 10; 195 down to 10 by 5.
    static const std::vector<int32_t>& ZoomEntries();
    // Index (from 0) of the entry nearest the zoom: the first of the entries
    // at the least distance, counted from a distance of 1100 (the first entry
    // when every entry is that far or farther).
    static int NearestZoomEntry(double zoom);
    // The zoom after a zoom button ("放大" step +10, "缩小" step -10): up to
    // 1000 percent the step itself; above it (zooming in from 1000 on) 10 %
    // of the present zoom, in at most up to 10000. Nothing when the zoom
    // would fall below 10 percent or is 10000 or more already.
    static std::optional<double> SteppedZoom(double zoom, int step);
    // The entry of the zoom list (index from 0) that is the zoom, or -1
    // when the zoom is none of them: the list then shows ZoomText.
    static int ZoomListIndex(double zoom);
    // The zoom as the list shows it: whole percent, no sign.
    static QString ZoomText(double zoom);
    // Alt zoom navigation: the entry to choose, the nearest; nothing above
    // the list's top, where the list shows the zoom and the zoom stays.
    static std::optional<int> AltZoomEntry(double zoom);
    // The line width, page units, for the spinner's value as text: the
    // number at the start of its first five characters, its low byte, times
    // ten.
    static int32_t SpinnerLineWidth(const QString& spinnerText);
    // The move of the selection for an arrow key (key codes 37 left, 38 up,
    // 39 right, 40 down; y grows downward): 10 page units with Ctrl alone
    // (shift state 2), else 100. Nothing for another key.
    static std::optional<QPointF> ArrowMove(int keyCode, int shift);
};
