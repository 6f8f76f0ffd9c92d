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
    // The zoom list, percent, in its order: 1000 down to 500 by 50; 450,
    // 420, 400, 380, 350, 330; 300 down to 200 by 10; 195 down to 10 by 5.
    static const std::vector<int32_t>& ZoomEntries();
    // Index (from 0) of the entry nearest the zoom: the first of the entries
    // at the least distance, counted from a distance of 1100 (the first entry
    // when every entry is that far or farther).
    static int NearestZoomEntry(double zoom);
    // The zoom after a zoom button (step +10 or -10), or nothing when it
    // would leave 10 .. 1000 percent.
    static std::optional<double> SteppedZoom(double zoom, int step);
    // The line width, page units, for the spinner's value as text: the
    // number at the start of its first five characters, its low byte, times
    // ten.
    static int32_t SpinnerLineWidth(const QString& spinnerText);
    // The move of the selection for an arrow key (key codes 37 left, 38 up,
    // 39 right, 40 down; y grows downward): 10 page units with Ctrl alone
    // (shift state 2), else 100. Nothing for another key.
    static std::optional<QPointF> ArrowMove(int keyCode, int shift);
};
