// The colour palette of the left bar: the swatch that a colour goes to, the
// cells, the further colour, and the colour applied to the selection and
// kept as the default for new elements.
#include <QLabel>
#include <QVBoxLayout>

#include "canvas/Canvas.h"
#include "core/zlDrawClass.h"
#include "mainwindow/widgets/ColorPaletteBox.h"
#include "mainwindow/widgets/frmMain.h"

void frmMain::BuildPalette()
{
    PicColorTools = new ColorPaletteBox(PicDrawBoard);
    LabOtherColor = PicColorTools->OtherColorLabel();
    connect(PicColorTools, &ColorPaletteBox::SwatchPressed, this, &frmMain::ImgColor_MouseDown);
    connect(PicColorTools, &ColorPaletteBox::CellReleased, this, &frmMain::PicColorTools_MouseUp);
    connect(PicColorTools, &ColorPaletteBox::OtherColorReleased, this, &frmMain::LabOtherColor_MouseUp);
}

void frmMain::ImgColor_MouseDown(int index)
{
    Draw().B_lineColor = index == 1;
}

void frmMain::PicColorTools_MouseUp(int column, int row, Qt::MouseButton button)
{
    const int32_t colour = PaletteGrid::CellColor(column, row);
    if (colour < 0)
        return;
    ApplyPaletteColor(colour, button == Qt::RightButton, PaletteGrid::IsNoColorCell(column, row));
}

void frmMain::LabOtherColor_MouseUp(Qt::MouseButton button)
{
    if (button == Qt::RightButton)
        PicColorTools->SetOtherColor(Draw().SetColor(PicColorTools->OtherColor()));
    // The further colour is always a colour, whatever cell the pointer
    // crossed on its way here.
    ApplyPaletteColor(PicColorTools->OtherColor(), false, false);
}

void frmMain::ApplyPaletteColor(int32_t colour, bool toFill, bool noColor)
{
    zlDrawClass& d = Draw();
    try {
        const bool fill = toFill || !d.B_lineColor;
        (fill ? d.Fcolor : d.LineColor) = colour;
        d.ApplyNewShapeDefaults();
        PicColorTools->update();
        const ShapeRange sel = DesignCanvas().Page().Selection().ShapeRange();
        if (sel.Count() <= 0)
            return;
        if (fill) {
            if (!noColor)
                sel.Fill().SetColor(colour);
            sel.SetFilled(!noColor);
        } else {
            sel.SetLineVisible(!noColor);
            if (!noColor)
                sel.Line().SetColor(colour);
        }
    } catch (...) {
        // A colour that cannot be applied ends the handling quietly.
    }
}

void frmMain::ResetPalette()
{
    PicColorTools->SetOtherColor(PaletteGrid::kOtherColorStart);
    PicColorTools->update();
}
