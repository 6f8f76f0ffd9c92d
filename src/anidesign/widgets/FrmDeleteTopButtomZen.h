#pragma once
// "删除头尾空白帧": asks which ends of the clip the clip editor's trim
// should free of blank frames. It only records the answer: IsTop and isEnd,
// read by the caller after the modal showing. Both boxes are ticked at every
// showing; OK takes them, Cancel answers "neither" (so a Cancel never
// repeats an earlier trim). One instance for the run.
#include <QDialog>

class QCheckBox;

class FrmDeleteTopButtomZen : public QDialog {
    Q_OBJECT
public:
    static FrmDeleteTopButtomZen& Instance(QWidget* owner);
    int Run();

    bool IsTop = false;
    bool isEnd = false;
    QCheckBox* ChkIsTop = nullptr;
    QCheckBox* ChkIsEnd = nullptr;

private:
    explicit FrmDeleteTopButtomZen(QWidget* parent);
};
