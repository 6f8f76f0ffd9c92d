#pragma once
// "整列删除": deletes the segment at the current play position in every
// group of a range (flow strips are left alone). One instance for the run.
#include <QDialog>

class QComboBox;

class FrmDeleteRow : public QDialog {
    Q_OBJECT
public:
    static FrmDeleteRow& Instance(QWidget* owner);
    int Run();

    QComboBox* ComInsStartZu = nullptr;
    QComboBox* ComInsEndZu = nullptr;

private:
    explicit FrmDeleteRow(QWidget* parent);
};
