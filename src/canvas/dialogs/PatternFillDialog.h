#pragma once
// "图案填充": one of the hatch and dot patterns in a foreground colour on a
// background colour.
#include "canvas/dialogs/CanvasStyleDialog.h"

class ColorButton;
class QListWidget;

class PatternFillDialog : public CanvasStyleDialog {
    Q_OBJECT
public:
    explicit PatternFillDialog(Canvas* canvas, QWidget* parent = nullptr);

    QListWidget* LstPattern = nullptr;     // row = FillFormat.Pattern
    ColorButton* CmdForeColor = nullptr;   // FillFormat.Color
    ColorButton* CmdBackColor = nullptr;   // FillFormat.BackColor

protected:
    void Apply(const ShapeRange& range) override;
    QImage Preview(QSize size) const override;

private:
    void DrawSwatches();
};
