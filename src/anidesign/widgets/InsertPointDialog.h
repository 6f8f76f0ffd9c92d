#pragma once
// What "插入帧序列" (FrmInsSpaceZhen) and "复制并粘贴到" (FrmPasteTo)
// share: one instance for the run, made on first use in the workspace that
// asks; the group range and the insert position with its up-down control;
// and the workspace's store, which their OK runs on, held while they show.
// Each adds its own rows and its append box ChkIsAdd, which is ticked
// exactly when the position is 0.
#include <QDialog>
#include <QPointer>

class QCheckBox;
class QComboBox;
class QFormLayout;
class QLineEdit;
class UpDown;
class zlAniDesignClass;

class InsertPointDialog : public QDialog {
    Q_OBJECT
public:
    QComboBox* ComInsStartZu = nullptr;
    QComboBox* ComInsEndZu = nullptr;
    QLineEdit* TxtTop = nullptr;
    UpDown* UpDown2 = nullptr;
    QCheckBox* ChkIsAdd = nullptr;

protected:
    InsertPointDialog(QWidget* parent, const QString& title);

    // The one dialog of its kind, made on first use as a child of `owner`
    // (the dialog makes InsertPointDialog its friend for this).
    template <class Dialog>
    static Dialog& One(QWidget* owner)
    {
        static QPointer<Dialog> one;
        if (!one)
            one = new Dialog(owner);
        return *one;
    }
    // The rows "起始组" and "结束组".
    void AddGroupRows(QFormLayout* form);
    // The row "插入点": the position box with its up-down control.
    void AddTopRow(QFormLayout* form);
    // Fills the group range, puts the current play position in the box (so
    // ChkIsAdd follows it) and shows modally on the workspace's store.
    int ShowOn(zlAniDesignClass& workspaceStore);

    zlAniDesignClass* store_ = nullptr;
};
