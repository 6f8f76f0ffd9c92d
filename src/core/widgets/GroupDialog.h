#pragma once
// What the group dialogs (numbering, automatic numbering, group type) share:
// a small tool window of fixed size (no minimise or maximise button, no entry
// in the task bar; Qt centres a dialog on its owner), the row of "确定" (the
// default button) and "取消" below the dialog's frame, the refusal of input
// the group model cannot take, and the group list and number boxes of the
// numbering dialogs.
#include <QDialog>

#include <cstdint>
#include <optional>

class QComboBox;
class QGridLayout;
class QHBoxLayout;
class QLineEdit;
class QPushButton;
class UpDown;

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

    // The label "重新分组" and the editable group list, in row 0 of grid.
    static QComboBox* AddZuBox(QWidget* frame, QGridLayout* grid);
    // Lists groups 1..MaxZu ("(已存在)" after those with lamps) and shows
    // group zu in the edit box, with no entry chosen.
    static void FillZuBox(QComboBox& cmb, int32_t zu, bool leadingBlank);
    // box with ud close beside it, as tall as the box.
    static QHBoxLayout* BoxWithUpDown(QLineEdit* box, UpDown* ud);
    // The number at the start of the text typed into box, kept within 1..hi
    // (hi is at least 1): a number outside is put right in the box at once,
    // without raising its change. Nothing for an empty box.
    static std::optional<int32_t> TypedNumber(QLineEdit& box, int32_t hi);

private:
    QPushButton* cmdOK_ = nullptr;
    QPushButton* cmdCancel_ = nullptr;
};
