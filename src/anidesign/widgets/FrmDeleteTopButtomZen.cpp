/*
 * One reused dialog: Run ticks both boxes before each modal showing. The OK button copies the
 * boxes into IsTop and isEnd and accepts, while the rejected signal clears both. The caller reads
 * those two fields once exec returns.
 */
#include "anidesign/widgets/FrmDeleteTopButtomZen.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QPointer>

#include "anidesign/widgets/FrameRangeBoxes.h"

FrmDeleteTopButtomZen& FrmDeleteTopButtomZen::Instance(QWidget* owner)
{
    static QPointer<FrmDeleteTopButtomZen> one;
    if (!one)
        one = new FrmDeleteTopButtomZen(owner);
    return *one;
}

FrmDeleteTopButtomZen::FrmDeleteTopButtomZen(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("删除头尾空白帧"));
    auto* form = new QFormLayout(this);
    ChkIsTop = new QCheckBox(QStringLiteral("删除头部空白帧"), this);
    ChkIsEnd = new QCheckBox(QStringLiteral("删除尾部空白帧"), this);
    form->addRow(ChkIsTop);
    form->addRow(ChkIsEnd);
    FrameRangeBoxes::AddButtons(this, form, QStringLiteral("确定"), [this] {
        // The fields change only here and on rejection; ticking a box alone sets nothing.
        IsTop = ChkIsTop->isChecked();
        isEnd = ChkIsEnd->isChecked();
        accept();
    });
    connect(this, &QDialog::rejected, this, [this] {
        IsTop = false;
        isEnd = false;
    });
    FrameRangeBoxes::SetStartSize(this);
}

int FrmDeleteTopButtomZen::Run()
{
    ChkIsTop->setChecked(true);
    ChkIsEnd->setChecked(true);
    return exec();
}
