#pragma once
// What the group dialogs (numbering, automatic numbering, group type) share:
// a small tool window of fixed size (no minimise or maximise button, no entry
// in the task bar; Qt centres a dialog on its owner), the row of "确定" (the
// default button) and "取消" below the dialog's frame, and the refusal of
// input the group model cannot take.
#include <QDialog>

class QPushButton;

class GroupDialog : public QDialog {
    Q_OBJECT
public:
    QPushButton& CmdOK() const { return *cmdOK_; }
    QPushButton& CmdCancel() const { return *cmdCancel_; }

protected:
    // A tool window named name with the caption title.
    GroupDialog(QWidget* parent, const QString& name, const QString& title);

    // Makes the OK/Cancel row below frame (after the frame's controls, so
    // that the buttons come last in the tab order) and fixes the dialog's
    // size to what they need. Cancel rejects; OK is the dialog's to connect.
    void AddButtonRow(QWidget* frame);

    // Refuses the input with the message text; the caller returns, so the
    // dialog stays open.
    static void RefuseInput(const QString& text);

private:
    QPushButton* cmdOK_ = nullptr;
    QPushButton* cmdCancel_ = nullptr;
};
