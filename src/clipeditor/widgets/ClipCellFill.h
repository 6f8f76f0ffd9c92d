#pragma once
// Filling one painted cell of the clip grid: the view fills the cell a pen
// or eraser changed, not the whole grid.
#include "clipeditor/ClipDocument.h"

class QPainter;

// Fills the interior of the cell (inside its grid lines) with the cell's
// colour; the painter works in grid pixels.
void FillPaintedCell(QPainter& painter, const ClipDocument::PaintedCell& cell, int cellWidth, int cellHeight);
