#pragma once
// The page settings the page set-up dialog puts back when it is cancelled:
// thirteen values of the canvas's page and window, read when the dialog
// opens. The page's background colour, the rulers and the scroll bars are
// not among them. No widgets.
#include <cstdint>

class Page;
class Window;

struct PaperSnapshot {
    bool ShowPage = false;
    bool ShowOutline = false;
    bool ShowShadow = false;
    // Sizes in the canvas's units (millimetres), as the canvas holds them,
    // so that putting them back restores them exactly.
    double PageHeight = 0.0;
    double PageWidth = 0.0;
    int32_t PageColor = 0;
    int32_t ShadowColor = 0;
    int32_t OutlineColor = 0;
    double GridSpacingY = 0.0;
    double GridSpacingX = 0.0;
    int32_t GridColor = 0;
    bool ShowGrid = false;
    bool SnapToGrid = false;

    bool operator==(const PaperSnapshot&) const = default;

    // Reads the thirteen values, in the order above.
    static PaperSnapshot Take(const Page& page, const Window& window);
    // Writes them back in this order: show grid, snap to grid, grid spacing
    // y, grid spacing x, grid colour, show page, show outline, show shadow,
    // page height, page width, page colour, shadow colour, outline colour.
    // A value the canvas already has, or refuses, is not written.
    void Restore(const Page& page, const Window& window) const;
};
