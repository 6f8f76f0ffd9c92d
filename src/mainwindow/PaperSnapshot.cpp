#include "mainwindow/PaperSnapshot.h"

#include "canvas/Page.h"
#include "canvas/Window.h"

PaperSnapshot PaperSnapshot::Take(const Page& page, const Window& window)
{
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
    window.SetShowGrid(ShowGrid);
    window.SetSnapToGrid(SnapToGrid);
    page.SetGridSpacingY(GridSpacingY);
    page.SetGridSpacingX(GridSpacingX);
    page.SetGridColor(GridColor);
    page.SetShowPage(ShowPage);
    page.SetShowOutline(ShowOutline);
    page.SetShowShadow(ShowShadow);
    page.SetHeight(PageHeight);
    page.SetWidth(PageWidth);
    page.SetPageColor(PageColor);
    page.SetShadowColor(ShadowColor);
    page.SetOutlineColor(OutlineColor);
}
