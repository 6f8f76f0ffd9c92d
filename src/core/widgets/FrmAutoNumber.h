#pragma once
// The automatic numbering dialog "自动编号": numbers the selected elements
// of the main canvas in sequence within one group: every run of "step"
// consecutive elements shares one number, the numbers rise by 1 from the
// start, in the order of the selection or its reverse. The start box shows
// the range the numbering will give ("10-12号").
#include "core/widgets/GroupDialog.h"

#include <cstdint>
#include <optional>
#include <vector>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QRadioButton;
class UpDown;

class FrmAutoNumber : public GroupDialog {
    Q_OBJECT
public:
    // Loads the dialog for the current selection, which must not be empty.
    explicit FrmAutoNumber(QWidget* parent = nullptr);

    // Shows the dialog modally over owner when elements are selected;
    // otherwise the message "请选择元件!" and no dialog (QDialog::Rejected).
    static int Run(QWidget* owner);

    QGroupBox& Frame1() const { return *frame1_; }
    QComboBox& CmbZu() const { return *cmbZu_; }
    QLineEdit& TxtTop() const { return *txtTop_; }
    UpDown& UdTop() const { return *udTop_; }
    QLineEdit& TxtStep() const { return *txtStep_; }
    UpDown& UdStep() const { return *udStep_; }
    // Its "Tag" property holds the chosen type's code as text.
    QComboBox& CmbZuType() const { return *cmbZuType_; }
    QRadioButton& OptOrderZ() const { return *optOrderZ_; }
    QRadioButton& OptOrderD() const { return *optOrderD_; }

    // The number of selected elements when the dialog loaded.
    int32_t SelCount = 0;
    // An up-down was pressed since its box last got the focus.
    bool UpDownPressed = false;
    // The last number the numbering will give.
    int32_t EndNumber = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void Load();
    // EndNumber for a start (by default the start up-down's value) and the
    // step in the step box; the start's maximum follows the step.
    void UpdateEndNumber(std::optional<int32_t> start = std::nullopt);
    // The start box shows the range: start up-down's value, "-", EndNumber, "号".
    void ShowTopRange();
    void ShowZuType(int32_t Zu);
    void TxtTop_Change();
    void TxtStep_Change();
    void UdTop_Change();
    void UdStep_Change();
    void CmbZu_Click();
    void CmbZuType_Click();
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
    std::vector<int32_t> ids_;  // the selection when the dialog loaded
};
