#pragma once
// What the frame-sequence dialogs share: the editable group lists with the
// default range, a text box with its up-down control, the coupling of the
// insert position with the append box, the two buttons, and the size the
// dialogs open at.
#include <QSize>
#include <QString>
#include <functional>

class QCheckBox;
class QComboBox;
class QDialog;
class QFormLayout;
class QLineEdit;
class QWidget;
class UpDown;

class FrameRangeBoxes {
public:
    static QComboBox* GroupBox(QWidget* parent);
    // Fills both lists (LoadGroupRange) and shows the default range.
    static void Load(QComboBox* start, QComboBox* end);
    // The box and its control side by side, kept in step.
    static QWidget* WithUpDown(QLineEdit* box, UpDown* ud);
    // A change of the position ticks the box exactly when its value is 0;
    // with `boxSetsTop`, ticking the box sets the position to "0".
    static void CoupleTopAndAdd(QLineEdit* top, QCheckBox* add, bool boxSetsTop);
    // The OK button (default) with its caption, and "取消".
    static void AddButtons(QDialog* d, QFormLayout* form, const QString& ok, std::function<void()> onOk);

    // The smallest size a dialog of the workspace opens at, whatever its
    // layout asks: room for its caption in a title bar and for its boxes and
    // buttons (the layout alone gives the smaller dialogs 200 x 100).
    static constexpr QSize kSmallestStart{280, 130};
    // Gives the finished dialog its start size: its layout's size, at least
    // kSmallestStart.
    static void SetStartSize(QDialog* d);
};
