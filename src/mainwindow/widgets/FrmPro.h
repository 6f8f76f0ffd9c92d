#pragma once
// The element size dialog "元件规格": width, height and line width in
// centimetres and the rotation in degrees of the elements selected on the
// main canvas. One element shows its values; several start blank and take
// only the boxes the user fills in, with a progress bar while they are
// resized. A box the user left as it was, or cleared, changes nothing.
// What it computes is ElementSizeRules'.
#include <QDialog>
#include <QString>
#include <array>

class QLineEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;

class FrmPro : public QDialog {
    Q_OBJECT
public:
    explicit FrmPro(QWidget* owner = nullptr);

    // ---- controls
    QLineEdit* TxtKD = nullptr;        // "元件宽度"
    QLineEdit* TxtGD = nullptr;        // "元件高度"
    QLineEdit* TxtXK = nullptr;        // "线条宽度"
    QLineEdit* TxtRototion = nullptr;  // "旋转角度"
    QSpinBox* UdKD = nullptr;
    QSpinBox* UdGD = nullptr;
    QSpinBox* UdXK = nullptr;
    QSpinBox* UdRoto = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QPushButton* CmdOK = nullptr;      // "确定"
    QPushButton* CmdExit = nullptr;    // "取消"

    // True while the user works the spinners, false while the user types.
    bool SpinnerFlag = false;

    // ---- handlers
    // OK: applies the boxes that ask for a change and closes; stays open on
    // a number that is no usable size.
    void CmdOK_Click();
    // The progress bar's value as each element is resized (for watching).
    int LastProgressShown() const { return lastProgress_; }

public slots:
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    enum Box { KD, GD, XK, Roto, kBoxes };
    void BuildForm();
    void Form_Load();
    void Box_Change(int box);
    void Spinner_Change(int box, int value);
    // The box asks for a change: not blank and not the text it opened with.
    bool Applies(int box) const;
    QLineEdit* BoxAt(int box) const;
    QSpinBox* SpinnerAt(int box) const;
    QString UnitOf(int box) const;
    void ApplyToOne();
    void ApplyToSeveral();

    std::array<QString, kBoxes> opened_{};
    bool running_ = false;
    int lastProgress_ = 0;
};
