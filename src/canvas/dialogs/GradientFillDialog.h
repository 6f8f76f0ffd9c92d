#pragma once
// "渐变填充": a fill running from one colour to another along an angle
// (degrees, counter-clockwise from pointing right).
#include "canvas/dialogs/CanvasStyleDialog.h"

class ColorButton;
class QSpinBox;

class GradientFillDialog : public CanvasStyleDialog {
    Q_OBJECT
public:
    explicit GradientFillDialog(Canvas* canvas, QWidget* parent = nullptr);

    ColorButton* CmdColor1 = nullptr;  // FillFormat.Color
    ColorButton* CmdColor2 = nullptr;  // FillFormat.BackColor
    QSpinBox* TxtAngle = nullptr;      // FillFormat.FillAngle

protected:
    void Apply(const ShapeRange& range) override;
    QImage Preview(QSize size) const override;
};
