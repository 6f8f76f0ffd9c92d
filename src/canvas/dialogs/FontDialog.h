#pragma once
// "字体": typeface, size (points on the sign), bold and italic of the
// selected text shapes.
#include "canvas/dialogs/CanvasStyleDialog.h"

class QCheckBox;
class QDoubleSpinBox;
class QFontComboBox;
class QLabel;

class FontDialog : public CanvasStyleDialog {
    Q_OBJECT
public:
    explicit FontDialog(Canvas* canvas, QWidget* parent = nullptr);

    QFontComboBox* CmbFont = nullptr;
    QDoubleSpinBox* TxtSize = nullptr;
    QCheckBox* ChkBold = nullptr;
    QCheckBox* ChkItalic = nullptr;

protected:
    void Apply(const ShapeRange& range) override;
    QImage Preview(QSize size) const override;

private:
    QString sample_;
};
