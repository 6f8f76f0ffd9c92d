#pragma once
// What the pen colour picker ("选择画笔颜色") computes, without its window:
// the levels of a strip, the boxes' geometry, the strip counts of the level
// list and where the window opens beside the pointer.
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <cstdint>

class ColorPickerRules {
public:
    // The strips are this wide, a multiple of 32, so that the boxes of every
    // level count are whole pixels; and this high.
    static constexpr int kStripWidth = 288;
    static constexpr int kStripHeight = 16;
    // The swatch picture below the strips.
    static constexpr int kSwatchWidth = 299;
    static constexpr int kSwatchHeight = 191;
    // The level count of the window object when it is created.
    static constexpr int32_t kStartLevels = 16;

    // "4级", "8级", "16级", "32极".
    static const QStringList& LevelItems();
    // The level count of a list text: its leading number.
    static int32_t LevelsFor(const QString& text);
    // Level of box i (1..n) of a strip of n boxes: 255 at the left down to 0
    // at the right in equal steps, halves to even.
    static uint8_t StripLevel(int32_t n, int32_t i);
    // Width of each box of a strip of n boxes.
    static int BoxWidth(int stripWidth, int32_t n) { return n > 0 ? stripWidth / n : stripWidth; }
    // The window's top-left corner for a wanted one (the pointer): moved left
    // so that it ends at the right edge of the screen, and above the pointer
    // when it would pass the bottom edge.
    static QPoint Place(QPoint wanted, QSize window, const QRect& screen);
};
