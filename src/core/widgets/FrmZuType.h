#pragma once
// The group-type dialog "设置分组类型": sets the type of the current group
// (CurrentZu), or, when there is none, of the group of the first selected
// element, which then becomes the current group. With neither it closes as
// soon as it is shown. OK changes the type with its side effects (a group
// that stops or starts being a flow strip loses its segments; picture types
// switch the lens on), rebuilds the group tree and the animation store's
// lamp lists and tables, and marks the group model changed.
#include "core/widgets/GroupDialog.h"

class QComboBox;
class QGroupBox;
class QLabel;

class FrmZuType : public GroupDialog {
    Q_OBJECT
public:
    explicit FrmZuType(QWidget* parent = nullptr);

    // Shows the dialog modally over owner; returns its result.
    static int Run(QWidget* owner);

    QGroupBox& Frame1() const { return *frame1_; }
    QComboBox& CmbZutype() const { return *cmbZutype_; }
    QLabel& LabZu() const { return *labZu_; }

protected:
    void showEvent(QShowEvent* e) override;

private:
    void Load();
    void CmdOK_Click();

    QGroupBox* frame1_ = nullptr;
    QComboBox* cmbZutype_ = nullptr;
    QLabel* labZu_ = nullptr;
};
