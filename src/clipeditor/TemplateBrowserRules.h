#pragma once
// What the template browser computes, without its window: the strip made
// from the chosen templates, the rows it needs in the strip picture, and the
// insertion start typed for a clip.
#include <QString>
#include <cstdint>
#include <vector>

#include "clipeditor/TemplateRecord.h"

class TemplateBrowserRules {
public:
    // Strip cells are 6 pixels wide in rows 18 pixels high.
    static constexpr int32_t kCellPixels = 6;
    static constexpr int32_t kRowPixels = 18;
    // The clip editor's last frame.
    static constexpr int32_t kLastFrame = 999;

    // The strip of the chosen templates (their cells 1..m, in the order
    // chosen): Repeats times, each template's every Shrink-th cell from
    // cell 1 on, the whole reversed, so cell 1 of the strip is the last cell
    // taken. Repeats and Shrink of 0 count as 1.
    static std::vector<TemplateCell> BuildStrip(const std::vector<const DynArray<TemplateCell>*>& chosen,
                                                int32_t Repeats, int32_t Shrink);
    // Rows of a strip of `cells` cells in a picture `width` pixels wide:
    // cells x 6 / width rounded up.
    static int32_t RowsNeeded(int32_t cells, int32_t width);
    // The scroll bar's maximum: rows needed less the rows the picture
    // shows, to the nearest whole number, at least 0.
    static int32_t ScrollMax(int32_t rowsNeeded, int32_t height);
    // The first frame of an insertion typed as text: its leading number,
    // held to 999 - clipFrames; *held tells whether it was.
    static int32_t InsertStartFor(const QString& text, int32_t clipFrames, bool* held = nullptr);
};
