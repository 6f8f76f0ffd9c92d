/*
 * Works out the template browser's numbers without a window: the strip built from the chosen cell
 * arrays, the rows and scroll range of its picture, and the insertion start that was typed.
 */
#include "clipeditor/TemplateBrowserRules.h"

#include <algorithm>
#include <cmath>

#include "foundation/Numeric.h"

std::vector<TemplateCell> TemplateBrowserRules::BuildStrip(const std::vector<const DynArray<TemplateCell>*>& chosen,
                                                           int32_t Repeats, int32_t Shrink)
{
    if (Repeats == 0)
        Repeats = 1;
    // A Shrink of 0 or less steps by 1.
    const int64_t step = std::max(1, Shrink);
    std::vector<TemplateCell> taken;
    for (int32_t r = 0; r < Repeats; ++r)
        for (auto k = chosen.rbegin(); k != chosen.rend(); ++k) {
            const DynArray<TemplateCell>& cells = **k;
            const int64_t last = cells.IsDimensioned() ? cells.UBound() : 0;
            for (int64_t c = 1; c <= last; c += step) {
                if (!cells.InRange(c))
                    continue;
                TemplateCell cell = cells(c);
                // Color is recomputed from R, G and B, whatever value the cell held.
                cell.Color = cell.R + 256 * cell.G + 65536 * cell.B;
                taken.push_back(cell);
            }
        }
    std::reverse(taken.begin(), taken.end());
    return taken;
}

int32_t TemplateBrowserRules::RowsNeeded(int32_t cells, int32_t width)
{
    if (width <= 0)
        return 0;
    // Rounds up in 64 bits: 20 cells in width 50 give (120 + 49) / 50 = 3.
    return static_cast<int32_t>((static_cast<int64_t>(cells) * kCellPixels + width - 1) / width);
}

int32_t TemplateBrowserRules::ScrollMax(int32_t rowsNeeded, int32_t height)
{
    // Example: 5 rows needed in height 36, which shows 2 rows, give a maximum of 3.
    return std::max(0, RoundHalfEven(rowsNeeded - height / static_cast<double>(kRowPixels)));
}

int32_t TemplateBrowserRules::InsertStartFor(const QString& text, int32_t clipFrames, bool* held)
{
    const int32_t start = LeadingInt(text);
    // A 100-frame clip limits the start to 899, so a typed 950 becomes 899 with *held true. Only
    // the upper end is held.
    const int32_t limit = kLastFrame - clipFrames;
    if (held)
        *held = start > limit;
    return std::min(start, limit);
}
