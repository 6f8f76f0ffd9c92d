#pragma once
// "复制并粘贴到": copies the current segment and pastes it into every other
// fitting group of a range, inserted at a play position (optionally
// replacing the segment there) or appended. One instance for the run.
#include "anidesign/widgets/InsertPointDialog.h"

class FrmPasteTo : public InsertPointDialog {
    Q_OBJECT
public:
    static FrmPasteTo& Instance(QWidget* owner);
    int Run(zlAniDesignClass& workspaceStore);

    QCheckBox* ChkIsFuGai = nullptr;

private:
    friend class InsertPointDialog;
    explicit FrmPasteTo(QWidget* parent);
};
