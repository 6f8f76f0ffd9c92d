#pragma once
// "结尾补齐": pads the chosen groups at their end with one always-dark or
// always-lit segment so that each lasts the whole show. One instance for
// the run.
#include <QDialog>

class QRadioButton;

class FrmCaudalFill : public QDialog {
    Q_OBJECT
public:
    static FrmCaudalFill& Instance(QWidget* owner);
    int Run();

    QRadioButton* OptHide = nullptr;
    QRadioButton* OptShow = nullptr;
    QRadioButton* OptAllZu = nullptr;
    QRadioButton* OptSelZu = nullptr;

private:
    explicit FrmCaudalFill(QWidget* parent);
    void CmdOK_Click();
};
