#pragma once
// The zoom dialog "显示比例": the main canvas's zoom on a slider of 10 %
// to 10,000 %, applied as the slider moves. A zoom outside the slider's range
// is shown as it is and stays until the slider is moved.
#include <QDialog>

class QLabel;
class QPushButton;
class QSlider;

class FrmZoom : public QDialog {
    Q_OBJECT
public:
    explicit FrmZoom(QWidget* owner = nullptr);

    QSlider* Slider1 = nullptr;
    QLabel* Label2 = nullptr;         // the zoom followed by "%"
    QPushButton* Command1 = nullptr;  // "确定"

    void Slider1_Change(int value);

private:
    void Form_Load();
};
