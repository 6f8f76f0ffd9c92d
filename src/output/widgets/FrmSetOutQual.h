#pragma once
// The output quality dialog "对话框标题": standard or high capture quality.
// OK records PlayData's OutputQuality (0 standard, 1 high) and accepts;
// the caller then opens the output window. Cancel changes nothing. Neither
// button answers Enter or Esc.
#include <QDialog>

class QPushButton;
class QRadioButton;

class FrmSetOutQual : public QDialog {
    Q_OBJECT
public:
    explicit FrmSetOutQual(QWidget* owner = nullptr);

    QRadioButton* Option1 = nullptr;  // standard quality
    QRadioButton* OptHigh = nullptr;
    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;

    void OKButton_Click();

protected:
    void keyPressEvent(QKeyEvent* e) override;
};
