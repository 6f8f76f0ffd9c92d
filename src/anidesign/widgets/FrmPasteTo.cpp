#include "anidesign/widgets/FrmPasteTo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPointer>

#include "anidesign/FrameSequence.h"
#include "anidesign/widgets/FrameRangeBoxes.h"
#include "core/AniCursor.h"
#include "core/widgets/UpDown.h"
#include "foundation/Numeric.h"

FrmPasteTo& FrmPasteTo::Instance(QWidget* owner)
{
    static QPointer<FrmPasteTo> one;
    if (!one)
        one = new FrmPasteTo(owner);
    return *one;
}

FrmPasteTo::FrmPasteTo(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("复制并粘贴到"));
    auto* form = new QFormLayout(this);
    ComInsStartZu = FrameRangeBoxes::GroupBox(this);
    ComInsEndZu = FrameRangeBoxes::GroupBox(this);
    form->addRow(QStringLiteral("起始组"), ComInsStartZu);
    form->addRow(QStringLiteral("结束组"), ComInsEndZu);
    TxtTop = new QLineEdit(this);
    UpDown2 = new UpDown(this);
    UpDown2->SetRange(0, 200);
    form->addRow(QStringLiteral("插入点"), FrameRangeBoxes::WithUpDown(TxtTop, UpDown2));
    ChkIsFuGai = new QCheckBox(QStringLiteral("覆盖插入点片断"), this);
    ChkIsAdd = new QCheckBox(QStringLiteral("粘贴至结尾"), this);
    ChkIsAdd->setEnabled(false);  // it only shows whether the position is 0
    form->addRow(ChkIsFuGai);
    form->addRow(ChkIsAdd);
    FrameRangeBoxes::CoupleTopAndAdd(TxtTop, ChkIsAdd, false);
    FrameRangeBoxes::AddButtons(this, form, QStringLiteral("粘贴"), [this] {
        if (store_)
            FrameSequence::PasteTo(ComInsStartZu->currentText(), ComInsEndZu->currentText(), TxtTop->text(),
                                   ChkIsFuGai->isChecked(), *store_);
        accept();
    });
    FrameRangeBoxes::SetStartSize(this);
}

int FrmPasteTo::Run(zlAniDesignClass& workspaceStore)
{
    store_ = &workspaceStore;
    ChkIsFuGai->setChecked(false);
    FrameRangeBoxes::Load(ComInsStartZu, ComInsEndZu);
    TxtTop->setText(QString::number(CurrentAniPos()));
    ChkIsAdd->setChecked(LeadingInt(TxtTop->text()) == 0);
    const int result = exec();
    store_ = nullptr;
    return result;
}
