#pragma once
// "箭头": the arrow heads at the start and the end of the selected lines.
#include "canvas/dialogs/CanvasStyleDialog.h"

class QComboBox;

class ArrowsDialog : public CanvasStyleDialog {
    Q_OBJECT
public:
    explicit ArrowsDialog(Canvas* canvas, QWidget* parent = nullptr);

    QComboBox* CmbBegin = nullptr;  // 0 none, 1 open, 2 filled
    QComboBox* CmbEnd = nullptr;

protected:
    void Apply(const ShapeRange& range) override;
    QImage Preview(QSize size) const override;
};
