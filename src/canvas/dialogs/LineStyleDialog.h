#pragma once
// "线型": colour, width (centimetres, as the program shows line widths) and
// dash of the selected shapes' lines.
#include "canvas/dialogs/CanvasStyleDialog.h"

class ColorButton;
class QComboBox;
class QDoubleSpinBox;

class LineStyleDialog : public CanvasStyleDialog {
    Q_OBJECT
public:
    explicit LineStyleDialog(Canvas* canvas, QWidget* parent = nullptr);

    ColorButton* CmdColor = nullptr;
    QDoubleSpinBox* TxtWidth = nullptr;  // centimetres
    QComboBox* CmbDash = nullptr;        // LineFormat.DashStyle 0 .. 4

protected:
    void Apply(const ShapeRange& range) override;
    QImage Preview(QSize size) const override;

private:
    LineStyle Chosen() const;
};
