/*
 * Captures the page set-up values from the canvas's Page and Window when the dialog opens, and
 * writes them back on Cancel. Take copies each getter into a PaperSnapshot field. Restore compares
 * each current value with the stored one and calls the setter only on a difference. Take must run
 * before the dialog changes anything, or Restore has nothing earlier to return to.
 */
#include "mainwindow/PaperSnapshot.h"

#include "canvas/Page.h"
#include "canvas/Window.h"

PaperSnapshot PaperSnapshot::Take(const Page& page, const Window& window)
{
    // The default operator== lets callers compare two snapshots field by field, for instance to
    // see whether the dialog changed anything.
    PaperSnapshot s;
    s.ShowPage = page.ShowPage();
    s.ShowOutline = page.ShowOutline();
    s.ShowShadow = page.ShowShadow();
    s.PageHeight = page.Height();
    s.PageWidth = page.Width();
    s.PageColor = page.PageColor();
    s.ShadowColor = page.ShadowColor();
    s.OutlineColor = page.OutlineColor();
    s.GridSpacingY = page.GridSpacingY();
    s.GridSpacingX = page.GridSpacingX();
    s.GridColor = page.GridColor();
    s.ShowGrid = window.ShowGrid();
    s.SnapToGrid = window.SnapToGrid();
    return s;
}

void PaperSnapshot::Restore(const Page& page, const Window& window) const
{
    // Only what differs is written: a Cancel that finds everything as it
    // was leaves the drawing unchanged.
    auto put = [](auto now, auto value, auto write) {
        if (now != value)
            write(value);
    };
    put(window.ShowGrid(), ShowGrid, [&](bool v) { window.SetShowGrid(v); });
    put(window.SnapToGrid(), SnapToGrid, [&](bool v) { window.SetSnapToGrid(v); });
    // Doubles are compared exactly. The stored values are what the getters returned, so a value
    // that was not changed compares equal and is skipped.
    put(page.GridSpacingY(), GridSpacingY, [&](double v) { page.SetGridSpacingY(v); });
    put(page.GridSpacingX(), GridSpacingX, [&](double v) { page.SetGridSpacingX(v); });
    put(page.GridColor(), GridColor, [&](int32_t v) { page.SetGridColor(v); });
    put(page.ShowPage(), ShowPage, [&](bool v) { page.SetShowPage(v); });
    put(page.ShowOutline(), ShowOutline, [&](bool v) { page.SetShowOutline(v); });
    put(page.ShowShadow(), ShowShadow, [&](bool v) { page.SetShowShadow(v); });
    // Page and Window come in by const reference, so the setters called here must be const members
    // of those classes.
    put(page.Height(), PageHeight, [&](double v) { page.SetHeight(v); });
    put(page.Width(), PageWidth, [&](double v) { page.SetWidth(v); });
    put(page.PageColor(), PageColor, [&](int32_t v) { page.SetPageColor(v); });
    put(page.ShadowColor(), ShadowColor, [&](int32_t v) { page.SetShadowColor(v); });
    put(page.OutlineColor(), OutlineColor, [&](int32_t v) { page.SetOutlineColor(v); });
}
