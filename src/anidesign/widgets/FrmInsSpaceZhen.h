#pragma once
// "插入帧序列": a blank segment for each group of a range, padding every
// group to the show's length or forming a ramp over the range, inserted at a
// play position or appended (FrameSequence does the work). One instance for
// the run, owned by the workspace.
#include "anidesign/widgets/InsertPointDialog.h"

class FrmInsSpaceZhen : public InsertPointDialog {
    Q_OBJECT
public:
    // The dialog of the workspace `owner`, made on first use.
    static FrmInsSpaceZhen& Instance(QWidget* owner);
    // Loads the group range and the insert position, then shows modally;
    // OK runs on the workspace's store.
    int Run(zlAniDesignClass& workspaceStore);

    QComboBox* CmbType = nullptr;
    QLineEdit* TxtStep = nullptr;
    UpDown* UpDown1 = nullptr;

private:
    friend class InsertPointDialog;
    explicit FrmInsSpaceZhen(QWidget* parent);
    void CmdOK_Click();
};
