#pragma once
// "复制并粘贴到": copies the current segment and pastes it into every other
// fitting group of a range, inserted at a play position (optionally
// replacing the segment there) or appended. One instance for the run.
#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class UpDown;
class zlAniDesignClass;

class FrmPasteTo : public QDialog {
    Q_OBJECT
public:
    static FrmPasteTo& Instance(QWidget* owner);
    int Run(zlAniDesignClass& workspaceStore);

    QComboBox* ComInsStartZu = nullptr;
    QComboBox* ComInsEndZu = nullptr;
    QLineEdit* TxtTop = nullptr;
    UpDown* UpDown2 = nullptr;
    QCheckBox* ChkIsFuGai = nullptr;
    QCheckBox* ChkIsAdd = nullptr;

private:
    explicit FrmPasteTo(QWidget* parent);
    zlAniDesignClass* store_ = nullptr;
};
