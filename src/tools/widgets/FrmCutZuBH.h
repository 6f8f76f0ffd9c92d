#pragma once
// The cut numbering dialog "裁切编号": after a cut it asks into which group
// the pieces go, the first number, how many cut elements share a number
// (the step), whether the elements are counted in selection order or in
// reverse, and the group's type. It only collects and checks the answer;
// the cutter numbers the pieces (CutNumbering).
//
// The answer is read from the boxes' texts: the number at the start of each
// text (so "1-5号" starts at 1). Group, start and step 0 are refused, and so
// is a type the list does not offer. Cancel, Esc and the title bar's close
// button all cancel.
#include <QDialog>

#include <cstdint>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class UpDown;

class FrmCutZuBH : public QDialog {
    Q_OBJECT
public:
    // Loads the dialog for snpCount cut elements (those that gave pieces):
    // the first empty group becomes the default group and is proposed.
    explicit FrmCutZuBH(int32_t snpCount, QWidget* parent = nullptr);

    // ---- the answer
    int32_t Zu = 0;        // target group
    int32_t haoStart = 0;  // number of the first counted element
    int32_t HaoStep = 0;   // counted elements per number
    int32_t ZuType = 0;    // type the group gets
    bool Order = true;     // selection order (else reversed)
    bool IsCancel = true;  // closed without OK
    int32_t SnpCount = 0;  // cut elements that gave pieces

    // The group types the type list offers (0, 1 and 3..9: every type with a
    // name).
    static bool IsOfferedZuType(int32_t type);

    QGroupBox& Frame1() const { return *frame1_; }
    QComboBox& CmbZu() const { return *cmbZu_; }
    QLineEdit& TxtTop() const { return *txtTop_; }
    UpDown& UdTop() const { return *udTop_; }
    QLineEdit& TxtStep() const { return *txtStep_; }
    UpDown& UdStep() const { return *udStep_; }
    QComboBox& CmbZuType() const { return *cmbZuType_; }
    QRadioButton& OptOrderZ() const { return *optOrderZ_; }
    QRadioButton& OptOrderD() const { return *optOrderD_; }
    QPushButton& CmdOK() const { return *cmdOK_; }
    QPushButton& CmdCancel() const { return *cmdCancel_; }

public slots:
    void reject() override;

private:
    void Load();
    void CmbZu_Click();
    void CmdOK_Click();

    QGroupBox* frame1_ = nullptr;
    QComboBox* cmbZu_ = nullptr;
    QLineEdit* txtTop_ = nullptr;
    UpDown* udTop_ = nullptr;
    QLineEdit* txtStep_ = nullptr;
    UpDown* udStep_ = nullptr;
    QComboBox* cmbZuType_ = nullptr;
    QRadioButton* optOrderZ_ = nullptr;
    QRadioButton* optOrderD_ = nullptr;
    QPushButton* cmdOK_ = nullptr;
    QPushButton* cmdCancel_ = nullptr;
};
