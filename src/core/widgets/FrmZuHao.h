#pragma once
// The numbering dialog "分组编号": gives every selected element of the main
// canvas one group and one number, so that they form one lamp. A group that
// already has lamps keeps its type; an empty one takes the type of the
// first element's old group.
#include "core/widgets/GroupDialog.h"

#include <cstdint>
#include <vector>

class QComboBox;
class QGroupBox;
class QLineEdit;
class UpDown;

class FrmZuHao : public GroupDialog {
    Q_OBJECT
public:
    // Loads the dialog for the current selection, which must not be empty.
    explicit FrmZuHao(QWidget* parent = nullptr);

    // Shows the dialog modally over owner when elements are selected;
    // otherwise the message "请选择元件!" and no dialog (QDialog::Rejected).
    static int Run(QWidget* owner);

    QGroupBox& Frame1() const { return *frame1_; }
    QComboBox& CmbZu() const { return *cmbZu_; }
    QLineEdit& TxtHao() const { return *txtHao_; }
    UpDown& UdHao() const { return *udHao_; }

    // The type the target group will have.
    int32_t KeepType = 0;
    // The up-down was pressed since the number box last got the focus.
    bool UpDownPressed = false;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void Load();
    void TxtHao_Change();
    void UdHao_Change();
    void CmdOK_Click();

    QGroupBox* frame1_ = nullptr;
    QComboBox* cmbZu_ = nullptr;
    QLineEdit* txtHao_ = nullptr;
    UpDown* udHao_ = nullptr;
    std::vector<int32_t> ids_;  // the selection when the dialog loaded
};
