#pragma once
// "滤镜效果": the lens of the selected shapes: none, or the transparency lens
// with the share of light it lets through.
#include "canvas/dialogs/CanvasStyleDialog.h"

class QComboBox;
class QSpinBox;

class LensDialog : public CanvasStyleDialog {
    Q_OBJECT
public:
    explicit LensDialog(Canvas* canvas, QWidget* parent = nullptr);

    QComboBox* CmbLens = nullptr;    // 0 none, 1 transparency
    QSpinBox* TxtAmount = nullptr;   // percent

protected:
    void Apply(const ShapeRange& range) override;
    QImage Preview(QSize size) const override;
};
